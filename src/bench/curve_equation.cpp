/*
 * Builds "y = …" from a0..a6, in rows A0 to A0+6, writing each nonzero term as a sign separator
 * followed by its magnitude in display form.
 */
#include "bench/curve_equation.hpp"

#include "core/number_forms.hpp"

#include <cmath>

namespace distorsia {
namespace {

constexpr int CoefficientDigits = 15;
// Indexed by the power; the constant term takes index 0 and is written without x.
constexpr const char* Powers[] = {"", "x", "x²", "x³", "x⁴", "x⁵", "x⁶"};

} // namespace

std::string CurveEquation(const Parameters& values)
{
    std::string terms;
    for (int power = 0; power < 7; ++power) {
        const double a = values.ParamValues[static_cast<std::size_t>(row::A0 + power)];
        if (a == 0.0)
            continue;
        const bool negative = std::signbit(a);
        if (terms.empty())
            terms = negative ? "\u2212" : "";
        else
            terms += negative ? " \u2212 " : " + ";
        const double size = std::fabs(a);
        if (power == 0) {
            terms += DisplayNumber(size, CoefficientDigits);
        } else {
            // "x²" rather than "1·x²"; the display form rounds, so compare the text it shows.
            const std::string coefficient = DisplayNumber(size, CoefficientDigits);
            if (coefficient != "1")
                terms += coefficient + "·";
            terms += Powers[power];
        }
    }
    // When every coefficient is 0 no term was written, so the result reads "y = 0".
    return "y = " + (terms.empty() ? std::string("0") : terms);
}

} // namespace distorsia
