// Guards the curve fits behind the ready-made curves and the handles: an ideal drawn to the
// wrong full scale or with its kink misplaced, a Legendre coefficient or its conversion to powers
// of x wrong (a wrong power of x max, a wrong term of P_n), a quadrature that misses a kink, a
// largest gap measured at the wrong place, symmetry noise written as tiny coefficients; a refit
// through handles that misses a handle, that leaves degree 6 when fewer points define a lower
// one, a least-squares fit whose residual is not orthogonal to the powers, and points it must
// refuse. A full-scale tone through T3, read by the bench's own spectrum, must give its third
// harmonic alone.
#include "bench/ideal_curves.hpp"
#include "bench/param_set.hpp"
#include "bench/polynomial_fit.hpp"
#include "bench/signal_bench.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace distorsia {
namespace {

using Coefficients = std::array<long double, 7>;

// Solves the square system m·x = r by Gaussian elimination with partial pivoting: another method
// than the program's, on another basis (powers of t on a grid, normal equations).
std::vector<long double> Solve(std::vector<std::vector<long double>> m, std::vector<long double> r)
{
    const std::size_t n = r.size();
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t pivot = c;
        for (std::size_t i = c + 1; i < n; ++i)
            if (std::fabs(m[i][c]) > std::fabs(m[pivot][c]))
                pivot = i;
        std::swap(m[c], m[pivot]);
        std::swap(r[c], r[pivot]);
        for (std::size_t i = c + 1; i < n; ++i) {
            const long double f = m[i][c] / m[c][c];
            for (std::size_t j = c; j < n; ++j)
                m[i][j] -= f * m[c][j];
            r[i] -= f * r[c];
        }
    }
    std::vector<long double> x(n);
    for (std::size_t i = n; i-- > 0;) {
        long double s = r[i];
        for (std::size_t j = i + 1; j < n; ++j)
            s -= m[i][j] * x[j];
        x[i] = s / m[i][i];
    }
    return x;
}

// The discrete least-squares fit of degree 6 to samples of f on a fine grid of [-xMax, xMax]
// with trapezoid weights, through the normal equations in t = x / xMax: the continuous fit up to
// the grid's error (a few 1e-9 here).
Coefficients GridFit(IdealCurve curve, long double xMax)
{
    constexpr int steps = 100000; // every kink of the ideals (±0,5, 0, ±0,2) is a grid point
    std::vector<std::vector<long double>> gram(7, std::vector<long double>(7, 0.0L));
    std::vector<long double> moments(7, 0.0L);
    for (int i = 0; i <= steps; ++i) {
        const long double t = -1.0L + 2.0L * i / steps;
        const long double w = (i == 0 || i == steps) ? 0.5L : 1.0L;
        const long double f = IdealValue(curve, t * xMax, xMax) / xMax;
        long double powers[13];
        powers[0] = 1.0L;
        for (int k = 1; k < 13; ++k)
            powers[k] = powers[k - 1] * t;
        for (int r = 0; r < 7; ++r) {
            moments[r] += w * f * powers[r];
            for (int c = 0; c < 7; ++c)
                gram[r][c] += w * powers[r + c];
        }
    }
    const std::vector<long double> b = Solve(gram, moments);
    Coefficients a{};
    for (int k = 0; k < 7; ++k)
        a[k] = b[k] * xMax / std::pow(xMax, static_cast<long double>(k));
    return a;
}

long double Horner(const Coefficients& a, long double x)
{
    long double r = 0.0L;
    for (int k = 6; k >= 0; --k)
        r = r * x + a[k];
    return r;
}

struct ScaleCase {
    IdealCurve curve;
    double atMinus, atZero, atPlus; // the ideal at -x max, 0, +x max, in units of x max
};

class IdealScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(IdealScaleTest, EndsAndMiddleAsDocumented)
{
    const ScaleCase c = GetParam();
    for (long double xMax : {1.6L, 0.25L}) {
        EXPECT_NEAR(static_cast<double>(IdealValue(c.curve, -xMax, xMax) / xMax), c.atMinus, 1e-15);
        EXPECT_NEAR(static_cast<double>(IdealValue(c.curve, 0.0L, xMax) / xMax), c.atZero, 1e-15);
        EXPECT_NEAR(static_cast<double>(IdealValue(c.curve, xMax, xMax) / xMax), c.atPlus, 1e-7);
    }
}

// The tube-like curve at +x max: (tanh 1,95 − tanh 0,45) / (tanh 1,05 + tanh 0,45), worked with a
// calculator: 0,4473025.
INSTANTIATE_TEST_SUITE_P(Ideals, IdealScaleTest,
                         ::testing::Values(ScaleCase{IdealCurve::SoftClip, -1, 0, 1}, ScaleCase{IdealCurve::HardClip, -0.5, 0, 0.5},
                                           ScaleCase{IdealCurve::HalfWave, 0, 0, 1}, ScaleCase{IdealCurve::FullWave, 1, 0, 1},
                                           ScaleCase{IdealCurve::Crossover, -1, 0, 1},
                                           ScaleCase{IdealCurve::TubeLike, -1, 0, 0.4473025},
                                           ScaleCase{IdealCurve::Harmonic2, 1, -1, 1}, ScaleCase{IdealCurve::Harmonic3, -1, 0, 1},
                                           ScaleCase{IdealCurve::Harmonic6, 1, -1, 1}));

TEST(IdealCurves, KinksStandWhereDocumented)
{
    const long double xMax = 2.0L;
    // Hard clipping is the identity up to x max / 2; the crossover's dead zone ends at x max / 5.
    EXPECT_EQ(IdealValue(IdealCurve::HardClip, 0.9L, xMax), 0.9L);
    EXPECT_EQ(IdealValue(IdealCurve::HardClip, 1.1L, xMax), 1.0L);
    EXPECT_EQ(IdealValue(IdealCurve::Crossover, 0.39L, xMax), 0.0L);
    EXPECT_NEAR(static_cast<double>(IdealValue(IdealCurve::Crossover, -1.2L, xMax)), -1.0, 1e-15);
    // The tube-like curve's slope at 0: 1,5·sech² 0,45 / (tanh 1,05 + tanh 0,45), about 1.
    EXPECT_NEAR(static_cast<double>(IdealValue(IdealCurve::TubeLike, 1e-6L, xMax) / 1e-6L), 1.024339, 1e-5);
}

struct ChebyshevCase {
    IdealCurve curve;
    long double xMax;
    Coefficients a; // x max · T_n(x / x max) in powers of x, worked by hand
};

class ChebyshevFitTest : public ::testing::TestWithParam<ChebyshevCase> {};

