// Guards the two forms numbers are written in. The display form: digit groups of three with the
// narrow no-break space (from four digits on, never in the decimals), the true minus and never
// "−0", the separator in force, trailing zeros dropped, rounding done before the notation is
// chosen (999.95 at 4 digits, 9.9996e-5 carried to the next power, 0.00099996 carried into fixed
// notation), ties to even, the power-of-ten form with superscripts below 10⁻³ and from 10⁹ on,
// digits out of range clamped, and "—" for anything not finite. The fixed display with kept or
// dropped zeros. The data form: shortest round trip that reads back bit for bit, upper-case
// exponent, no grouping, "inf"/"-inf" and an empty cell for NaN.
#include "core/number_forms.hpp"
#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace distorsia {
namespace {

// Both the display forms and the data form are checked on these two, so each non-finite kind goes
// through every path.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The decimal separator is state set through free functions, not per call, and the display cases
// change it; saving it in SetUp and restoring it in TearDown keeps a later test from seeing
// whatever separator the last case left.
class NumberFormsTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = DecimalSeparator(); }
    void TearDown() override { SetDecimalSeparator(saved_); }

private:
    // Overwritten by SetUp before any test body runs, so the comma here is never what TearDown
    // restores.
    char saved_ = ',';
};

// The display number is written with at most digits significant digits under the given separator;
// what only labels a failure.
struct DisplayCase {
    double value;
    int digits;
    char separator;
    const char* text;
    const char* what;
};

TEST_F(NumberFormsTest, DisplayNumber)
{
    // Expected texts spell out U+202F as the group mark, U+2212 as the minus, U+00B7 before the
    // power of ten and superscript digits for the exponent, e.g. 1.23e-4 at 3 digits becomes
    // 1,23·10⁻⁴.
    const DisplayCase cases[] = {
        {1100.07, 6, ',', "1\u202F100,07", "grouped thousands"},
        {1000.0, 4, ',', "1\u202F000", "four digits are grouped too"},
        {999.0, 3, ',', "999", "three digits are not"},
        {1234567.25, 9, ',', "1\u202F234\u202F567,25", "groups in the whole part only"},
        {0.5, 4, ',', "0,5", "trailing zeros dropped"},
        {0.0123456, 3, ',', "0,0123", "leading zeros are not significant"},
        {-0.0123456, 3, ',', "\u22120,0123", "true minus"},
        {-12345.6, 6, ',', "\u221212\u202F345,6", "true minus before the groups"},
        {12345678.0, 4, ',', "12\u202F350\u202F000", "large, rounded in the whole part"},
        {9.9996, 4, ',', "10", "rounding carries"},
        {999.95, 4, ',', "1\u202F000", "999.95 lies above the tie in binary: up"},
        {999.949, 4, ',', "999,9", "just below"},
        {0.125, 2, ',', "0,12", "exact tie: to even, down"},
        {0.375, 2, ',', "0,38", "exact tie: to even, up"},
        {0.001, 3, ',', "0,001", "smallest in fixed notation"},
        {0.00099996, 3, ',', "0,001", "carried into fixed notation"},
        {0.000999, 3, ',', "9,99\u00B710\u207B\u2074", "just below: a power of ten"},
        {1.23e-4, 3, ',', "1,23\u00B710\u207B\u2074", "tiny"},
        {2.5e-6, 3, ',', "2,5\u00B710\u207B\u2076", "tiny, trailing zero dropped"},
        {9.9996e-5, 3, ',', "1\u00B710\u207B\u2074", "tiny carried to the next power"},
        {-1e-9, 3, ',', "\u22121\u00B710\u207B\u2079", "tiny negative"},
        {1e-300, 3, ',', "1\u00B710\u207B\u00B3\u2070\u2070", "three exponent digits"},
        {999999999.0, 9, ',', "999\u202F999\u202F999", "largest in fixed notation"},
        {999999999.7, 9, ',', "1\u00B710\u2079", "carried to a power of ten"},
        {1.2e12, 3, ',', "1,2\u00B710\u00B9\u00B2", "huge"},
        {-6.02e23, 4, ',', "\u22126,02\u00B710\u00B2\u00B3", "huge negative"},
        {0.0, 4, ',', "0", "zero"},
        {-0.0, 4, ',', "0", "negative zero shows no sign"},
        {1.0 / 3.0, 40, ',', "0,333333333333333", "digits clamped to 15"},
        {1.0 / 3.0, 0, ',', "0,3", "digits clamped to 1"},
        {1234.5, 6, '.', "1\u202F234.5", "point separator"},
        {2.5e-6, 3, '.', "2.5\u00B710\u207B\u2076", "point separator in a power of ten"},
        {NaN, 4, ',', "\u2014", "NaN"},
        {Inf, 4, ',', "\u2014", "infinity"},
        {-Inf, 4, ',', "\u2014", "minus infinity"},
    };
    // Each case sets its own separator before formatting, so the cases do not depend on their
    // order or on the separator the previous case used.
    for (const DisplayCase& c : cases) {
        SetDecimalSeparator(c.separator);
        EXPECT_EQ(DisplayNumber(c.value, c.digits), c.text) << c.what;
    }
}

