// Guards the French names of the lines: an ASCII hyphen instead of the minus sign U+2212, a
// coefficient of 1 written out, negative terms first or out of tone order, "1·fe", the image of
// a negated tone named the wrong way round, a folded origin that does not say by which rate,
// and frequencies written with a point under the
// comma or with their digits ungrouped.
#include "analysis/line_names.hpp"
#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace distorsia {
namespace {

TEST(LineNames, Combinations)
{
    const struct {
        std::array<int, ToneCount> n;
        const char* name;
    } cases[] = {
        {{0, 0, 0, 0}, "DC"},          {{1, 0, 0, 0}, "f1"},           {{2, 0, 0, 0}, "2f1"},
        {{1, 1, 0, 0}, "f1+f2"},       {{-1, 2, 0, 0}, "2f2\u2212f1"}, {{3, 0, 0, 1}, "3f1+f4"},
        {{0, -1, 2, -3}, "2f3\u2212f2\u22123f4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombinationName(c.n), c.name);
}

TEST(LineNames, Images)
{
    const struct {
        int tone, sign;
        std::int64_t m;
        const char* name;
    } cases[] = {
        {1, 1, 0, "f1"},
        {1, 1, 2, "f1 + 2\u00B7fe"},
        {3, 1, 1, "f3 + fe"},
        {2, 1, -1, "f2 \u2212 fe"},
        {1, -1, 1, "fe \u2212 f1"},
        {4, -1, 3, "3\u00B7fe \u2212 f4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageName(c.tone, c.sign, c.m), c.name);
}

TEST(LineNames, FrequenciesGroupedUnderTheSeparatorInForce)
{
    const DecimalSeparatorGuard restore;
    SetDecimalSeparator(',');
    // The rate that folds: the samples' after an apply, the resampling one after a resample.
    EXPECT_EQ(FoldedFromText(13200, SpectrumSource::Apply, 8192), " replié par fe = 8\u202F192 Hz depuis 13\u202F200 Hz");
    EXPECT_EQ(FoldedFromText(660, SpectrumSource::Resample, 1024), " replié par fr = 1\u202F024 Hz depuis 660 Hz");
    EXPECT_EQ(HertzText(1384.5), "1\u202F384,5 Hz");
    EXPECT_EQ(HertzText(440), "440 Hz");
    EXPECT_EQ(HertzText(1234567.25), "1\u202F234\u202F567,25 Hz");
    EXPECT_EQ(HertzText(0), "0 Hz");
    SetDecimalSeparator('.');
    EXPECT_EQ(HertzText(22050.5), "22\u202F050.5 Hz");
    EXPECT_EQ(GroupedNumberText(2.5e20), "2.5E20");
}

} // namespace
} // namespace distorsia
