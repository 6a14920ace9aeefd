// Guards the wheel's nudge of a field's last typed digit: carries and borrows across the
// separator and through zero, the sign, the separator and number of decimals and the exponent
// kept as typed, no drift over many steps, and texts that are not numbers left alone.
#include "core/digit_nudge.hpp"

#include <gtest/gtest.h>

namespace distorsia {
namespace {

TEST(DigitNudge, MovesTheLastDigitAndKeepsTheRestAsTyped)
{
    struct Case {
        const char* text;
        int steps;
        const char* nudged;
    };
    const Case cases[] = {
        {"440", 1, "441"},          {"440", -1, "439"},       {"0,8", 2, "1,0"},
        {"0,05", -6, "-0,01"},      {"-0,01", 1, "0,00"},     {"0.782425", 1, "0.782426"},
        {"9,99", 1, "10,00"},       {"10", -10, "0"},         {"2,5E-3", 1, "2,6E-3"},
        {" 44100 ", -100, "44000"}, {"+3", -5, "-2"},         {"1,", 1, "2,"},
        {",5", 1, "0,6"},           {"-1E5", -1, "-2E5"},     {"0", -1, "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NudgeLastDigit(c.text, c.steps), std::optional<std::string>(c.nudged));
    }
}

TEST(DigitNudge, ManyStepsDoNotDrift)
{
    std::string text = "0,1";
    for (int i = 0; i < 1000; ++i)
        text = *NudgeLastDigit(text, 1);
    EXPECT_EQ(text, "100,1");
}

TEST(DigitNudge, TextsThatAreNotNumbersAreLeftAlone)
{
    for (const char* text : {"", "  ", "abc", "1,2,3", "1E", "E5", "1e+", "--1", "4 4", "1,5V"})
        EXPECT_EQ(NudgeLastDigit(text, 1), std::nullopt) << text;
}

} // namespace
} // namespace distorsia
