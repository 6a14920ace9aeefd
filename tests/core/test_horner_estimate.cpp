// Guards Horner's rule estimated in lanes: a decided value that is not, bit for bit, the one the
// extended evaluation stores (a step near the middle of two doubles, double rounding through the
// extended format, cancellation, signed zeros, values at the ends of the double range), lanes
// beyond a count that is not a multiple of the width, and four lanes that differ from eight.
#include "core/horner_estimate.hpp"
#include "core/estimate_lanes_entry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace distorsia {
namespace {

// The extended evaluation written out; NaN where a step leaves the double range.
double Reference(const std::vector<double>& coefficients, double x)
{
    double r = coefficients[0];
    for (std::size_t s = 1; s < coefficients.size(); ++s) {
        r = static_cast<double>(static_cast<long double>(r) * x + coefficients[s]);
        if (!std::isfinite(r))
            return std::numeric_limits<double>::quiet_NaN();
    }
    return r;
}

TEST(HornerEstimate, DecidedValuesAreTheExtendedEvaluations)
{
    std::mt19937_64 generator(1216);
    const auto unit = [&] { return static_cast<double>(generator() >> 11) * 0x1p-53; };
    const struct {
        const char* name;
        std::vector<double> coefficients;
        double xScale;
        std::vector<double> special = {}; // arguments the case is about
    } cases[] = {
        {"the default curve", {-0.00124271, 0.00208194, 0.0238823, -0.0336117, -0.232071, 0.782425, -0.0258938}, 4},
        {"the identity", {0, 0, 0, 0, 0, 1, 0}, 4},
        // (x - 1)^3 expanded: everything cancels near x = 1.
        {"a triple root", {1, -3, 3, -1}, 2},
        // Steps whose exact values are halfway between doubles, or a hair away from it.
        {"halfway steps", {1, 0x1p-53, 0x1p-53}, 1},
        // Zeros of both signs, which the steps must sign as the extended sums do.
        {"negative zeros", {-0.0, -0.0, -0.0}, 1, {-0.0, 0.0, -2.0}},
        // r*x = 1 + 2^-29 + 2^-60 against a = -(1 + 2^-29): the double product cancels exactly,
        // the extended one leaves 2^-60.
        {"a product that cancels a coefficient", {1 + 0x1p-30, -(1 + 0x1p-29)}, 1, {1 + 0x1p-30}},
        {"huge values", {1e300, 1e300, 0, 0}, 100},
        {"tiny values", {1e-300, 0, 1e-310, 0}, 1e-10},
        {"random magnitudes", {unit() * 1e5, -unit(), unit() * 1e-3, -unit() * 7, unit(), -unit() * 1e3, unit()}, 50},
    };
    for (const auto& c : cases) {
        std::vector<double> xs(10007); // not a multiple of the width
        for (std::size_t i = 0; i < xs.size(); ++i)
            xs[i] = i % 3 == 0 ? std::ldexp(std::floor(unit() * 0x1p20), -20) * c.xScale // short significands
                               : (2 * unit() - 1) * c.xScale;
        xs[0] = 0.0;
        xs[1] = -0.0;
        xs[2] = 1.0;
        std::copy(c.special.begin(), c.special.end(), xs.begin() + 3);
        std::vector<double> values(xs.size());
        EstimateStoredHorner(c.coefficients.data(), c.coefficients.size() - 1, xs.data(), values.data(), xs.size());
        // The public entry runs the widest lanes; the narrower ones must give the same values.
        if (AvailableLanes() == LaneWidth::Eight) {
            std::vector<double> four(xs.size());
            StoredHornerInFourLanes(c.coefficients.data(), c.coefficients.size() - 1, xs.data(), four.data(), xs.size());
            ASSERT_EQ(std::memcmp(four.data(), values.data(), four.size() * sizeof(double)), 0) << c.name;
        }
        std::size_t decided = 0;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (std::isnan(values[i]))
                continue;
            ++decided;
            const double expected = Reference(c.coefficients, xs[i]);
            ASSERT_EQ(std::memcmp(&expected, &values[i], sizeof expected), 0)
                << c.name << " at x = " << xs[i] << ": " << values[i] << " instead of " << expected;
        }
        // Not a vacuous pass: where the processor allows estimates, the usual cases are decided.
        if (c.xScale == 4 && AvailableLanes() != LaneWidth::None) {
            EXPECT_GT(decided, xs.size() / 2) << c.name;
        }
    }
}

} // namespace
} // namespace distorsia
