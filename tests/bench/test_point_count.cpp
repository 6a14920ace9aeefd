// Guards the resolution shown beside "nombre de points": the rate divided by the count (not the
// other way round, not by half the count), the rate truncated to whole hertz and taken without
// its sign as the reading leaves it, four significant digits in the display form under the
// separator in force, and "—" where no spectrum could have that step (a rate of 0 once
// truncated, a refused count), and the same from the fields' texts: read with the separator in
// force or a point, and "—" for a text that does not read.
#include "bench/point_count.hpp"
#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace distorsia {
namespace {

TEST(ResolutionText, IsTheRateOverTheCount)
{
    const std::string space = "\u202F"; // the display form's digit group separator
    const struct {
        double rate;
        double count;
        char separator;
        std::string text;
    } cases[] = {
        {44100, 65536, ',', "0,6729 Hz"},   // 0.672912...
        {44100, 1024, ',', "43,07 Hz"},     // 43.066...
        {44100, 1048576, ',', "0,04206 Hz"}, // 0.042057...
        {65536, 1048576, ',', "0,0625 Hz"},
        {8192, 1024, ',', "8 Hz"},
        {44100, 65536, '.', "0.6729 Hz"},
        {2000000000, 1024, ',', "1" + space + "953" + space + "000 Hz"}, // 1,953,125 to four digits
        {44100.9, 65536, ',', "0,6729 Hz"},  // truncated to 44,100 Hz first
        {-44100, 65536, ',', "0,6729 Hz"},
        {0.5, 65536, ',', "\u2014"},
        {0, 65536, ',', "\u2014"},
        {44100, 3000, ',', "\u2014"},
        {44100, 2097152, ',', "\u2014"},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(c.separator);
        EXPECT_EQ(ResolutionText(c.rate, c.count), c.text) << c.rate << " Hz, " << c.count << " points";
    }
    SetDecimalSeparator(',');
}

TEST(ResolutionText, ReadsTheFieldsAsTheRequestsDo)
{
    const struct {
        const char* rate;
        const char* count;
        char separator;
        const char* text;
    } cases[] = {
        {"44100", "65536", ',', "0,6729 Hz"},
        {"8192", "1024", ',', "8 Hz"},
        {"4,41E4", "1048576", ',', "0,04206 Hz"},
        {"44100.0", "65536", ',', "0,6729 Hz"}, // the point as a fallback; the separator stays ','
        {"4.41E4", "65536", '.', "0.6729 Hz"},
        {"44100,0", "65536", '.', "\u2014"}, // under the point a comma does not read
        {"abc", "65536", ',', "\u2014"},
        {"44100", "", ',', "\u2014"},
        {"44100", "1000", ',', "\u2014"},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(c.separator);
        EXPECT_EQ(ResolutionOfTexts(c.rate, c.count), c.text) << c.rate << " Hz, " << c.count << " points";
        EXPECT_EQ(DecimalSeparator(), c.separator);
    }
    SetDecimalSeparator(',');
}

} // namespace
} // namespace distorsia
