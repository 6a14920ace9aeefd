// Guards the curve's equation on a printed report against: a zero term written ("+ 0·x³"), a
// negative coefficient written as "+ −0,2", a coefficient of 1 written before its power, a
// typed coefficient rounded away from what was typed, the point or the ASCII minus where the
// display form has the comma and "−", an unticked coefficient still written, and nothing at all
// for a curve that is 0 everywhere.
#include "bench/curve_equation.hpp"

#include "core/number_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace distorsia {
namespace {

struct EquationCase {
    std::array<double, 7> coefficients; // a0..a6
    const char* expected;
};

class CurveEquationTest : public ::testing::TestWithParam<EquationCase> {};

TEST_P(CurveEquationTest, WritesTheTermsAsTheProgramDisplaysNumbers)
{
    const DecimalSeparatorGuard restore;
    SetDecimalSeparator(',');
    Parameters values;
    for (int i = 0; i < 7; ++i)
        values.ParamValues[static_cast<std::size_t>(row::A0 + i)] = GetParam().coefficients[static_cast<std::size_t>(i)];
    EXPECT_EQ(CurveEquation(values), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveEquationTest,
    ::testing::Values(
        // The start-up curve: every term, signs alternating, digits as typed.
        EquationCase{{-0.0258938, 0.782425, -0.232071, -0.0336117, 0.0238823, 0.00208194, -0.00124271},
                     "y = \u22120,0258938 + 0,782425·x \u2212 0,232071·x² \u2212 0,0336117·x³ + 0,0238823·x⁴ + "
                     "0,00208194·x⁵ \u2212 0,00124271·x⁶"},
        // "Linéaire": only x, without "1·".
        EquationCase{{0, 1, 0, 0, 0, 0, 0}, "y = x"},
        // A square term with the linear one; the zero terms between and after left out.
        EquationCase{{0, 1, 0.5, 0, 0, 0, 0}, "y = x + 0,5·x²"},
        // A negative first term takes the minus sign alone, a negative 1 before a power no "1·".
        EquationCase{{0, 0, 0, -1, 0, 0, 0}, "y = \u2212x³"},
        EquationCase{{1, -1, 0, 0, 0, 0, 0}, "y = 1 \u2212 x"},
        // Large and tiny coefficients in the display form's groups and powers of ten.
        EquationCase{{12345.5, 0, 0, 0, 0, 0, 2.5e-6}, "y = 12\u202F345,5 + 2,5·10⁻⁶·x⁶"},
        // Every box cleared: the computation's coefficients are all 0.
        EquationCase{{0, 0, 0, 0, 0, 0, 0}, "y = 0"}));

TEST(CurveEquation, LeavesOutTheCoefficientsAnUntickedBoxZeroes)
{
    const DecimalSeparatorGuard restore;
    SetDecimalSeparator(',');
    ParamTable rows;
    rows.ticked[row::A0 + 2] = false;
    rows.ticked[row::A0 + 6] = false;
    SilentMessageSink silent;
    Parameters values;
    ReadParameters(values, rows, silent);
    EXPECT_EQ(CurveEquation(values), "y = \u22120,0258938 + 0,782425·x \u2212 0,0336117·x³ + 0,0238823·x⁴ + 0,00208194·x⁵");
}

} // namespace
} // namespace distorsia
