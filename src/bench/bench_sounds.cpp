#include "bench/bench_sounds.hpp"

#include "bench/processed_export.hpp"
#include "core/errors.hpp"

#include <utility>

namespace distorsia {
namespace {

SoundClip TraceSound(const Trace& trace, double rate, RateRange output)
{
    // Before any request the traces are empty: say what to do rather than name an index.
    if (trace.Count() == 0)
        throw DistorsiaError(
            "Aucun signal à écouter : lancez d'abord « Appliquer non-linéarité » ou « Rééchantillonner »");
    CheckPlayableRate(ProcessedRate(rate), output);
    return ClipOfStream(ProcessedStream(trace, rate));
}

double InputRate(const SignalBench& bench)
{
    return bench.values.ParamValues[row::SamplingRate];
}

} // namespace

SoundClip InputSound(SignalBench& bench, RateRange output)
{
    bench.ReadParameters();
    return TraceSound(bench.Series2, InputRate(bench), output);
}

SoundClip OutputSound(SignalBench& bench, RateRange output)
{
    bench.ReadParameters();
    return TraceSound(bench.Series3, bench.Series3Rate(), output);
}

SoundSequence ComparisonSound(SignalBench& bench, RateRange output)
{
    bench.ReadParameters();
    SoundClip input = TraceSound(bench.Series2, InputRate(bench), output);
    SoundClip processed = TraceSound(bench.Series3, bench.Series3Rate(), output);
    return InputThenOutput(std::move(input), std::move(processed));
}

} // namespace distorsia
