#include "bench/bench_sounds.hpp"

#include "bench/processed_export.hpp"
#include "core/errors.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace distorsia {
namespace {

SoundClip TraceSound(const Trace& trace, double rate, int sampleCount, RateRange output, double gain = 1.0)
{
    // Before any request the traces are empty: say what to do rather than name an index.
    if (trace.Count() == 0)
        throw DistorsiaError(
            "Aucun signal à écouter : lancez d'abord « Appliquer non-linéarité » ou « Rééchantillonner »");
    CheckPlayableRate(ProcessedRate(rate), output);
    SoundClip clip = ClipOfStream(ProcessedStream(trace, rate, gain, sampleCount));
    clip.gain = gain;
    return clip;
}

double Peak(const Trace& trace)
{
    double peak = 0.0;
    for (std::size_t i = 0; i < trace.Count(); ++i)
        peak = std::max(peak, std::fabs(trace.YValue(static_cast<long long>(i))));
    return peak;
}

double InputRate(const SignalBench& bench)
{
    return bench.values.ParamValues[row::SamplingRate];
}

double GainUnderFullScale(double peak)
{
    // Below 32,767 sample units nothing is clipped or even at the limit; the loudest sample is
    // brought to 32,766, one unit under it, whatever the rounding of the product.
    const double loudest = peak * SampleScale;
    return loudest < SampleLimit ? 1.0 : (SampleLimit - 1) / loudest;
}

} // namespace

double ListeningGain(const SignalBench& bench)
{
    return GainUnderFullScale(std::max(Peak(bench.Series2), Peak(bench.Series3)));
}

SoundClip InputSound(SignalBench& bench, RateRange output)
{
    bench.ReadParameters();
    return TraceSound(bench.Series2, InputRate(bench), bench.SignalPointCount, output, ListeningGain(bench));
}

SoundClip OutputSound(SignalBench& bench, RateRange output)
{
    bench.ReadParameters();
    return TraceSound(bench.Series3, bench.Series3Rate(), bench.SignalPointCount, output);
}

SoundClip ComputedOutputSound(const SignalBench& bench, RateRange output)
{
    return TraceSound(bench.Series3, bench.Series3Rate(), bench.SignalPointCount, output,
                      GainUnderFullScale(Peak(bench.Series3)));
}

SoundSequence ComparisonSound(SignalBench& bench, RateRange output)
{
    bench.ReadParameters();
    const double gain = ListeningGain(bench);
    SoundClip input = TraceSound(bench.Series2, InputRate(bench), bench.SignalPointCount, output, gain);
    SoundClip processed = TraceSound(bench.Series3, bench.Series3Rate(), bench.SignalPointCount, output, gain);
    return InputThenOutput(std::move(input), std::move(processed));
}

} // namespace distorsia