TEST_P(ChebyshevFitTest, FitIsThePolynomialItself)
{
    const ChebyshevCase c = GetParam();
    const IdealCurveFit fit = FitIdealCurve(c.curve, c.xMax);
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(static_cast<double>(fit.a[k]), static_cast<double>(c.a[k]), 1e-15 * std::max(1.0, std::fabs(static_cast<double>(c.a[k]))))
            << "a" << k;
    EXPECT_LT(fit.largestGap, 1e-15L * c.xMax);
    // Zeros by symmetry are written as zeros, not as quadrature noise.
    for (int k = 0; k < 7; ++k)
        if (c.a[k] == 0.0L) {
            EXPECT_EQ(fit.a[k], 0.0L) << "a" << k;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Harmonics, ChebyshevFitTest,
    ::testing::Values(ChebyshevCase{IdealCurve::Harmonic2, 1.0L, {-1, 0, 2, 0, 0, 0, 0}},
                      // 2·(4(x/2)³ − 3(x/2)) = x³ − 3x
                      ChebyshevCase{IdealCurve::Harmonic3, 2.0L, {0, -3, 0, 1, 0, 0, 0}},
                      // 1,6·(4(x/1,6)³ − 3(x/1,6)) = 1,5625·x³ − 3x
                      ChebyshevCase{IdealCurve::Harmonic3, 1.6L, {0, -3, 0, 1.5625L, 0, 0, 0}},
                      ChebyshevCase{IdealCurve::Harmonic4, 1.0L, {1, 0, -8, 0, 8, 0, 0}},
                      // 0,5·(16(2x)⁵ − 20(2x)³ + 5(2x)) = 256x⁵ − 80x³ + 5x
                      ChebyshevCase{IdealCurve::Harmonic5, 0.5L, {0, 5, 0, -80, 0, 256, 0}},
                      ChebyshevCase{IdealCurve::Harmonic6, 1.0L, {-1, 0, 18, 0, -48, 0, 32}}));

TEST(IdealCurves, FullWaveHasItsKnownLegendreSeries)
{
    // |t| = 1/2·P0 + 5/8·P2 − 3/16·P4 + 13/128·P6 + ..., the P_n written out.
    const auto p = [](long double t) {
        const long double t2 = t * t;
        const long double P2 = (3 * t2 - 1) / 2;
        const long double P4 = (35 * t2 * t2 - 30 * t2 + 3) / 8;
        const long double P6 = (231 * t2 * t2 * t2 - 315 * t2 * t2 + 105 * t2 - 5) / 16;
        return 0.5L + 5.0L / 8 * P2 - 3.0L / 16 * P4 + 13.0L / 128 * P6;
    };
    for (long double xMax : {1.0L, 1.6L}) {
        const IdealCurveFit fit = FitIdealCurve(IdealCurve::FullWave, xMax);
        for (long double t = -1.0L; t <= 1.0L; t += 0.125L)
            EXPECT_NEAR(static_cast<double>(EvaluateCurve(fit.a, t * xMax)), static_cast<double>(xMax * p(t)), 1e-15) << t;
        // An even curve: no odd powers. Its largest gap is at the kink, where
        // p(0) = 1/2 − 5/16 − 9/128 − 65/2048 = 175/2048 of full scale.
        for (int k : {1, 3, 5})
            EXPECT_EQ(fit.a[k], 0.0L);
        EXPECT_NEAR(static_cast<double>(fit.largestGap / xMax), 175.0 / 2048, 1e-15);
        EXPECT_EQ(fit.gapAt, 0.0L);
    }
}

class GridFitTest : public ::testing::TestWithParam<IdealCurve> {};

TEST_P(GridFitTest, MatchesAFineGridLeastSquares)
{
    const long double xMax = 1.6L;
    const IdealCurve curve = GetParam();
    const IdealCurveFit fit = FitIdealCurve(curve, xMax);
    const Coefficients grid = GridFit(curve, xMax);
    // Compared as curves on the range (the coefficients of high powers are large and cancel).
    long double largestGap = 0.0L;
    for (int i = 0; i <= 3200; ++i) {
        const long double x = -xMax + i * (2 * xMax / 3200);
        EXPECT_NEAR(static_cast<double>(EvaluateCurve(fit.a, x)), static_cast<double>(Horner(grid, x)), 1e-7) << x;
        largestGap = std::max(largestGap, std::fabs(IdealValue(curve, x, xMax) - Horner(grid, x)));
    }
    EXPECT_NEAR(static_cast<double>(fit.largestGap), static_cast<double>(largestGap), 1e-6);
    EXPECT_GT(fit.largestGap, 1e-3L); // none of these is a polynomial
    EXPECT_NEAR(static_cast<double>(std::fabs(IdealValue(curve, fit.gapAt, xMax) - EvaluateCurve(fit.a, fit.gapAt))),
                static_cast<double>(fit.largestGap), 1e-18);
}

INSTANTIATE_TEST_SUITE_P(Ideals, GridFitTest,
                         ::testing::Values(IdealCurve::SoftClip, IdealCurve::HardClip, IdealCurve::HalfWave, IdealCurve::FullWave,
                                           IdealCurve::Crossover, IdealCurve::TubeLike));

TEST(IdealCurves, RefusesAHalfRangeThatIsNoRange)
{
    for (long double xMax : {0.0L, -1.0L, static_cast<long double>(NAN), static_cast<long double>(INFINITY)}) {
        EXPECT_THROW(FitIdealCurve(IdealCurve::SoftClip, xMax), DistorsiaError);
        EXPECT_THROW(IdealValue(IdealCurve::SoftClip, 0.1L, xMax), DistorsiaError);
    }
}

// The Lagrange form through the points, evaluated directly: independent of any system solved.
long double Lagrange(const std::vector<long double>& xs, const std::vector<long double>& ys, long double x)
{
    long double sum = 0.0L;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        long double term = ys[i];
        for (std::size_t j = 0; j < xs.size(); ++j)
            if (j != i)
                term *= (x - xs[j]) / (xs[i] - xs[j]);
        sum += term;
    }
    return sum;
}

