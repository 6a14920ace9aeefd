#include "analysis/filtered_output.hpp"

#include "analysis/apply_lines.hpp"
#include "bench/parallel_fill.hpp"
#include "core/arithmetic.hpp"
#include "core/errors.hpp"

#include <cmath>
#include <complex>
#include <map>

namespace distorsia {
namespace {

// Samples between two exact evaluations of a cosine's phase.
constexpr std::size_t AnchorStride = 256;

// One real cosine of the filtered signal: Re(C·e^(2πift)), f >= 0.
struct Cosine {
    long double frequency;
    std::complex<double> coefficient;
};

// The two halves c·e^(2πiνt) and conj(c)·e^(−2πiνt) of each cosine joined, and the cosines that
// meet at one frequency added, so that each frequency is turned once per sample.
std::vector<Cosine> JoinHalves(const std::vector<LineComponent>& components)
{
    std::map<long double, std::complex<long double>> sums;
    for (const LineComponent& c : components)
        if (c.frequency >= 0.0L)
            sums[c.frequency] += c.coefficient;
        else
            sums[-c.frequency] += std::conj(c.coefficient);
    std::vector<Cosine> cosines;
    for (const auto& [frequency, sum] : sums) {
        if (sum == std::complex<long double>(0.0L))
            continue;
        const std::complex<double> coefficient(static_cast<double>(sum.real()), static_cast<double>(sum.imag()));
        if (!std::isfinite(coefficient.real()) || !std::isfinite(coefficient.imag()))
            throw FloatOverflow();
        cosines.push_back({frequency, coefficient});
    }
    return cosines;
}

// e^(2πi·f·t) with f·t reduced to its fraction first, in extended precision: arguments of
// millions of radians (120 kHz for 16 s) keep their digits.
std::complex<double> Turn(long double frequency, long double t)
{
    const long double cycles = frequency * t;
    const long double fraction = cycles - std::floor(cycles);
    const long double angle = TwoPi * fraction;
    return {static_cast<double>(std::cos(angle)), static_cast<double>(std::sin(angle))};
}

double Sample(const std::vector<Cosine>& cosines, double t)
{
    long double y = 0.0L;
    for (const Cosine& c : cosines)
        y += (static_cast<std::complex<long double>>(c.coefficient) *
              static_cast<std::complex<long double>>(Turn(c.frequency, t)))
                 .real();
    const double stored = StoreDouble(y);
    if (!std::isfinite(stored))
        throw FloatOverflow();
    return stored;
}

} // namespace

std::vector<LineComponent> FilterComponents(std::vector<LineComponent> components, AntiAliasFilter filter, double rate)
{
    if (filter == AntiAliasFilter::None)
        return components;
    std::vector<LineComponent> kept;
    kept.reserve(components.size());
    for (LineComponent& c : components) {
        const std::complex<long double> h = AntiAliasResponse(filter, c.frequency, rate);
        if (h == std::complex<long double>(0.0L))
            continue;
        c.coefficient *= h;
        kept.push_back(c);
    }
    return kept;
}

void DrawFilteredOutput(const Parameters& values, AntiAliasFilter filter, Trace& series3)
{
    series3.Clear();
    const double rate = values.ParamValues[row::SamplingRate];
    const double dt = StoreDouble(Divide(1.0L, rate));
    const BenchInput input = DrivenInput(BenchInputFrom(values), values.InputGain);
    const std::vector<Cosine> cosines = JoinHalves(FilterComponents(ApplyComponents(input), filter, rate));

    std::vector<std::complex<double>> stepPowers(cosines.size() * AnchorStride);
    for (std::size_t c = 0; c < cosines.size(); ++c)
        for (std::size_t k = 0; k < AnchorStride; ++k)
            stepPowers[c * AnchorStride + k] = Turn(cosines[c].frequency, static_cast<long double>(k) * dt);

    const auto instant = [dt](std::size_t i) { return StoreDouble(static_cast<long double>(i) * dt); };
    FillTraceInParallel(
        series3, static_cast<std::size_t>(values.PointCount()), clGreen,
        [&](std::size_t i) {
            const double t = instant(i);
            return TracePoint{t, Sample(cosines, t)};
        },
        [&](std::size_t begin, std::size_t end, TracePoint* points) {
            // Sample i of a cosine is its value at the anchor a = i rounded down to a multiple of
            // AnchorStride, turned by the power i − a of its step worked out beforehand: one
            // complex product a sample, no rounding carried from sample to sample, and the same
            // value whichever block or thread computes it.
            const std::size_t n = end - begin;
            double sums[EstimateBlockSize] = {};
            for (const Cosine& c : cosines) {
                const std::complex<double>* powers = &stepPowers[(&c - cosines.data()) * AnchorStride];
                std::size_t anchor = begin - begin % AnchorStride;
                std::complex<double> start = c.coefficient * Turn(c.frequency, static_cast<long double>(anchor) * dt);
                for (std::size_t i = begin; i < end; ++i) {
                    if (i - anchor == AnchorStride) {
                        anchor = i;
                        start = c.coefficient * Turn(c.frequency, static_cast<long double>(anchor) * dt);
                    }
                    // Written out: std::complex's product checks for infinities at every call.
                    const std::complex<double> p = powers[i - anchor];
                    sums[i - begin] += start.real() * p.real() - start.imag() * p.imag();
                }
            }
            for (std::size_t i = 0; i < n; ++i) {
                // A sum that is not finite is left to the exact evaluation, which reports it.
                points[i] = {instant(begin + i), std::isfinite(sums[i]) ? sums[i] : std::nan("")};
            }
        });
}

void UseAntiAliasFilter(SignalBench& bench, AntiAliasFilter filter)
{
    bench.Filter = filter;
    bench.FilteredOutput = filter == AntiAliasFilter::None
                               ? SignalBench::OutputSynthesis()
                               : SignalBench::OutputSynthesis([filter](const Parameters& values, Trace& series3) {
                                     DrawFilteredOutput(values, filter, series3);
                                 });
}

} // namespace distorsia
