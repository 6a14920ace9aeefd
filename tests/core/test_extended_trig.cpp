// Guards the extended sine and cosine against the faults that would change the program's
// samples: a reduction by pi/2 that loses bits for large arguments (a pi/2 split whose
// products with k are not exact, a missing third part), a quadrant or sign taken wrongly near
// multiples of pi/4 and pi/2, a table index off by one at the points between table entries,
// a series or table value that is slightly wrong (off by one ulp from sinl/cosl often enough
// to change doubles rounded from sums of cosines), a wrong switch to the C library at the end
// of the reduction range, and NaNs or infinities let through instead of the invalid-operation
// error. The reference is the C library's sinl/cosl, to 2^-64 absolute.
#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "core/extended_trig.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace distorsia {
namespace {

constexpr long double Tolerance = 0x1p-64L; // one unit in the last place at magnitude one

// pi/2 to 128 bits, from its hexadecimal expansion 1.921FB54442D18469898CC51701B839A2...;
// multiples of it rounded once to extended precision are the arguments nearest to k*pi/2.
const __float128 HalfPi = static_cast<__float128>(0xC90FDAA22168C234ULL) * 0x1p-63 +
                          static_cast<__float128>(0xC4C6628B80DC1CD1ULL) * 0x1p-127;

long double NearestToMultiple(long double k, __float128 unit)
{
    return static_cast<long double>(static_cast<__float128>(k) * unit);
}

long double Step(long double x, int ulps)
{
    for (; ulps > 0; --ulps)
        x = std::nextafter(x, std::numeric_limits<long double>::infinity());
    for (; ulps < 0; ++ulps)
        x = std::nextafter(x, -std::numeric_limits<long double>::infinity());
    return x;
}

std::string Text(long double x)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.21Lg", x);
    return text;
}

struct Comparison {
    long long count = 0;
    long long differing = 0;
    long double largest = 0.0L;
    long double worstArgument = 0.0L;

    // Records one result; returns false when it is farther than the tolerance.
    bool Add(long double x, long double got, long double expected)
    {
        ++count;
        if (got == expected && std::signbit(got) == std::signbit(expected))
            return true;
        ++differing;
        const long double difference = std::fabs(got - expected);
        if (!(difference <= largest)) {
            largest = difference;
            worstArgument = x;
        }
        return difference <= Tolerance;
    }

    std::string Summary() const
    {
        char text[160];
        std::snprintf(text, sizeof text, "%lld of %lld differ, largest by %.3Lg * 2^-64", differing, count,
                      largest * 0x1p64L);
        return differing == 0 ? std::string(text) : text + (" at x = " + Text(worstArgument));
    }
};

void CompareBoth(long double x, Comparison& sine, Comparison& cosine)
{
    EXPECT_TRUE(sine.Add(x, SinExt(x), sinl(x))) << "sin, x = " << Text(x);
    EXPECT_TRUE(cosine.Add(x, CosExt(x), cosl(x))) << "cos, x = " << Text(x);
}

