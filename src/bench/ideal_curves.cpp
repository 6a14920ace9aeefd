#include "bench/ideal_curves.hpp"

#include "core/errors.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace distorsia {
namespace {

constexpr long double SoftDrive = 2.0L;         // tanh(2t): clearly bent, 96 % of full scale at t = 1 before scaling
constexpr long double HardClipLevel = 0.5L;     // of x max
constexpr long double DeadZone = 0.2L;          // of x max, each side of 0
constexpr long double TubeDrive = 1.5L;
constexpr long double TubeBias = 0.3L;          // of x max: the working point off the middle
constexpr int QuadratureNodes = 24;             // Gauss-Legendre nodes on each stretch
constexpr int UniformStretches = 8;             // the range cut in this many before the kinks are added
constexpr int GapSteps = 2000;                  // grid of the largest gap, refined around its best point
constexpr int GapRefinements = 60;              // golden-section steps: the bracket shrinks below 1e-12 of it
constexpr long double NoiseFloor = 1e-15L;      // of full scale, on the unit range

// The nodes and weights of Gauss-Legendre quadrature on [-1, 1], by Newton's method on P_n from
// the Chebyshev-like first guesses: computed once rather than typed from a table.
struct GaussLegendre {
    std::array<long double, QuadratureNodes> nodes{};
    std::array<long double, QuadratureNodes> weights{};