struct ThroughCase {
    const char* name;
    std::vector<long double> xs;
    std::vector<long double> ys;
    long double xMax;
};

class FitThroughTest : public ::testing::TestWithParam<ThroughCase> {};

TEST_P(FitThroughTest, IsTheLowestDegreeInterpolant)
{
    const ThroughCase c = GetParam();
    const Coefficients a = FitCurveThrough(c.xs, c.ys, c.xMax);
    for (std::size_t i = 0; i < c.xs.size(); ++i)
        EXPECT_NEAR(static_cast<double>(EvaluateCurve(a, c.xs[i])), static_cast<double>(c.ys[i]), 1e-14) << i;
    for (long double x = -c.xMax; x <= c.xMax; x += c.xMax / 16)
        EXPECT_NEAR(static_cast<double>(EvaluateCurve(a, x)), static_cast<double>(Lagrange(c.xs, c.ys, x)), 1e-12) << x;
    // Fewer points, lower degree: the powers above n − 1 stay 0.
    for (std::size_t k = c.xs.size(); k < 7; ++k)
        EXPECT_EQ(a[k], 0.0L) << "a" << k;
}

INSTANTIATE_TEST_SUITE_P(
    Handles, FitThroughTest,
    ::testing::Values(
        // Seven evenly spaced handles of the default curve's range, one of them dragged up.
        ThroughCase{"seven", {-1.6L, -1.6L * 2 / 3, -1.6L / 3, 0, 1.6L / 3, 1.6L * 2 / 3, 1.6L}, {-1.2L, -0.9L, -0.4L, 0.3L, 0.35L, 0.7L, 0.8L}, 1.6L},
        ThroughCase{"unevenSeven", {-3, -2.5L, -0.1L, 0.2L, 1, 2.9L, 3}, {1, -1, 2, 0, 0.5L, -2, 4}, 3.0L},
        ThroughCase{"three", {-1, 0, 1}, {2, 1, 4}, 1.0L},
        ThroughCase{"one", {0.5L}, {0.25L}, 1.0L}),
    [](const ::testing::TestParamInfo<ThroughCase>& param) { return std::string(param.param.name); });

TEST(FitCurveThrough, RecoversADegreeSixPolynomialExactly)
{
    const Coefficients known = {-0.0258938L, 0.782425L, -0.232071L, -0.0336117L, 0.0238823L, 0.00208194L, -0.00124271L};
    std::vector<long double> xs, ys;
    for (int i = 0; i < 7; ++i) {
        xs.push_back(-1.6L + i * 3.2L / 6);
        ys.push_back(Horner(known, xs.back()));
    }
    const Coefficients a = FitCurveThrough(xs, ys, 1.6L);
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(static_cast<double>(a[k]), static_cast<double>(known[k]), 1e-16) << "a" << k;
}

