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
// staircase holds the sample before: δ = k − i·p/q at the points i that are multiples of q.
struct LateHold {
    std::int64_t delta;
    std::int64_t count;
};

std::vector<LateHold> CountLateHolds(const BenchInput& input, std::int64_t p, std::int64_t q)
{
    std::vector<LateHold> holds;
    const SamplingGrid grid(input.samplingRate, input.resamplingRate);
    for (std::int64_t i = q, j = 1; i < input.pointCount; i += q, ++j) {
        // Compared before truncating: the truncation is the slow part, and most points are on time.
        const long double expected = static_cast<long double>(j) * p;
        const long double quotient = grid.HeldQuotient(static_cast<std::size_t>(i));
        if (quotient >= expected && quotient < expected + 1)
            continue;
        const std::int64_t delta = grid.HeldSample(static_cast<std::size_t>(i)) - j * p;
        auto same = std::find_if(holds.begin(), holds.end(), [&](const LateHold& h) { return h.delta == delta; });
        if (same == holds.end())
            holds.push_back({delta, 1});
        else
            ++same->count;
    }
    return holds;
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

    // The late holds fall on multiples of q: they add the same share to every class, at any q.
    std::vector<LateHold> lateHolds;
    if (form == SamplingForm::Staircase)
        lateHolds = CountLateHolds(input, p, q);

    int toneCount = 0;
    for (const Tone& tone : input.tones)
        if (tone.amplitude != 0.0)
            ++toneCount;
    // A half-cosine of c reads 2|c| on the spectrum.
    const long double cutoff = SmallestShare / 2;

    std::vector<LineComponent> components;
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

            std::complex<long double> lateShare = 0;
            for (const LateHold& h : lateHolds)
                lateShare += static_cast<long double>(h.count) / input.pointCount *
                             (PolarExt(1.0L, 2 * Pi * epsilon * h.delta) - 1.0L);
            const ImageKernel kernel{q, form, lateShare};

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

    LinePrediction prediction;
    prediction.source = SpectrumSource::Resample;
    prediction.rate = input.resamplingRate;
    prediction.toneCount = toneCount;
    prediction.lines = GatherLines(components, input.resamplingRate, SpectrumSource::Resample, ImageFloor);
    return prediction;
}

} // namespace distorsia
