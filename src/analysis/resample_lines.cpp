#include "analysis/resample_lines.hpp"

#include "analysis/analysis_checks.hpp"
#include "analysis/extended_polar.hpp"
#include "analysis/line_gathering.hpp"
#include "bench/sampling_grid.hpp"
#include "core/arithmetic.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

// With P16 = p·g and P17 = q·g (g their greatest common divisor), point i holds the sample
// k = floor(i·p/q). For one exponential e^(2πiνt), u = ν/P16, the points are
// e^(2πiu·p·i/q)·g_i with g_i of period q, so the spectrum holds q lines, at ν + m·P16 modulo P17
// for m modulo q, each weighted by the discrete transform of g over one period:
//   staircase     G_m = (1/q)(1 − e^(−2πiu)) / (1 − e^(−2πi(u+m)/q))
//                     = sin(πu) / (q sin β) · e^(i(β − πu)),   β = π(u + m)/q
//   interpolated  G_m = (sin(πu) / (q sin β))^2
// The sum over every image m + j·q that lands on the same line, done in closed form: summing the
// continuous-time images sin(πu)/(π(u + m)) instead would give the mid-point of each step where a
// point falls on a sampling instant, and the hold's delay is (q − 1)/2 points of P17, not half a
// sampling period.

namespace distorsia {
namespace {

constexpr double ImageFloor = 1e-5; // -100 dB relative to the largest line
// No share of a line this large or larger is left out (volts, as the spectrum reads them): what
// is dropped cannot move a line the table shows by more than rounding.
constexpr long double SmallestShare = 1e-12L;
// Up to this many classes modulo q every image is computed; beyond it they are followed outward
// from the one nearest 0 Hz until they fall below SmallestShare (all of them where late holds
// add to every class).
constexpr std::int64_t AllClassesUpTo = 4096;

// Where the rounded periods make the quotient i·Tr/Te fall just below a whole number, the
// staircase holds the sample before: δ = k − i·p/q at the point i = j·q, a multiple of q. The
// points j are kept by δ (all of them −1 in practice).
struct LateHolds {
    std::int64_t delta;
    std::vector<std::int64_t> points; // j, ascending
};

std::vector<LateHolds> FindLateHolds(const BenchInput& input, std::int64_t p, std::int64_t q)
{
    std::vector<LateHolds> holds;
    const SamplingGrid grid(input.samplingRate, input.resamplingRate);
    for (std::int64_t i = q, j = 1; i < input.pointCount; i += q, ++j) {
        // Compared before truncating: the truncation is the slow part, and most points are on time.
        const long double expected = static_cast<long double>(j) * p;
        const long double quotient = grid.HeldQuotient(static_cast<std::size_t>(i));
        if (quotient >= expected && quotient < expected + 1)
            continue;
        const std::int64_t delta = grid.HeldSample(static_cast<std::size_t>(i)) - j * p;
        auto same = std::find_if(holds.begin(), holds.end(), [&](const LateHolds& h) { return h.delta == delta; });
        if (same == holds.end())
            holds.push_back({delta, {j}});
        else
            same->points.push_back(j);
    }
    return holds;
}

// Σ e^(2πi·x·j) over the points j: each exponential as the product of two from tables of 256,
// e^(2πi·x·256h)·e^(2πi·x·l) for j = 256h + l, exact to rounding and a fraction of the cost of
// one sine and cosine a point.
std::complex<long double> PhaseSum(const std::vector<std::int64_t>& points, long double x)
{
    if (x == 0)
        return static_cast<long double>(points.size());
    constexpr std::int64_t Low = 256;
    std::vector<std::complex<long double>> low(Low), high(static_cast<std::size_t>(points.back() / Low + 1));
    for (std::size_t l = 0; l < low.size(); ++l)
        low[l] = PolarExt(1.0L, 2 * Pi * x * static_cast<long double>(l));
    for (std::size_t h = 0; h < high.size(); ++h)
        high[h] = PolarExt(1.0L, 2 * Pi * std::fmod(x * static_cast<long double>(h * Low), 1.0L));
    // Multiplied out by hand: std::complex's product checks for infinities at every call.
    long double re = 0, im = 0;
    for (std::int64_t j : points) {
        const std::complex<long double>& a = high[static_cast<std::size_t>(j / Low)];
        const std::complex<long double>& b = low[static_cast<std::size_t>(j % Low)];
        re += a.real() * b.real() - a.imag() * b.imag();
        im += a.real() * b.imag() + a.imag() * b.real();
    }
    return {re, im};
}

// A late hold at point j·q replaces e^(2πiν·jp/P16) by e^(2πiν(jp + δ)/P16): the difference,
// one point in N, reaches every frequency F of the spectrum with the weight
//   (1/N) Σ_j (e^(2πiνδ/P16) − 1) · e^(2πi·j(ν − F)/g),
// which depends on F only through x = (ν − F)/g modulo 1, the line's place among the multiples
// of g. On the tone's own lines (F − ν a multiple of g) x is 0 and the last factor 1.
std::complex<long double> LateHoldShare(const std::vector<LateHolds>& holds, long double nu, long double P16,
                                        long double x, std::int64_t pointCount)
{
    std::complex<long double> share = 0;
    for (const LateHolds& h : holds)
        share += (PolarExt(1.0L, 2 * Pi * nu * h.delta / P16) - 1.0L) * PhaseSum(h.points, x);
    return share / static_cast<long double>(pointCount);
}

// c·e^(2πiνt), one half of a sampled tone.
struct ToneHalf {
    int tone;
    int sign;
    long double base; // ν less a multiple of P16
    std::complex<long double> c;
};

// Each half's late-hold share on the lines of the halves that lie elsewhere among the multiples
// of g (a tone of 660 Hz between those of 440 Hz when g = 8 Hz): one component at every such
// frequency in [0, P17), so that each line takes it once, with its conjugate from the other half.
void AddLateHoldsToOtherLines(const std::vector<ToneHalf>& halves, const std::vector<LateHolds>& holds,
                              std::int64_t P16, std::int64_t g, std::int64_t q, std::int64_t pointCount,
                              long double cutoff, std::vector<LineComponent>& components)
{
    const long double step = static_cast<long double>(g);
    const long double same = 1e-9L * step;
    auto placeOf = [&](long double base) {
        long double r = std::fmod(base, step);
        return r < 0 ? r + step : r;
    };
    auto apart = [&](long double a, long double b) {
        const long double d = std::fabs(a - b);
        return d > same && d < step - same;
    };
    std::vector<long double> places;
    for (const ToneHalf& h : halves) {
        const long double r = placeOf(h.base);
        if (std::none_of(places.begin(), places.end(), [&](long double x) { return !apart(x, r); }))
            places.push_back(r);
    }
    for (const ToneHalf& h : halves) {
        const long double own = placeOf(h.base);
        for (long double r : places) {
            if (!apart(own, r))
                continue;
            const std::complex<long double> share = h.c * LateHoldShare(holds, h.base, P16, (own - r) / step, pointCount);
            if (std::abs(share) < cutoff)
                continue;
            for (std::int64_t k = 0; k < q; ++k) {
                LineComponent component;
                component.frequency = r + static_cast<long double>(k) * step;
                component.coefficient = share;
                component.combination[static_cast<std::size_t>(h.tone - 1)] = h.sign;
                component.lateHolds = true;
                components.push_back(component);
            }
        }
    }
}

struct ImageKernel {
    std::int64_t q;
    SamplingForm form;
    std::complex<long double> lateShare; // the late holds' part, the same for every class

