// Guards the cosine estimates on which the test signal's samples are decided: an estimate
// farther from CosExt than the stated error (a decided sample could then differ from the exact
// one), a quadrant or a table point taken wrongly near multiples of pi/2 or of 1/64, a negative
// argument, an argument split badly into its two doubles, the lanes beyond a count that is not a
// multiple of the width, and an argument out of range or not a number that is not refused; at
// every width of lanes the processor can run.
#include "core/cosine_estimate.hpp"
#include "core/estimate_lanes_entry.hpp"
#include "core/extended_trig.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace distorsia {
namespace {

using Entry = void (*)(const double*, const double*, double*, double*, std::size_t);

// The lane widths this processor can run, each through its own entry: the public entry runs
// only the widest.
std::vector<std::pair<const char*, Entry>> Widths()
{
    std::vector<std::pair<const char*, Entry>> widths;
    if (AvailableLanes() != LaneWidth::None)
        widths.emplace_back("four lanes", CosinesInFourLanes);
    if (AvailableLanes() == LaneWidth::Eight)
        widths.emplace_back("eight lanes", CosinesInEightLanes);
    return widths;
}

// Estimates of the given arguments, each rounded to extended precision as the callers do.
std::vector<long double> Estimates(const std::vector<long double>& arguments, Entry entry = EstimateCosines)
{
    const std::size_t n = arguments.size();
    std::vector<double> highs(n), lows(n), heads(n), tails(n);
    for (std::size_t i = 0; i < n; ++i)
        SplitArgument(arguments[i], highs[i], lows[i]);
    entry(highs.data(), lows.data(), heads.data(), tails.data(), n);
    std::vector<long double> estimates(n);
    for (std::size_t i = 0; i < n; ++i)
        estimates[i] = static_cast<long double>(heads[i]) + tails[i];
    return estimates;
}

TEST(CosineEstimate, StaysWithinItsErrorOfTheExtendedCosine)
{
    if (!CosineEstimatesAvailable())
        GTEST_SKIP() << "no AVX2 and fused multiply-add here";
    constexpr long double HalfPi = 1.57079632679489661923L;
    std::mt19937_64 generator(20261216);
    const auto unit = [&] { return static_cast<long double>(generator() >> 11) * 0x1p-53L; };
    const struct {
        const char* name;
        std::function<long double()> argument;
    } spreads[] = {
        {"within 1", [&] { return 2 * unit() - 1; }},
        {"tones over 1.5 s", [&] { return (2 * unit() - 1) * 1.5L * 6.283185307179586L * 20000; }},
        {"up to the limit", [&] { return (2 * unit() - 1) * 0x1p22L; }},
        // Where the reduction leaves almost nothing and where the quadrant changes.
        {"near multiples of pi/2",
         [&] { return std::floor(unit() * 2e6L) * HalfPi + (2 * unit() - 1) * 0x1p-40L; }},
        // Where the table point changes: r near (j + 1/2)/64.
        {"between table points", [&] { return (std::floor(unit() * 100) - 50 + 0.5L) / 64 + (unit() - 0.5L) * 0x1p-50L; }},
        {"full 64-bit significands", [&] { return (2 * unit() - 1) * 1e5L + unit() * 0x1p-40L; }},
    };
    for (const auto& [width, entry] : Widths()) {
        for (const auto& spread : spreads) {
            std::vector<long double> arguments(200003); // not a multiple of four or eight
            for (long double& x : arguments)
                x = spread.argument();
            const std::vector<long double> estimates = Estimates(arguments, entry);
            long double worst = 0;
            for (std::size_t i = 0; i < arguments.size(); ++i)
                worst = std::max(worst, std::fabs(estimates[i] - CosExt(arguments[i])));
            EXPECT_LE(worst, CosineEstimateError) << spread.name << ", " << width;
        }
        const std::vector<long double> exact = {0.0L, -0.0L, 1.0L, -1.0L, 0x1p22L - 1, -(0x1p22L - 1), 1e-30L};
        const std::vector<long double> estimates = Estimates(exact, entry);
        for (std::size_t i = 0; i < exact.size(); ++i)
            EXPECT_LE(std::fabs(estimates[i] - CosExt(exact[i])), CosineEstimateError) << exact[i] << ", " << width;
    }
}

TEST(CosineEstimate, RefusesArgumentsOutOfRangeOrNotANumber)
{
    const long double refused[] = {0x1p22L, -0x1p22L, 1e300L, std::numeric_limits<long double>::infinity(),
                                   -std::numeric_limits<long double>::infinity(),
                                   std::numeric_limits<long double>::quiet_NaN()};
    for (long double x : refused) {
        // Beside accepted arguments in the same lanes.
        const std::vector<long double> estimates = Estimates({0.5L, x, 2.0L, 3.0L, x});
        EXPECT_TRUE(std::isnan(estimates[1])) << x;
        EXPECT_TRUE(std::isnan(estimates[4])) << x;
        for (const auto& [width, entry] : Widths()) {
            const std::vector<long double> inLanes = Estimates({0.5L, x, 2.0L, 3.0L, x, 1, 2, 3, x}, entry);
            EXPECT_TRUE(std::isnan(inLanes[1]) && std::isnan(inLanes[4]) && std::isnan(inLanes[8])) << x << ", " << width;
            EXPECT_LE(std::fabs(inLanes[2] - CosExt(2.0L)), CosineEstimateError) << x << ", " << width;
        }
    }
}

} // namespace
} // namespace distorsia