// Random arguments over the ranges the program uses, from the kernel's own interval to the
// end of the reduction range, both signs.
TEST(ExtendedTrig, MatchesTheCLibraryOnRandomArguments)
{
    const struct {
        const char* name;
        long double low;
        long double high;
        int count;
    } ranges[] = {
        {"no reduction, |x| < pi/4", -0.7853981L, 0.7853981L, 50'000},
        {"one turn", -TwoPi, TwoPi, 50'000},
        {"1.5 s of the highest test tone", 0.0L, TwoPi * 1320.0L * 1.5L, 100'000},
        {"up to 1e6", -1.0e6L, 1.0e6L, 150'000},
        {"up to the end of the reduction range", 1.0e6L, 0x1p24L, 50'000},
        {"beyond it, through the C library", 0x1p24L, 0x1p30L, 10'000},
    };
    std::mt19937_64 generator(20240611);
    for (const auto& range : ranges) {
        Comparison sine;
        Comparison cosine;
        for (int i = 0; i < range.count; ++i) {
            const long double u = static_cast<long double>(generator() >> 11) * 0x1p-53L;
            // Fill all 64 bits of the significand, not only the 53 of the random fraction.
            const long double x = range.low + (range.high - range.low) * u +
                                  static_cast<long double>(generator() >> 11) * 0x1p-53L * 0x1p-53L * range.high;
            CompareBoth(x, sine, cosine);
        }
        std::printf("[ %s ] sin: %s\n[ %s ] cos: %s\n", range.name, sine.Summary().c_str(), range.name,
                    cosine.Summary().c_str());
        // Bit-for-bit agreement is the aim, not only the tolerance: doubles rounded from sums
        // of these values must not change. Allow a handful over the whole sample.
        EXPECT_LE(sine.differing + cosine.differing, 2 * range.count / 10'000) << range.name;
    }
}

// The arguments where a reduction or a kernel goes wrong first.
TEST(ExtendedTrig, MatchesTheCLibraryOnHardCases)
{
    std::vector<long double> arguments = {
        0.0L, -0.0L, LDBL_TRUE_MIN, -LDBL_TRUE_MIN, LDBL_MIN, 1e-300L, 0x1p-34L, 0x1p-33L, -0x1p-33L, 0x1p-20L,
        // The end of the short series and the first table points.
        0.1484375L, Step(0.1484375L, -1), 0.15234375L, Step(0.15234375L, -1), Step(0.15234375L, 1),
        // The neighbours of a point halfway between two table entries.
        Step(0.19140625L, -1), Step(0.19140625L, 1),
        // Around pi/4, where the arguments stop being used as they are.
        Pi / 4.0L, Step(Pi / 4.0L, 1), 0xc90fdaa2ffffffffp-64L, 0xc90fdaa3p-32L, 0.7890625L,
        // The tone frequencies of the program at t = 1 s and at the last of 65,536 samples.
        TwoPi * 440.0L, TwoPi * 1320.0L * (65535.0L / 44100.0L),
        // The end of the usual range, the end of the reduction range, and the C library beyond.
        1.0e6L, -1.0e6L, Step(0x1p24L, -1), 0x1p24L, -0x1p24L, 1.0e7L, 1.0e15L, 1e300L, -1e300L, LDBL_MAX,
    };
    // Just above pi/4 the C library still takes the argument as it is, up to significand
    // C90FDAA3 00000000; reducing it by pi/2 instead changes some roundings.
    for (int i = 0; i < 4096; ++i)
        arguments.push_back(0xc90fdaa2p-32L + i * 0x1p-44L);
    // Points halfway between two table entries, (2m + 1)/256: the entry above is the one used.
    for (int m = 19; m <= 100; ++m) {
        arguments.push_back((2 * m + 1) / 256.0L);
        arguments.push_back(-(2 * m + 1) / 256.0L);
    }
    // Arguments nearest to k*pi/4 up to the end of the reduction range, with neighbours a few
    // ulps away: for even k the result is near 0 or +-1.
    for (long long k = 1; k < 22'000'000; k = k * 11 / 10 + 2) {
        for (const long long multiple : {k, k + 1}) {
            const long double x = NearestToMultiple(static_cast<long double>(multiple), HalfPi / 2);
            for (int ulps = -2; ulps <= 2; ++ulps) {
                arguments.push_back(Step(x, ulps));
                arguments.push_back(-Step(x, ulps));
            }
        }
    }
    // Odd multiples of pi/4 lie between two quadrants, where a rounded x*2/pi can pick the
    // farther one; about one in a thousand of these does. Denser, as the faults are rare.
    for (long long k = 1; k < 21'000'000; k += 2 + k / 1000 * 2) {
        const long double x = NearestToMultiple(static_cast<long double>(k), HalfPi / 2);
        arguments.push_back(x);
        arguments.push_back(-x);
    }
    Comparison sine;
    Comparison cosine;
    for (const long double x : arguments)
        CompareBoth(x, sine, cosine);
    std::printf("[ hard cases ] sin: %s\n[ hard cases ] cos: %s\n", sine.Summary().c_str(),
                cosine.Summary().c_str());
    EXPECT_EQ(sine.differing + cosine.differing, 0);
}

// Near k*pi/2 the sine or cosine is tiny and an absolute bound says little; it must keep
// its relative accuracy, which needs every bit of the three-part pi/2.
TEST(ExtendedTrig, KeepsRelativeAccuracyNearMultiplesOfHalfPi)
{
    for (const long double k : {1.0L, 2.0L, 3.0L, 1000.0L, 636619.0L, 636620.0L, 10680707.0L}) {
        const long double x = NearestToMultiple(k, HalfPi);
        const bool sineIsSmall = std::fmod(k, 2.0L) == 0.0L;
        const long double got = sineIsSmall ? SinExt(x) : CosExt(x);
        const long double expected = sineIsSmall ? sinl(x) : cosl(x);
        ASSERT_NE(expected, 0.0L);
        EXPECT_LE(std::fabs(got - expected), std::fabs(expected) * 0x1p-63L)
            << "k = " << static_cast<long long>(k) << ", got " << Text(got) << ", expected "
            << Text(expected);
    }
}

// The way the program uses them: four cosines summed in extended precision and rounded to a
// double, 65,536 samples at 44,100 per second. Every sample must be the same double as with
// cosl, or the signal would depend on which cosine was used.
TEST(ExtendedTrig, FourToneSamplesAreTheSameDoublesAsWithCosl)
{
    const double frequencies[4] = {440.0, 660.0, 880.0, 1320.0};
    const double amplitude = 0.8;
    const double dt = 1.0 / 44100.0;
    int differing = 0;
    for (int i = 0; i < 65536; ++i) {
        const double t = i * dt;
        long double withExt = 0.0L;
        long double withCosl = 0.0L;
        for (const double f : frequencies) {
            const long double argument = (TwoPi * f) * t;
            withExt = withExt + amplitude * CosExt(argument);
            withCosl = withCosl + amplitude * cosl(argument);
        }
        differing += StoreDouble(withExt) != StoreDouble(withCosl);
    }
    EXPECT_EQ(differing, 0);
}

TEST(ExtendedTrig, NonFiniteArgumentsAreTheInvalidOperationError)
{
    for (const long double x : {std::numeric_limits<long double>::infinity(),
                                -std::numeric_limits<long double>::infinity(), std::nanl("")}) {
        EXPECT_THROW(SinExt(x), FloatInvalidOperation) << Text(x);
        EXPECT_THROW(CosExt(x), FloatInvalidOperation) << Text(x);
    }
}

} // namespace
} // namespace distorsia
