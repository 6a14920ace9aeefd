// What happens between a click on a "Son" entry or an "Écouter" button and the sound being
// handed to the device: reading the fields and building the clips once. Goal: under 10 ms for
// the output and the comparison, built on the GUI thread, so that the click feels immediate. The
// note costs what its export's stream costs (see harmonics_benchmark); it is built on another
// thread, so this is the wait before it plays, not a freeze. The device's own start-up is
// printed by app_sound_device_test.
#include "bench/bench_sounds.hpp"
#include "bench/param_set.hpp"
#include "bench/signal_bench.hpp"
#include "core/message_sink.hpp"
#include "harmonics/note_synthesis.hpp"
#include "wave/sound_clip.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace distorsia;

constexpr RateRange AnyDevice{1, 384000};

// A bench after the default apply, as the main window holds it.
struct AppliedBench {
    AppliedBench() { bench.ApplyRequest(); }
    SilentMessageSink messages;
    TZetaFFT zetaFFT{messages};
    ParamTable rows;
    SignalBench bench{rows, messages, zetaFFT};
};

void BM_OutputSound(benchmark::State& state)
{
    AppliedBench applied;
    for (auto _ : state)
        benchmark::DoNotOptimize(OutputSound(applied.bench, AnyDevice));
}
BENCHMARK(BM_OutputSound)->Unit(benchmark::kMillisecond);

void BM_ComparisonSound(benchmark::State& state)
{
    AppliedBench applied;
    for (auto _ : state)
        benchmark::DoNotOptimize(ComparisonSound(applied.bench, AnyDevice));
}
BENCHMARK(BM_ComparisonSound)->Unit(benchmark::kMillisecond);

void BM_NoteSound(benchmark::State& state)
{
    HarmonicValues values;
    for (int k = 1; k <= HarmonicCount; ++k) {
        values.HarmonicFrequencies[static_cast<std::size_t>(k)] = 220.0 * k;
        values.HarmonicAmplitudes[static_cast<std::size_t>(k)] = 0.1;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ClipOfStream(NoteStream(values, NoteKind::Plain)));
}
BENCHMARK(BM_NoteSound)->Unit(benchmark::kMillisecond);

} // namespace