TEST(FitCurveThrough, MorePointsGiveTheLeastSquaresOne)
{
    // Eleven points off any degree-6 curve: the residual of a least-squares fit is orthogonal to
    // every power it could use, whatever method found it.
    std::vector<long double> xs, ys;
    for (int i = 0; i <= 10; ++i) {
        xs.push_back(-2.0L + 0.4L * i);
        ys.push_back((i % 3 == 0 ? 1.0L : -0.5L) + 0.1L * i);
    }
    const Coefficients a = FitCurveThrough(xs, ys, 2.0L);
    for (int k = 0; k < 7; ++k) {
        long double dot = 0.0L;
        for (std::size_t i = 0; i < xs.size(); ++i)
            dot += (ys[i] - EvaluateCurve(a, xs[i])) * std::pow(xs[i] / 2.0L, static_cast<long double>(k));
        EXPECT_NEAR(static_cast<double>(dot), 0.0, 1e-15) << k;
    }
    long double residual = 0.0L;
    for (std::size_t i = 0; i < xs.size(); ++i)
        residual += std::fabs(ys[i] - EvaluateCurve(a, xs[i]));
    EXPECT_GT(residual, 0.1L); // not an interpolant: the points do not lie on one
}

TEST(FitCurveThrough, RefusesWhatDefinesNoCurve)
{
    const std::vector<long double> seven = {-1, -0.5L, 0, 0.25L, 0.5L, 0.75L, 1};
    const std::vector<long double> values(7, 0.5L);
    std::vector<long double> twice = seven;
    twice[3] = twice[2]; // two handles at x = 0 with different heights can't both be met
    std::vector<long double> other = values;
    other[3] = 1.0L;
    std::vector<long double> notFinite = values;
    notFinite[1] = NAN;
    EXPECT_THROW(FitCurveThrough(twice, other, 1.0L), DistorsiaError);
    EXPECT_THROW(FitCurveThrough({}, {}, 1.0L), DistorsiaError);
    EXPECT_THROW(FitCurveThrough(seven, std::vector<long double>(6, 0.0L), 1.0L), DistorsiaError);
    EXPECT_THROW(FitCurveThrough(seven, notFinite, 1.0L), DistorsiaError);
    EXPECT_THROW(FitCurveThrough(seven, values, 0.0L), DistorsiaError);
}

TEST(IdealCurves, ThirdChebyshevTurnsAFullScaleToneIntoItsThirdHarmonicAlone)
{
    // Through the bench as a user runs it: the texts written for T3, one tone of x max = 1,6 V at
    // 1 024 Hz sampled at 65 536 Hz (a whole number of periods: no leakage), tone 2 off.
    SetDecimalSeparator(',');
    testing::RecordingMessageSink messages;
    TZetaFFT zetaFFT{messages};
    ParamTable rows;
    SignalBench bench{rows, messages, zetaFFT};
    PresetCoefficients(rows, FitIdealCurve(IdealCurve::Harmonic3, 1.6L).a);
    EXPECT_EQ(rows.Text(row::A0 + 1), "-3");
    EXPECT_EQ(rows.Text(row::A0 + 3), "1,5625");
    EXPECT_EQ(rows.Text(row::A0), "0");
    rows.texts[row::Frequency1] = "1024";
    rows.texts[row::Amplitude1] = "1,6";
    rows.texts[row::SamplingRate] = "65536";
    rows.ticked[row::Frequency2] = false;
    bench.ApplyRequest();
    const auto& y = bench.Series4.YValues();
    ASSERT_EQ(y.size(), 32768u);
    EXPECT_NEAR(y[3072], 1.6, 1e-12);
    double largestOther = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (i != 3072)
            largestOther = std::max(largestOther, y[i]);
    EXPECT_LT(largestOther, 1e-9 * y[3072]);
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
} // namespace distorsia