    GaussLegendre()
    {
        constexpr int n = QuadratureNodes;
        const long double pi = std::acos(-1.0L);
        for (int i = 0; i < n; ++i) {
            long double x = std::cos(pi * (i + 0.75L) / (n + 0.5L));
            long double derivative = 0.0L;
            for (int iteration = 0; iteration < 100; ++iteration) {
                long double p0 = 1.0L;
                long double p1 = x;
                for (int k = 2; k <= n; ++k) {
                    const long double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                derivative = n * (x * p1 - p0) / (x * x - 1.0L);
                const long double step = p1 / derivative;
                x -= step;
                if (std::fabs(step) < 1e-19L)
                    break;
            }
            nodes[static_cast<std::size_t>(i)] = x;
            weights[static_cast<std::size_t>(i)] = 2.0L / ((1.0L - x * x) * derivative * derivative);
        }
    }
};

const GaussLegendre& Quadrature()
{
    static const GaussLegendre rule;
    return rule;
}

// The ideal on t = x / x max in [-1, 1], full scale 1.
long double UnitIdeal(IdealCurve curve, long double t)
{
    switch (curve) {
    case IdealCurve::SoftClip:
        return std::tanh(SoftDrive * t) / std::tanh(SoftDrive);
    case IdealCurve::HardClip:
        return std::clamp(t, -HardClipLevel, HardClipLevel);
    case IdealCurve::HalfWave:
        return std::max(t, 0.0L);
    case IdealCurve::FullWave:
        return std::fabs(t);
    case IdealCurve::Crossover: {
        const long double beyond = std::max(std::fabs(t) - DeadZone, 0.0L) / (1.0L - DeadZone);
        return t < 0.0L ? -beyond : beyond;
    }
    case IdealCurve::TubeLike: {
        const auto g = [](long double u) { return std::tanh(TubeDrive * (u + TubeBias)) - std::tanh(TubeDrive * TubeBias); };
        // g rises everywhere: its largest magnitude on the range is at one end.
        static const long double scale = std::max(std::fabs(g(-1.0L)), std::fabs(g(1.0L)));
        return g(t) / scale;
    }
    default: {
        // T_n by its recurrence T_{k+1} = 2t·T_k − T_{k−1}.
        const int n = static_cast<int>(curve) - static_cast<int>(IdealCurve::Harmonic2) + 2;
        long double previous = 1.0L;
        long double current = t;
        for (int k = 1; k < n; ++k) {
            const long double next = 2.0L * t * current - previous;
            previous = current;
            current = next;
        }
        return current;
    }
    }
}

// Where the ideal has a kink, in t: quadrature stretches and the gap's grid end there.
std::vector<long double> Kinks(IdealCurve curve)
{
    switch (curve) {
    case IdealCurve::HardClip:
        return {-HardClipLevel, HardClipLevel};
    case IdealCurve::HalfWave:
    case IdealCurve::FullWave:
        return {0.0L};
    case IdealCurve::Crossover:
        return {-DeadZone, DeadZone};
    default:
        return {};
    }
}

// The monomial coefficients of the Legendre polynomials P_0..P_6, by Bonnet's recurrence
// (n+1)·P_{n+1} = (2n+1)·t·P_n − n·P_{n−1}; all are dyadic fractions, exact in extended precision.
using Monomials = std::array<long double, 7>;
std::array<Monomials, 7> LegendreMonomials()
{
    std::array<Monomials, 7> p{};
    p[0][0] = 1.0L;
    p[1][1] = 1.0L;
    for (std::size_t n = 1; n < 6; ++n)
        for (std::size_t k = 0; k < 7; ++k) {
            const long double shifted = k > 0 ? p[n][k - 1] : 0.0L;
            p[n + 1][k] = ((2.0L * n + 1.0L) * shifted - static_cast<long double>(n) * p[n - 1][k]) / (n + 1.0L);
        }
    return p;
}

void CheckHalfRange(long double xMax)
{
    if (!(xMax > 0.0L) || !std::isfinite(xMax))
        throw DistorsiaError("Courbe type : x max doit être un nombre positif");
}

} // namespace

const std::array<IdealCurveEntry, 11>& IdealCurves()
{
    static const std::array<IdealCurveEntry, 11> curves = {{
        {IdealCurve::SoftClip, "Écrêtage doux (tanh)"},
        {IdealCurve::HardClip, "Écrêtage dur"},
        {IdealCurve::HalfWave, "Redresseur simple alternance"},
        {IdealCurve::FullWave, "Redresseur double alternance"},
        {IdealCurve::Crossover, "Distorsion de croisement"},
        {IdealCurve::TubeLike, "Asymétrique (type lampe)"},
        {IdealCurve::Harmonic2, "Harmonique 2 pure (T2)"},
        {IdealCurve::Harmonic3, "Harmonique 3 pure (T3)"},
        {IdealCurve::Harmonic4, "Harmonique 4 pure (T4)"},
        {IdealCurve::Harmonic5, "Harmonique 5 pure (T5)"},
        {IdealCurve::Harmonic6, "Harmonique 6 pure (T6)"},
    }};
    return curves;
}

std::string_view IdealCurveName(IdealCurve curve)
{
    for (const IdealCurveEntry& entry : IdealCurves())
        if (entry.curve == curve)
            return entry.name;
    return {};
}

long double IdealValue(IdealCurve curve, long double x, long double xMax)
{
    CheckHalfRange(xMax);
    return xMax * UnitIdeal(curve, x / xMax);
}

IdealCurveFit FitIdealCurve(IdealCurve curve, long double xMax)
{
    CheckHalfRange(xMax);
    std::vector<long double> edges;
    for (int i = 0; i <= UniformStretches; ++i)
        edges.push_back(-1.0L + 2.0L * i / UniformStretches);
    for (long double kink : Kinks(curve))
        edges.push_back(kink);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // c_n = (2n+1)/2 · ∫ f(t)·P_n(t) dt over [-1, 1], stretch by stretch.
    const std::array<Monomials, 7> legendre = LegendreMonomials();
    const GaussLegendre& rule = Quadrature();
    std::array<long double, 7> integrals{};
    for (std::size_t s = 0; s + 1 < edges.size(); ++s) {
        const long double half = (edges[s + 1] - edges[s]) / 2.0L;
        const long double middle = (edges[s + 1] + edges[s]) / 2.0L;
        for (int i = 0; i < QuadratureNodes; ++i) {
            const long double t = middle + half * rule.nodes[static_cast<std::size_t>(i)];
            const long double weighted = half * rule.weights[static_cast<std::size_t>(i)] * UnitIdeal(curve, t);
            for (std::size_t n = 0; n < 7; ++n) {
                long double pn = 0.0L;
                for (std::size_t k = 7; k-- > 0;)
                    pn = pn * t + legendre[n][k];
                integrals[n] += weighted * pn;
            }
        }
    }
    // p(t) = Σ c_n·P_n(t) in monomials of t, then of x: b_k·t^k = (b_k·x max / x max^k)·x^k, the
    // ideal's full scale being x max.
    IdealCurveFit fit;
    long double power = 1.0L;
    for (std::size_t k = 0; k < 7; ++k) {
        long double b = 0.0L;
        for (std::size_t n = k; n < 7; ++n)
            b += (2.0L * n + 1.0L) / 2.0L * integrals[n] * legendre[n][k];
        // A coefficient the ideal's symmetry makes 0 comes out as quadrature noise near 1e-19:
        // written as a text it would read "1,3E-19" where the class expects "0".
        if (std::fabs(b) < NoiseFloor)
            b = 0.0L;
        fit.a[k] = b * xMax / power;
        power *= xMax;
    }
    const CurveGap gap = LargestGap(curve, fit.a, xMax);
    fit.largestGap = gap.largest;
    fit.gapAt = gap.at;
    return fit;
}

CurveGap LargestGap(IdealCurve curve, const CurveCoefficients& a, long double xMax)
{
    CheckHalfRange(xMax);
    const auto gapAt = [&](long double t) { return std::fabs(xMax * UnitIdeal(curve, t) - EvaluateCurve(a, t * xMax)); };
    std::vector<long double> ts;
    ts.reserve(GapSteps + 3);
    for (int i = 0; i <= GapSteps; ++i)
        ts.push_back(-1.0L + 2.0L * i / GapSteps);
    for (long double kink : Kinks(curve))
        ts.push_back(kink);
    long double best = 0.0L;
    long double bestT = 0.0L;
    for (long double t : ts) {
        const long double gap = gapAt(t);
        if (gap > best) {
            best = gap;
            bestT = t;
        }
    }
    // The gap is smooth between the kinks: its peak near the best grid point is found by golden
    // section within a step either side (a kink or an end, where it peaks at a corner, stays the
    // best point if nothing inside beats it).
    const long double step = 2.0L / GapSteps;
    long double lo = std::max(-1.0L, bestT - step);
    long double hi = std::min(1.0L, bestT + step);
    const long double ratio = (std::sqrt(5.0L) - 1.0L) / 2.0L;
    long double left = hi - ratio * (hi - lo);
    long double right = lo + ratio * (hi - lo);
    long double leftGap = gapAt(left);
    long double rightGap = gapAt(right);
    for (int i = 0; i < GapRefinements; ++i) {
        if (leftGap > rightGap) {
            hi = right;
            right = left;
            rightGap = leftGap;
            left = hi - ratio * (hi - lo);
            leftGap = gapAt(left);
        } else {
            lo = left;
            left = right;
            leftGap = rightGap;
            right = lo + ratio * (hi - lo);
            rightGap = gapAt(right);
        }
    }
    for (const auto& [t, gap] : {std::pair{left, leftGap}, std::pair{right, rightGap}})
        if (gap > best) {
            best = gap;
            bestT = t;
        }
    return {best, bestT * xMax};
}

} // namespace distorsia
