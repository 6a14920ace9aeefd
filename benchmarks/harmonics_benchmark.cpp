// The harmonic notes beside sox writing the same 35-sine, 5-second note. Goal: the default
// note (one harmonic) under 15 ms. sox is run through the shell (Debian's sox, only here); its
// time includes starting it, and its CPU is not counted here: note_vs_sox gives the ratios of
// CPU and wall time that the goals for the full note are set in.
#include "harmonics/note_synthesis.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace distorsia;

// The window's defaults: 220 Hz at 0.1 V in row 1 only; modulation 1 Hz, max/min 3.5.
HarmonicValues DefaultNote()
{
    HarmonicValues g;
    for (int k = 1; k <= HarmonicCount; ++k)
        g.HarmonicFrequencies[static_cast<std::size_t>(k)] = 220.0 * k;
    g.HarmonicAmplitudes[1] = 0.1;
    g.ModulationFrequency = 1.0;
    g.ModulationMaxMin = 3.5;
    return g;
}

// All 35 rows at 220 Hz * k and 0.1 V, as in sox's "sine 220 ... sine 7700 remix 1-35v0.1".
HarmonicValues FullNote()
{
    HarmonicValues g = DefaultNote();
    for (int k = 1; k <= HarmonicCount; ++k)
        g.HarmonicAmplitudes[static_cast<std::size_t>(k)] = 0.1;
    return g;
}

void BM_DefaultNote(benchmark::State& state)
{
    const HarmonicValues g = DefaultNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(NoteStream(g, NoteKind::Plain).data());
}
BENCHMARK(BM_DefaultNote)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DefaultNoteModulated(benchmark::State& state)
{
    const HarmonicValues g = DefaultNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(NoteStream(g, NoteKind::Modulated).data());
}
BENCHMARK(BM_DefaultNoteModulated)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullNote(benchmark::State& state)
{
    const HarmonicValues g = FullNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(NoteStream(g, NoteKind::Plain).data());
}
BENCHMARK(BM_FullNote)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullNoteModulated(benchmark::State& state)
{
    const HarmonicValues g = FullNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(NoteStream(g, NoteKind::Modulated).data());
}
BENCHMARK(BM_FullNoteModulated)->Unit(benchmark::kMillisecond)->UseRealTime();

// With the file written, as the window's button does it.
void BM_FullNoteModulatedExport(benchmark::State& state)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "distorsia-harmonics-benchmark/").string();
    HarmonicGenerator g{FullNote()};
    for (auto _ : state) {
        g.NoteFileNumber = 0; // always note 1.wav
        benchmark::DoNotOptimize(g.NoteExport(folder, NoteKind::Modulated).path.data());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullNoteModulatedExport)->Unit(benchmark::kMillisecond)->UseRealTime();

void RunSox(benchmark::State& state, int harmonics)
{
    const std::string out = (std::filesystem::temp_directory_path() / "distorsia-sox-note.wav").string();
    std::string command = "sox -r 44100 -c " + std::to_string(harmonics) + " -n -b 16 -c 1 '" + out + "' synth -n 5";
    for (int k = 1; k <= harmonics; ++k)
        command += " sine " + std::to_string(220 * k);
    command += " remix 1-" + std::to_string(harmonics) + "v0.1 2>/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sox failed or is not installed");
            break;
        }
    }
    std::filesystem::remove(out);
}

void BM_Sox35Sines(benchmark::State& state)
{
    RunSox(state, 35);
}
BENCHMARK(BM_Sox35Sines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sox1Sine(benchmark::State& state)
{
    RunSox(state, 1);
}
BENCHMARK(BM_Sox1Sine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