// Decimals is the count after the separator; zeros decides whether trailing zeros stay, and with
// them the separator itself: 1000.0 at 3 decimals dropped is "1 000", not "1 000,".
struct FixedCase {
    double value;
    int decimals;
    TrailingZeros zeros;
    const char* text;
    const char* what;
};

TEST_F(NumberFormsTest, DisplayFixed)
{
    // Set once here because every fixed case uses the comma; DisplayFixed reads the separator in
    // force rather than taking one.
    SetDecimalSeparator(',');
    const FixedCase cases[] = {
        {-6.0206, 1, TrailingZeros::Kept, "\u22126,0", "a level, its zero kept"},
        {-140.0, 1, TrailingZeros::Kept, "\u2212140,0", "the dBV floor"},
        {-0.04, 1, TrailingZeros::Kept, "0,0", "rounds to zero: no sign"},
        {-0.0, 1, TrailingZeros::Kept, "0,0", "negative zero"},
        {3.6, 0, TrailingZeros::Kept, "4", "whole"},
        {1100.25, 1, TrailingZeros::Kept, "1\u202F100,2", "exact tie: to even"},
        {1234.5678, 3, TrailingZeros::Dropped, "1\u202F234,568", "to the millihertz"},
        {1000.5, 3, TrailingZeros::Dropped, "1\u202F000,5", "zeros dropped"},
        {1000.0, 3, TrailingZeros::Dropped, "1\u202F000", "the separator dropped with them"},
        {-0.0004, 3, TrailingZeros::Dropped, "0", "rounds to zero, dropped: no sign"},
        {1e12, 0, TrailingZeros::Kept, "1\u202F000\u202F000\u202F000\u202F000", "never a power of ten"},
        {NaN, 1, TrailingZeros::Kept, "\u2014", "NaN"},
        {-Inf, 1, TrailingZeros::Dropped, "\u2014", "minus infinity"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(DisplayFixed(c.value, c.decimals, c.zeros), c.text) << c.what;
}

// The separator is passed to DataNumber directly, so these tests never change the shared separator
// and need no fixture.
struct DataCase {
    double value;
    char separator;
    const char* text;
};

// The ASCII minus and upper-case E here contrast with the display form's true minus and
// superscripts: the data form is for reading back, not for display.
TEST(NumberForms, DataNumber)
{
    const DataCase cases[] = {
        {0.5, ',', "0,5"},
        {0.5, '.', "0.5"},
        {1e-5, ',', "1E-05"},
        {65536.0, ',', "65536"},
        {12345.6, ',', "12345,6"},        // no grouping
        {-2.5e20, ',', "-2,5E+20"},       // the ASCII minus
        {1.0 / 3.0, ',', "0,3333333333333333"},
        {-0.0, ',', "-0"},
        {Inf, ',', "inf"},
        {-Inf, '.', "-inf"},
        {NaN, ',', ""},
    };
    for (const DataCase& c : cases)
        EXPECT_EQ(DataNumber(c.value, c.separator), c.text) << c.text;
}

TEST(NumberForms, DataNumberReadsBackBitForBit)
{
    // Cases that need all 17 digits (1/3, 0.1 + 0.2), the smallest subnormal, the largest double
    // and negative zero, where a shorter or rounded text would read back as a different double.
    const double awkward[] = {1.0 / 3.0, 0.1 + 0.2, -2.5e20, 1e-300, 5e-324, -0.0, 123456789.125, -1.0 / 7.0, 1.7976931348623157e308};
    for (double value : awkward) {
        std::string text = DataNumber(value, ',');
        // std::from_chars always reads a point, and the data form has no digit groups, so any
        // comma can only be the separator.
        for (char& c : text)
            if (c == ',')
                c = '.';
        double back = 0.0;
        const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(read.ec, std::errc()) << text;
        // A text with unread characters left over would still report no error; this checks the
        // whole text was consumed.
        EXPECT_EQ(read.ptr, text.data() + text.size()) << text;
        // Bit comparison rather than ==, so -0.0 reading back as 0.0 fails.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
}

// WithDigitGroups works on a text already written: it groups only the digits before the separator,
// keeps an ASCII minus in front, and leaves a whole part of three digits or an empty text
// unchanged.
TEST(NumberForms, DigitGroupsOfTheLeadingDigits)
{
    EXPECT_EQ(WithDigitGroups("-13200,5"), "-13\u202F200,5");
    EXPECT_EQ(WithDigitGroups("1000000"), "1\u202F000\u202F000");
    EXPECT_EQ(WithDigitGroups("999,12345"), "999,12345");
    EXPECT_EQ(WithDigitGroups(""), "");
}

} // namespace
} // namespace distorsia