    // G for u = n + ε and the class m = d − n; |ε + d| <= q/2.
    std::complex<long double> operator()(long double epsilon, std::int64_t d) const
    {
        const long double beta = Pi * (epsilon + d) / q;
        const long double denominator = q * SinExt(beta);
        // sin β = 0 only for ε = d = 0: a tone on a multiple of P16, whose samples are constant.
        const long double ratio = denominator == 0.0L ? 1.0L : SinExt(Pi * epsilon) / denominator;
        if (form == SamplingForm::Interpolated)
            return ratio * ratio;
        return PolarExt(ratio, beta - Pi * epsilon) + lateShare;
    }
};

} // namespace

LinePrediction PredictResampleLines(const BenchInput& input, SamplingForm form)
{
    CheckAnalysisInput(input, true);
    const std::int64_t P16 = static_cast<std::int64_t>(input.samplingRate);
    const std::int64_t P17 = static_cast<std::int64_t>(input.resamplingRate);
    const std::int64_t g = std::gcd(P16, P17);
    const std::int64_t p = P16 / g;
    const std::int64_t q = P17 / g;

    // The late holds fall on multiples of q: they add the same share to every class of a tone,
    // at any q, and a share of their own to the lines of the other tones.
    std::vector<LateHolds> lateHolds;
    if (form == SamplingForm::Staircase)
        lateHolds = FindLateHolds(input, p, q);

    int toneCount = 0;
    for (const Tone& tone : input.tones)
        if (tone.amplitude != 0.0)
            ++toneCount;
    // A half-cosine of c reads 2|c| on the spectrum.
    const long double cutoff = SmallestShare / 2;

    std::vector<LineComponent> components;
    std::vector<ToneHalf> halves;
    for (const Tone& tone : input.tones) {
        if (tone.amplitude == 0.0)
            continue;
        for (int sign : {1, -1}) {
            const long double nu = sign * static_cast<long double>(tone.frequency);
            const std::complex<long double> c = PolarExt(tone.amplitude / 2.0L, sign * static_cast<long double>(tone.phase));
            // u = n + ε with |ε| <= 1/2, the base frequency ε·P16 worked out without dividing.
            const long double n = std::nearbyint(nu / P16);
            const long double base = nu - n * P16;
            const long double epsilon = base / P16;

            const ImageKernel kernel{q, form, LateHoldShare(lateHolds, base, P16, 0, input.pointCount)};
            if (!lateHolds.empty())
                halves.push_back({tone.number, sign, base, c});

            auto add = [&](std::int64_t d) {
                const std::complex<long double> value = c * kernel(epsilon, d);
                if (std::abs(value) < cutoff)
                    return false;
                LineComponent component;
                component.frequency = base + static_cast<long double>(d) * P16;
                component.coefficient = value;
                component.combination[static_cast<std::size_t>(tone.number - 1)] = sign;
                component.image = d - static_cast<std::int64_t>(n);
                components.push_back(component);
                return true;
            };
            // The classes modulo q as d in (−q/2 − ε, q/2 − ε].
            const auto lowest = static_cast<std::int64_t>(std::floor(-q / 2.0L - epsilon)) + 1;
            const auto highest = static_cast<std::int64_t>(std::floor(q / 2.0L - epsilon));
            if (q <= AllClassesUpTo || !lateHolds.empty()) {
                for (std::int64_t d = lowest; d <= highest; ++d)
                    add(d);
            } else {
                // |G| falls as |ε + d| grows within the range: follow each side down to the cutoff.
                for (std::int64_t d = 0; d <= highest && add(d); ++d) {
                }
                for (std::int64_t d = -1; d >= lowest && add(d); --d) {
                }
            }
        }
    }

    if (!lateHolds.empty())
        AddLateHoldsToOtherLines(halves, lateHolds, P16, g, q, input.pointCount, cutoff, components);

    LinePrediction prediction;
    prediction.source = SpectrumSource::Resample;
    prediction.rate = input.resamplingRate;
    prediction.toneCount = toneCount;
    prediction.lines = GatherLines(components, input.resamplingRate, SpectrumSource::Resample, ImageFloor);
    return prediction;
}

} // namespace distorsia
