// Guards the transform component against: the wrong kernel sign (e^(-iθ) forward), a missing
// or doubled 1/√N, twiddle factors that drift (a recurrence) or are wrong at one stage, one
// parity of log2(N) or one special bin (0, N/4, N/2) of the real-input split, a direct sum
// that is not the formula, results left at positions 1 .. N, a missing copy of the last point
// at position N, moduli of the mirrored upper half taken from the wrong bin, writes past
// position N or into Mesure1 and Mesure2, a kept twiddle table
// reused for another count, transforms of large non-powers of two, tables changed by refused
// directions or by counts of zero, below zero or above the capacity, non-finite results
// passed on instead of an error, the tables of Puissance2 and ExposantDe2 with their message,
// and tables that cost their full 168 MB as soon as they are built.
#include "transform/UZetaFFT.hpp"

#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace distorsia {
namespace {

using testing::RecordingMessageSink;

constexpr long double Epsilon = LDBL_EPSILON;   // 2^-63, one unit in the last place at 1

static_assert(sizeof(TtableauMesures) == 1);
static_assert(static_cast<int>(TtableauMesures::mesures1Et2) == 5);

// |actual - expected| <= tolerance, in extended precision (EXPECT_NEAR works in double).
::testing::AssertionResult Near(long double actual, long double expected, long double tolerance)
{
    const long double difference = std::fabs(actual - expected);
    if (difference <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " by " << difference
                                         << ", more than " << tolerance;
}

struct Component {
    RecordingMessageSink sink;
    TZetaFFT fft{sink};
};

// Samples as the pipeline gives them: doubles in [-1, 1], from a fixed seed.
std::vector<long double> RandomSamples(std::int32_t n, unsigned seed)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<long double> x(static_cast<std::size_t>(n));
    for (long double& v : x)
        v = uniform(generator);
    return x;
}

// Full 64-bit significands, for inputs that the caller puts straight into the part tables.
std::vector<long double> RandomExtended(std::int32_t n, unsigned seed)
{
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<long double> uniform(-1.0L, 1.0L);
    std::vector<long double> x(static_cast<std::size_t>(n));
    for (long double& v : x)
        v = uniform(generator);
    return x;
}

void LoadSamples(TZetaFFT& fft, const std::vector<long double>& x)
{
    for (std::size_t i = 0; i < x.size(); ++i)
        fft.Mesure1[static_cast<std::ptrdiff_t>(i)] = x[i];
}

long double RmsOf(const std::vector<long double>& re, const std::vector<long double>& im)
{
    long double sum = 0;
    for (std::size_t i = 0; i < re.size(); ++i)
        sum += re[i] * re[i] + (im.empty() ? 0 : im[i] * im[i]);
    return std::sqrt(sum / static_cast<long double>(re.size()));
}

// ---------------------------------------------------------------------------------------
// An independent reference: X[k] = (1/√N)·Σ x[m]·e^(sign·2πi·k·m/N) in __float128, with its
// roots from sinq/cosq.

struct QuadComplex {
    __float128 re;
    __float128 im;
};

std::vector<QuadComplex> QuadRoots(std::int32_t n)
{
    const __float128 twoPi = 2 * acosq(-1);
    std::vector<QuadComplex> roots(static_cast<std::size_t>(n));
    for (std::int32_t j = 0; j < n; ++j) {
        // For N a multiple of 8 all roots follow from the first octant by exact swaps and
        // sign changes, which saves most of the (slow) quad sines.
        if (n % 8 == 0 && j > n / 8) {
            const std::int32_t q = n / 4;
            const QuadComplex r = j <= q ? roots[q - j] : roots[j - q];
            roots[j] = j <= q ? QuadComplex{r.im, r.re} : QuadComplex{-r.im, r.re};
            continue;
        }
        const __float128 angle = twoPi * j / n;
        roots[j] = {cosq(angle), sinq(angle)};
    }
    return roots;
}

// The reference at the bins asked for.
std::vector<QuadComplex> QuadDft(const std::vector<long double>& re, const std::vector<long double>& im, int sign,
                                 const std::vector<std::int32_t>& bins)
{
    const auto n = static_cast<std::int32_t>(re.size());
    const std::vector<QuadComplex> roots = QuadRoots(n);
    const __float128 scale = 1 / sqrtq(n);
    std::vector<QuadComplex> result;
    for (const std::int32_t k : bins) {
        __float128 sr = 0, si = 0;
        std::int64_t index = 0;
        for (std::int32_t m = 0; m < n; ++m) {
            const __float128 c = roots[index].re, s = sign * roots[index].im;
            const __float128 xr = re[m], xi = im.empty() ? 0 : im[m];
            sr += xr * c - xi * s;
            si += xr * s + xi * c;
            index = (index + k) % n;
        }
        result.push_back({sr * scale, si * scale});
    }
    return result;
}

// Largest error of a real or imaginary part at the bins, relative to the RMS of the result,
// which the 1/√N scale makes the RMS of the input: near-zero bins can't inflate it.
long double ErrorAgainst(const std::vector<QuadComplex>& reference, const std::vector<std::int32_t>& bins,
                         const TZetaFFT& fft, long double inputRms)
{
    long double worst = 0;
    for (std::size_t b = 0; b < bins.size(); ++b) {
        const __float128 dr = static_cast<__float128>(fft.PartieReelle[bins[b]]) - reference[b].re;
        const __float128 di = static_cast<__float128>(fft.PartieImaginaire[bins[b]]) - reference[b].im;
        worst = std::max({worst, static_cast<long double>(fabsq(dr)), static_cast<long double>(fabsq(di))});
    }
    return worst / inputRms;
}

std::vector<std::int32_t> AllBins(std::int32_t n)
{
    std::vector<std::int32_t> bins;
    for (std::int32_t k = 0; k < n; ++k)
        bins.push_back(k);
    return bins;
}

// The bins where the fast path has special cases, and some others.
std::vector<std::int32_t> SampleBins(std::int32_t n)
{
    std::vector<std::int32_t> bins{0, 1, 2, n / 4 - 1, n / 4, n / 4 + 1, n / 2 - 1, n / 2, n / 2 + 1, 3 * n / 4, n - 1};
    std::mt19937 generator(11);
    std::uniform_int_distribution<std::int32_t> any(0, n - 1);
    for (int i = 0; i < 5; ++i)
        bins.push_back(any(generator));
    return bins;
}

// ---------------------------------------------------------------------------------------

TEST(ZetaFFTConstruction, StartsEmptyAtFullCapacityWithoutMessage)
{
    Component c;
    EXPECT_EQ(c.fft.TailleMax, 2097152);
    EXPECT_EQ(c.fft.Mesure1.size(), 2097153);
    EXPECT_EQ(c.fft.Mesure2.size(), 2097153);
    EXPECT_EQ(c.fft.Module.size(), 2097153);
    EXPECT_EQ(c.fft.PartieReelle.size(), 2097154);
    EXPECT_EQ(c.fft.PartieImaginaire.size(), 2097154);
    EXPECT_EQ(c.fft.TableauxDeResultats, TtableauMesures::mesure1);
    for (const std::ptrdiff_t i : {std::ptrdiff_t{0}, std::ptrdiff_t{12345}, std::ptrdiff_t{2097152}}) {
        EXPECT_EQ(c.fft.Mesure1[i], 0.0L);
        EXPECT_EQ(c.fft.Module[i], 0.0L);
        EXPECT_EQ(c.fft.PartieReelle[i + 1], 0.0L);
    }
    EXPECT_TRUE(c.sink.messages.empty());
}

TEST(ZetaFFTConstruction, IndexOutsideATableIsTheRangeError)
{
    Component c;
    EXPECT_THROW(c.fft.Mesure1[-1], RangeCheckError);
    EXPECT_THROW(c.fft.Module[2097153], RangeCheckError);
    EXPECT_THROW(c.fft.PartieReelle[2097154], RangeCheckError);
    EXPECT_NO_THROW(c.fft.PartieImaginaire[2097153]);
}

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// The five tables reserve 168 MB; a 65,536-point spectrum writes about 5 MB of them.
TEST(ZetaFFTConstruction, OneSpectrumTouchesOnlyWhatItUses)
{
    const long before = ResidentKiB();
    Component c;
    LoadSamples(c.fft, RandomSamples(65536, 1));
    ASSERT_TRUE(c.fft.Transformer(1, 65536));
    const long grown = ResidentKiB() - before;
    EXPECT_LT(grown, 32 * 1024) << "resident memory grew by " << grown << " KiB";
}

// ---------------------------------------------------------------------------------------
// Refusals and errors leave every table as it was.

// The first positions and those around the capacity of all five tables.
std::vector<long double> Snapshot(const TZetaFFT& fft)
{
    std::vector<long double> values;
    for (const ExtendedTable* table :
         {&fft.Mesure1, &fft.Mesure2, &fft.Module, &fft.PartieReelle, &fft.PartieImaginaire}) {
        for (std::ptrdiff_t i = 0; i < 20; ++i)
            values.push_back((*table)[i]);
        for (std::ptrdiff_t i = table->size() - 4; i < table->size(); ++i)
            values.push_back((*table)[i]);
    }
    return values;
}

void FillPattern(TZetaFFT& fft)
{
    for (ExtendedTable* table : {&fft.Mesure1, &fft.Mesure2, &fft.Module, &fft.PartieReelle, &fft.PartieImaginaire}) {
        for (std::ptrdiff_t i = 0; i < 20; ++i)
            (*table)[i] = 0.25L * static_cast<long double>(i + 1) - 1.5L;
        for (std::ptrdiff_t i = table->size() - 4; i < table->size(); ++i)
            (*table)[i] = 7.0L;
    }
}

enum class Outcome { Refused, DivisionByZero, InvalidOperation, Overflow };

struct RefusalCase {
    const char* name;
    std::int32_t direction;
    std::int32_t n;
    Outcome outcome;
};

const RefusalCase refusalCases[] = {
    {"DirectionZero", 0, 8, Outcome::Refused},
    {"DirectionTwo", 2, 8, Outcome::Refused},
    {"DirectionMinusTwo", -2, 8, Outcome::Refused},
    {"DirectionMin", INT32_MIN, 8, Outcome::Refused},
    {"DirectionZeroCountZero", 0, 0, Outcome::Refused},
    {"ForwardCountZero", 1, 0, Outcome::DivisionByZero},
    {"InverseCountZero", -1, 0, Outcome::DivisionByZero},
    {"ForwardCountMinusOne", 1, -1, Outcome::InvalidOperation},
    {"InverseCountMinusEight", -1, -8, Outcome::InvalidOperation},
    {"ForwardCountMin", 1, INT32_MIN, Outcome::InvalidOperation},
    {"ForwardPastCapacity", 1, 2097153, Outcome::Refused},
    {"InversePastCapacity", -1, 2097153, Outcome::Refused},
    {"ForwardPowerPastCapacity", 1, 4194304, Outcome::Refused},
    {"InverseCountMax", -1, INT32_MAX, Outcome::Refused},
};

class ZetaFFTRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ZetaFFTRefusal, ChangesNoTable)
{
    const RefusalCase& p = GetParam();
    Component c;
    FillPattern(c.fft);
    const std::vector<long double> before = Snapshot(c.fft);
    if (p.outcome == Outcome::Refused)
        EXPECT_FALSE(c.fft.Transformer(p.direction, p.n));
    else if (p.outcome == Outcome::DivisionByZero)
        EXPECT_THROW(c.fft.Transformer(p.direction, p.n), FloatDivisionByZero);
    else
        EXPECT_THROW(c.fft.Transformer(p.direction, p.n), FloatInvalidOperation);
    EXPECT_EQ(Snapshot(c.fft), before);
    EXPECT_TRUE(c.sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(All, ZetaFFTRefusal, ::testing::ValuesIn(refusalCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct NonFiniteCase {
    const char* name;
    std::int32_t n;
    std::vector<long double> samples;
    Outcome outcome;
};

class ZetaFFTNonFinite : public ::testing::TestWithParam<NonFiniteCase> {};

// The sums overflow, or the caller left a NaN: an error, never an infinity or NaN in Module.
TEST_P(ZetaFFTNonFinite, IsAnError)
{
    const NonFiniteCase& p = GetParam();
    Component c;
    LoadSamples(c.fft, p.samples);
    if (p.outcome == Outcome::Overflow)
        EXPECT_THROW(c.fft.Transformer(1, p.n), FloatOverflow);
    else
        EXPECT_THROW(c.fft.Transformer(1, p.n), FloatInvalidOperation);
}

INSTANTIATE_TEST_SUITE_P(All, ZetaFFTNonFinite,
                         ::testing::Values(NonFiniteCase{"FastSumOverflows", 2, {LDBL_MAX, LDBL_MAX}, Outcome::Overflow},
                                           NonFiniteCase{"DirectSumOverflows", 3, {LDBL_MAX, LDBL_MAX, LDBL_MAX}, Outcome::Overflow},
                                           NonFiniteCase{"ModulusOverflows", 1, {LDBL_MAX}, Outcome::Overflow},
                                           NonFiniteCase{"NaNSample", 16, std::vector<long double>(16, NAN), Outcome::InvalidOperation}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---------------------------------------------------------------------------------------
// Values worked out by hand.

struct HandCase {
    const char* name;
    std::int32_t n;
    std::vector<long double> samples;
    std::vector<long double> re, im;   // expected forward result
};

const long double Root2 = std::sqrt(2.0L);
const long double Root3 = std::sqrt(3.0L);

const HandCase handCases[] = {
    {"OnePointIsItself", 1, {-3.5L}, {-3.5L}, {0.0L}},
    {"TwoPointsSumAndDifference", 2, {3.0L, 1.0L}, {4.0L / Root2, 2.0L / Root2}, {0.0L, 0.0L}},
    // X1 = (1 + 2i - 3 - 4i)/2: with e^(-iθ) its imaginary part would be +1.
    {"FourPointsRamp", 4, {1, 2, 3, 4}, {5, -1, -1, -1}, {0, -1, 0, 1}},
    // The direct path: X[k] = e^(+2πik/3)/√3.
    {"ThreePointsShiftedImpulse", 3, {0, 1, 0}, {1 / Root3, -0.5L / Root3, -0.5L / Root3}, {0, 0.5L, -0.5L}},
};

class ZetaFFTByHand : public ::testing::TestWithParam<HandCase> {};

TEST_P(ZetaFFTByHand, ForwardGivesTheWorkedValues)
{
    const HandCase& p = GetParam();
    Component c;
    LoadSamples(c.fft, p.samples);
    ASSERT_TRUE(c.fft.Transformer(1, p.n));
    for (std::int32_t k = 0; k < p.n; ++k) {
        EXPECT_TRUE(Near(c.fft.PartieReelle[k], p.re[k], 4 * Epsilon)) << "k = " << k;
        EXPECT_TRUE(Near(c.fft.PartieImaginaire[k], p.im[k], 4 * Epsilon)) << "k = " << k;
        EXPECT_TRUE(Near(c.fft.Module[k], std::hypot(p.re[k], p.im[k]), 4 * Epsilon)) << "k = " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(All, ZetaFFTByHand, ::testing::ValuesIn(handCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A constant a: X[0] = a·√N, every other point exactly 0. One size per first-stage radix.
class ZetaFFTConstant : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ZetaFFTConstant, GivesOnlyTheZeroBin)
{
    const std::int32_t n = GetParam();
    const long double a = -0.75L;
    Component c;
    LoadSamples(c.fft, std::vector<long double>(static_cast<std::size_t>(n), a));
    ASSERT_TRUE(c.fft.Transformer(1, n));
    const long double expected = a * std::sqrt(static_cast<long double>(n));
    EXPECT_TRUE(Near(c.fft.PartieReelle[0], expected, 2 * Epsilon * std::fabs(expected)));
    EXPECT_TRUE(Near(c.fft.Module[0], -expected, 2 * Epsilon * std::fabs(expected)));
    EXPECT_EQ(c.fft.PartieImaginaire[0], 0.0L);
    std::int32_t nonZero = 0;
    for (std::int32_t k = 1; k < n; ++k)
        nonZero += c.fft.PartieReelle[k] != 0 || c.fft.PartieImaginaire[k] != 0 || c.fft.Module[k] != 0;
    EXPECT_EQ(nonZero, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZetaFFTConstant, ::testing::Values(2, 4, 8, 16, 32, 1024, 32768, 65536));

// sin(2π·m/N) = (e^(+iθ) - e^(-iθ))/2i: with the kernel e^(+iθ) the imaginary part of X[1]
// is +√N/2 and that of X[N-1] is -√N/2; the other kernel swaps the signs.
class ZetaFFTSine : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ZetaFFTSine, OnePeriodShowsTheKernelSign)
{
    const std::int32_t n = GetParam();
    Component c;
    for (std::int32_t m = 0; m < n; ++m)
        c.fft.Mesure1[m] = std::sin(TwoPi * m / n);
    ASSERT_TRUE(c.fft.Transformer(1, n));
    const long double half = std::sqrt(static_cast<long double>(n)) / 2;
    const long double tolerance = 64 * Epsilon * half;
    EXPECT_TRUE(Near(c.fft.PartieImaginaire[1], half, tolerance));
    EXPECT_TRUE(Near(c.fft.PartieImaginaire[n - 1], -half, tolerance));
    EXPECT_TRUE(Near(c.fft.Module[1], half, tolerance));
    EXPECT_TRUE(Near(c.fft.Module[n - 1], half, tolerance));
    for (std::int32_t k = 0; k < n; ++k) {
        if (k != 1 && k != n - 1) {
            ASSERT_TRUE(Near(c.fft.Module[k], 0.0L, tolerance)) << "k = " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZetaFFTSine, ::testing::Values(4, 8, 16, 64, 1000, 1024, 65536));

struct CosineCase {
    std::int32_t n;
    std::int32_t periods;
    long double amplitude;
};

class ZetaFFTCosine : public ::testing::TestWithParam<CosineCase> {};

TEST_P(ZetaFFTCosine, WholePeriodsGiveTwoLines)
{
    const auto [n, k, amplitude] = GetParam();
    Component c;
    for (std::int32_t m = 0; m < n; ++m) {
        // k·m mod N keeps the angle below 2π, so the samples are accurate.
        const std::int64_t turn = static_cast<std::int64_t>(k) * m % n;
        c.fft.Mesure1[m] = amplitude * std::cos(TwoPi * static_cast<long double>(turn) / n);
    }
    ASSERT_TRUE(c.fft.Transformer(1, n));
    const long double line = amplitude * std::sqrt(static_cast<long double>(n)) / 2;
    const long double tolerance = 64 * Epsilon * line;
    EXPECT_TRUE(Near(c.fft.Module[k], line, tolerance));
    EXPECT_TRUE(Near(c.fft.Module[n - k], line, tolerance));
    EXPECT_TRUE(Near(c.fft.PartieReelle[k], line, tolerance));
    for (std::int32_t b = 0; b < n; ++b) {
        if (b != k && b != n - k) {
            ASSERT_TRUE(Near(c.fft.Module[b], 0.0L, tolerance)) << "bin " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZetaFFTCosine,
                         ::testing::Values(CosineCase{65536, 1000, 1.0L}, CosineCase{65536, 16384, 0.8L},
                                           CosineCase{64, 3, 2.5L}, CosineCase{16, 7, 1.0L},
                                           CosineCase{131072, 1, 1.0L}, CosineCase{1000, 10, 1.0L},
                                           CosineCase{6, 2, 3.0L}));

// ---------------------------------------------------------------------------------------
// Against the __float128 sum.

struct ReferenceCase {
    std::int32_t n;
    bool allBins;
};

void PrintTo(const ReferenceCase& c, std::ostream* os)
{
    *os << c.n;
}

// Error bound, in units of the result's RMS or of the largest sample. The fast path adds a
// rounding or two per doubling; the direct sum adds its N products one after another. Seen:
// at most 2.5 units for the fast path at 65,536 points, 6 for a round trip of 2^21, 13 for a
// direct sum of 1,000 points and 33 for a round trip of 4,095. Twiddles good only to double
// precision, or advanced by recurrence, are off by a thousand units and more.
long double Bound(std::int32_t n)
{
    const auto count = static_cast<long double>(n);
    return (ExposantDe2(n) != 0 ? std::log2(count) + 4 : 2 * std::sqrt(count) + 8) * Epsilon;
}

class ZetaFFTReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ZetaFFTReference, ForwardOfRealSamples)
{
    const auto [n, allBins] = GetParam();
    Component c;
    const std::vector<long double> x = RandomSamples(n, 100 + static_cast<unsigned>(n));
    LoadSamples(c.fft, x);
    ASSERT_TRUE(c.fft.Transformer(1, n));
    const std::vector<std::int32_t> bins = allBins ? AllBins(n) : SampleBins(n);
    const long double error = ErrorAgainst(QuadDft(x, {}, +1, bins), bins, c.fft, RmsOf(x, {}));
    EXPECT_LT(error, Bound(n));
    // The upper moduli are copies of the lower ones: each must still be its own bin's.
    for (std::int32_t k = 0; k < n; ++k) {
        ASSERT_EQ(c.fft.Module[k], std::sqrt(c.fft.PartieImaginaire[k] * c.fft.PartieImaginaire[k] +
                                             c.fft.PartieReelle[k] * c.fft.PartieReelle[k]))
            << "k = " << k;
    }
}

TEST_P(ZetaFFTReference, InverseOfComplexPoints)
{
    const auto [n, allBins] = GetParam();
    Component c;
    const std::vector<long double> re = RandomExtended(n, 200 + static_cast<unsigned>(n));
    const std::vector<long double> im = RandomExtended(n, 300 + static_cast<unsigned>(n));
    for (std::int32_t m = 0; m < n; ++m) {
        c.fft.PartieReelle[m] = re[m];
        c.fft.PartieImaginaire[m] = im[m];
    }
    ASSERT_TRUE(c.fft.Transformer(-1, n));
    const std::vector<std::int32_t> bins = allBins ? AllBins(n) : SampleBins(n);
    const long double error = ErrorAgainst(QuadDft(re, im, -1, bins), bins, c.fft, RmsOf(re, im));
    EXPECT_LT(error, Bound(n));
    for (std::int32_t k = 0; k < n; ++k) {
        ASSERT_EQ(c.fft.Module[k], std::sqrt(c.fft.PartieImaginaire[k] * c.fft.PartieImaginaire[k] +
                                             c.fft.PartieReelle[k] * c.fft.PartieReelle[k]));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZetaFFTReference,
                         ::testing::Values(ReferenceCase{1, true}, ReferenceCase{2, true}, ReferenceCase{3, true},
                                           ReferenceCase{4, true}, ReferenceCase{5, true}, ReferenceCase{8, true},
                                           ReferenceCase{12, true}, ReferenceCase{16, true}, ReferenceCase{32, true},
                                           ReferenceCase{64, true}, ReferenceCase{100, true},
                                           ReferenceCase{128, true}, ReferenceCase{512, true},
                                           ReferenceCase{1000, false}, ReferenceCase{1024, false},
                                           ReferenceCase{65536, false}),
                         [](const auto& testCase) { return std::to_string(testCase.param.n); });

// ---------------------------------------------------------------------------------------
// Forward then inverse gives the samples back, for every power of two and some other counts.

class ZetaFFTRoundTrip : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ZetaFFTRoundTrip, GivesTheSamplesBack)
{
    const std::int32_t n = GetParam();
    Component c;
    const std::vector<long double> x = RandomSamples(n, static_cast<unsigned>(n));
    LoadSamples(c.fft, x);
    ASSERT_TRUE(c.fft.Transformer(1, n));
    ASSERT_TRUE(c.fft.Transformer(-1, n));
    // Both runs' errors, relative to the largest sample (about 1).
    const long double tolerance = Bound(n);
    long double worst = 0;
    for (std::int32_t m = 0; m < n; ++m) {
        worst = std::max({worst, std::fabs(c.fft.PartieReelle[m] - x[m]), std::fabs(c.fft.PartieImaginaire[m]),
                          std::fabs(c.fft.Module[m] - std::fabs(x[m]))});
    }
    EXPECT_LT(worst, tolerance);
    EXPECT_EQ(c.fft.PartieReelle[n], c.fft.PartieReelle[n - 1]);
    EXPECT_EQ(c.fft.PartieImaginaire[n], c.fft.PartieImaginaire[n - 1]);
    EXPECT_TRUE(c.sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(PowersOfTwo, ZetaFFTRoundTrip,
                         ::testing::Values(2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768,
                                           65536, 131072, 262144, 524288, 1048576, 2097152));
INSTANTIATE_TEST_SUITE_P(OtherCounts, ZetaFFTRoundTrip, ::testing::Values(1, 3, 5, 6, 7, 12, 100, 1000, 4095));

// ---------------------------------------------------------------------------------------

// Other counts above 4,096 stay untransformed: the results are the inputs, with their moduli.
class ZetaFFTUntransformed : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(ZetaFFTUntransformed, ForwardAndInverseLeaveThePoints)
{
    const std::int32_t n = GetParam();
    Component c;
    const std::vector<long double> x = RandomSamples(n, 5);
    LoadSamples(c.fft, x);
    ASSERT_TRUE(c.fft.Transformer(1, n));
    for (std::int32_t m = 0; m < n; ++m) {
        ASSERT_EQ(c.fft.PartieReelle[m], x[m]);
        ASSERT_EQ(c.fft.PartieImaginaire[m], 0.0L);
        ASSERT_EQ(c.fft.Module[m], std::fabs(x[m]));
    }

    const std::vector<long double> re = RandomExtended(n, 6), im = RandomExtended(n, 7);
    for (std::int32_t m = 0; m < n; ++m) {
        c.fft.PartieReelle[m] = re[m];
        c.fft.PartieImaginaire[m] = im[m];
    }
    ASSERT_TRUE(c.fft.Transformer(-1, n));
    for (std::int32_t m = 0; m < n; ++m) {
        ASSERT_EQ(c.fft.PartieReelle[m], re[m]);
        ASSERT_EQ(c.fft.PartieImaginaire[m], im[m]);
        ASSERT_EQ(c.fft.Module[m], std::sqrt(im[m] * im[m] + re[m] * re[m]));
    }
    EXPECT_TRUE(c.sink.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, ZetaFFTUntransformed, ::testing::Values(4097, 6000));

TEST(ZetaFFTInverse, BeforeAnyForwardGivesZeros)
{
    for (const std::int32_t n : {8, 1000, 65536}) {
        Component c;
        ASSERT_TRUE(c.fft.Transformer(-1, n));
        for (std::int32_t k = 0; k <= n; ++k) {
            ASSERT_EQ(c.fft.PartieReelle[k], 0.0L) << n;
            ASSERT_EQ(c.fft.PartieImaginaire[k], 0.0L) << n;
        }
        for (std::int32_t k = 0; k < n; ++k)
            ASSERT_EQ(c.fft.Module[k], 0.0L) << n;
    }
}

// A run writes positions 0 .. N of the part tables, position N a copy of point N-1, and
// positions 0 .. N-1 of Module; nothing else, and never Mesure1 or Mesure2.
struct BoundaryCase {
    std::int32_t direction;
    std::int32_t n;
};

void PrintTo(const BoundaryCase& c, std::ostream* os)
{
    *os << (c.direction > 0 ? "forward " : "inverse ") << c.n;
}

class ZetaFFTBoundary : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(ZetaFFTBoundary, WritesOnlyItsPositions)
{
    const auto [direction, n] = GetParam();
    Component c;
    const std::vector<long double> x = RandomSamples(n + 4, 9), y = RandomSamples(n + 4, 10);
    LoadSamples(c.fft, x);
    for (std::int32_t m = 0; m < n + 4; ++m) {
        c.fft.Mesure2[m] = y[m];
        c.fft.PartieReelle[m] = y[m];
        c.fft.PartieImaginaire[m] = x[m];
    }
    const long double guard = 1234.5L;
    for (std::int32_t m = n + 1; m < n + 4; ++m) {
        c.fft.PartieReelle[m] = guard;
        c.fft.PartieImaginaire[m] = guard;
    }
    for (std::int32_t m = n; m < n + 4; ++m)
        c.fft.Module[m] = guard;

    ASSERT_TRUE(c.fft.Transformer(direction, n));
    EXPECT_EQ(c.fft.PartieReelle[n], c.fft.PartieReelle[n - 1]);
    EXPECT_EQ(c.fft.PartieImaginaire[n], c.fft.PartieImaginaire[n - 1]);
    for (std::int32_t m = n + 1; m < n + 4; ++m) {
        EXPECT_EQ(c.fft.PartieReelle[m], guard);
        EXPECT_EQ(c.fft.PartieImaginaire[m], guard);
    }
    for (std::int32_t m = n; m < n + 4; ++m)
        EXPECT_EQ(c.fft.Module[m], guard);
    for (std::int32_t m = 0; m < n + 4; ++m) {
        ASSERT_EQ(c.fft.Mesure1[m], x[m]);
        ASSERT_EQ(c.fft.Mesure2[m], y[m]);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZetaFFTBoundary,
                         ::testing::Values(BoundaryCase{1, 1}, BoundaryCase{-1, 1}, BoundaryCase{1, 2},
                                           BoundaryCase{-1, 2}, BoundaryCase{1, 3}, BoundaryCase{1, 16},
                                           BoundaryCase{-1, 16}, BoundaryCase{1, 1000}, BoundaryCase{-1, 4096},
                                           BoundaryCase{1, 65536}, BoundaryCase{-1, 65536}, BoundaryCase{1, 5000},
                                           BoundaryCase{-1, 5000}));

// The twiddle and angle tables are kept between runs: a run of another count must not use
// those of the previous count.
TEST(ZetaFFTKeptTables, AnotherCountGivesWhatAFreshComponentGives)
{
    const std::vector<long double> x = RandomSamples(4096, 12);
    auto run = [&](TZetaFFT& fft, std::int32_t n) {
        LoadSamples(fft, x);
        fft.Transformer(1, n);
        return std::vector<long double>(fft.PartieImaginaire.data(), fft.PartieImaginaire.data() + n);
    };
    Component kept;
    for (const std::int32_t n : {64, 128, 4096, 12, 100, 64, 12}) {
        run(kept.fft, 1024);   // leaves the tables of another count behind
        run(kept.fft, 7);
        Component fresh;
        EXPECT_EQ(run(kept.fft, n), run(fresh.fft, n)) << n;
    }
}

// ---------------------------------------------------------------------------------------

TEST(ExposantDe2, RecognisesPowersOneTo21Only)
{
    const std::array<std::array<std::int32_t, 2>, 9> cases{{{1, 0},
                                                           {2, 1},
                                                           {65536, 16},
                                                           {2097152, 21},
                                                           {4194304, 0},
                                                           {3, 0},
                                                           {0, 0},
                                                           {-8, 0},
                                                           {INT32_MIN, 0}}};
    for (const auto& [n, k] : cases)
        EXPECT_EQ(ExposantDe2(n), k) << n;
}

struct PowerCase {
    std::int32_t exponent;
    std::int32_t power;   // 0: the integer-overflow error
    bool message;
};

TEST(Puissance2, GivesPowersAndWarnsOutsideOneTo21)
{
    const PowerCase cases[] = {{1, 2, false},     {21, 2097152, false}, {0, 1, true},  {22, 4194304, true},
                               {-3, 8, true},     {30, 1 << 30, true},  {31, 0, true}, {-31, 0, true},
                               {INT32_MIN, 0, true}};
    for (const PowerCase& p : cases) {
        RecordingMessageSink sink;
        if (p.power == 0)
            EXPECT_THROW(Puissance2(p.exponent, sink), IntegerOverflow) << p.exponent;
        else
            EXPECT_EQ(Puissance2(p.exponent, sink), p.power) << p.exponent;
        const std::vector<std::string> expected =
            p.message ? std::vector<std::string>{"erreur d'exposant"} : std::vector<std::string>{};
        EXPECT_EQ(sink.messages, expected) << p.exponent;
    }
}

} // namespace
} // namespace distorsia
