// Guards the conversions between field texts and numbers: the exact grammar (blanks, sign, one
// separator, exponent), the separator in force and nothing else,
// values beyond the extended or double range refused, correct rounding (no double rounding
// through extended), and the 15-digit general format with its switch to the E form.
#include "core/number_text.hpp"
#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace distorsia {
namespace {

class NumberTextTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = DecimalSeparator(); }
    void TearDown() override { SetDecimalSeparator(saved_); }

private:
    char saved_ = ',';
};

TEST_F(NumberTextTest, SeparatorStartsAsTheComma)
{
    EXPECT_EQ(DecimalSeparator(), ',');
}

struct ParseCase {
    char separator;
    const char* text;
    bool ok;
    double value;
};

TEST_F(NumberTextTest, ParsesExactlyTheGrammar)
{
    const ParseCase cases[] = {
        {',', "1,5", true, 1.5},
        {',', "  -1,5  ", true, -1.5},
        {',', "+2", true, 2.0},
        {',', "-0,0258938", true, -0.0258938},
        {',', "1,", true, 1.0},
        {',', ",5", true, 0.5},
        {',', "1e5", true, 1e5},
        {',', "1E+5", true, 1e5},
        {',', "2,5E-3", true, 2.5e-3},
        {',', "007", true, 7.0},
        {',', "1E-400", true, 0.0},        // underflow is silent
        {',', "1,7E308", true, 1.7e308},
        {',', "1.5", false, 0},             // the point is not the separator in force
        {'.', "1.5", true, 1.5},
        {'.', "0,8", false, 0},
        {',', "", false, 0},
        {',', "   ", false, 0},
        {',', ",", false, 0},
        {',', "-", false, 0},
        {',', "1,2,3", false, 0},
        {',', "1e", false, 0},
        {',', "e5", false, 0},
        {',', "1e5,5", false, 0},
        {',', "1e+", false, 0},
        {',', "--1", false, 0},
        {',', "+-1", false, 0},
        {',', "1 2", false, 0},
        {',', "- 1", false, 0},
        {',', "1\t", false, 0},
        {',', "abc", false, 0},
        {',', "0x10", false, 0},
        {',', "inf", false, 0},
        {',', "nan", false, 0},
        {',', "1,8E308", false, 0},         // beyond the double range
        {',', "1E4931", false, 0},
        {',', "1E99999", false, 0},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(c.separator);
        double value = -123.0;
        EXPECT_EQ(TryTextToDouble(c.text, value), c.ok) << '"' << c.text << "\" with " << c.separator;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, -123.0) << "a failed conversion must not write: " << c.text;
        }
    }
}

TEST_F(NumberTextTest, ExtendedRangeIsWiderThanDouble)
{
    long double value = 0;
    EXPECT_TRUE(TryTextToFloat("1E4931", value));
    EXPECT_EQ(value, 1e4931L);
    EXPECT_FALSE(TryTextToFloat("1,2E4932", value));
    EXPECT_FALSE(TryTextToFloat("1E5000", value));
    EXPECT_TRUE(TryTextToFloat("1E-5000", value));
    EXPECT_EQ(value, 0.0L);
    EXPECT_THROW(TextToFloat("abc"), ConversionError);
    try {
        TextToFloat("1.5");
        FAIL() << "a point is not the comma";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'1.5' n'est pas une valeur en virgule flottante correcte");
    }
}

TEST_F(NumberTextTest, ParsingRoundsOnceToDouble)
{
    // 2^53 + 1.0001: correct rounding gives 2^53 + 2; through extended (2^53 + 1, a tie)
    // it would give 2^53.
    double value = 0;
    ASSERT_TRUE(TryTextToDouble("9007199254740993,0001", value));
    EXPECT_EQ(value, 9007199254740994.0);
    ASSERT_TRUE(TryTextToDouble("0,1", value));
    EXPECT_EQ(value, 0.1);
    ASSERT_TRUE(TryTextToDouble("1,7976931348623158E308", value));
    EXPECT_EQ(value, DBL_MAX);
}

struct FormatCase {
    double value;
    const char* comma;
};

TEST_F(NumberTextTest, GeneralFormatWith15Digits)
{
    const FormatCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {44100.0, "44100"},
        {65536.0, "65536"},
        {-7.0, "-7"},
        {-0.0258938, "-0,0258938"},
        {0.782425, "0,782425"},
        {1.6, "1,6"},
        {0.1, "0,1"},
        {0.30000000000000004, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {0.0001, "0,0001"},
        {0.00009, "9E-5"},
        {1e-5, "1E-5"},
        {-1.5e-7, "-1,5E-7"},
        {2.5e20, "2,5E20"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E15"},        // rounds to 15 digits first
        {1e15, "1E15"},
        {123456789012345678.0, "1,23456789012346E17"},
        {12345.678901234567, "12345,6789012346"},
        {DBL_MAX, "1,79769313486232E308"},
        {4.9406564584124654e-324, "4,94065645841247E-324"},
        {523.26, "523,26"},
    };
    for (const auto& c : cases) {
        SetDecimalSeparator(',');
        EXPECT_EQ(FloatToText(c.value), c.comma) << c.value;
        SetDecimalSeparator('.');
        std::string point = c.comma;
        for (auto& ch : point)
            if (ch == ',')
                ch = '.';
        EXPECT_EQ(FloatToText(c.value), point) << c.value;
    }
}

TEST_F(NumberTextTest, WrittenTextReadsBackToTheSameTextForBothSeparators)
{
    // 15 digits do not always give the same double back, but the text must be stable.
    for (char separator : {',', '.'}) {
        SetDecimalSeparator(separator);
        for (double v : {-0.0258938, 0.00208194, 1e-300, 3.14159265358979, 2.5e20, 7700.0}) {
            const std::string text = FloatToText(v);
            double back = 0;
            ASSERT_TRUE(TryTextToDouble(text, back)) << text;
            EXPECT_EQ(FloatToText(back), text);
        }
    }
}

TEST_F(NumberTextTest, GuardRestoresTheSeparator)
{
    SetDecimalSeparator(',');
    try {
        const DecimalSeparatorGuard guard;
        SetDecimalSeparator('.');
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(DecimalSeparator(), ',');
}

// A number still being typed is told apart from one that reads and from a typing error: "0,"
// reads as 0 under the grammar, but while typing it is the start of "0,35".
TEST_F(NumberTextTest, UnfinishedNumbersWhileTyping)
{
    const struct {
        const char* text;
        bool unfinished;
    } cases[] = {
        {"", true},      {"  ", true},   {"-", true},      {"+", true},     {"0,", true},   {"440.", true},
        {"1E", true},    {"1e", true},   {"1E-", true},    {"2,5E+", true}, {"0, ", true},  {"0", false},
        {"0,3", false},  {"-0,5", false}, {"1E-1", false}, {"440", false},  {"abc", false}, {"0,5x", false},
        {",5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUnfinishedNumber(c.text), c.unfinished) << '"' << c.text << '"';
}

} // namespace
} // namespace distorsia
