// A 3-minute 44.1 kHz stereo WAV, as a teacher opens one: read, through the curve, outlined and
// its spectrogram computed (2,048 points, 75 % overlap, Hann; every stretch, or at most the 2,048
// columns the window draws), each step alone and all together,
// with the peak memory the process reached. Goal: all of it within 1.5 s wall on two cores, in
// at most twice the samples as 32-bit floats plus 100 MB. sox's own spectrogram of the same file
// is timed by hand beside it: `time sox <file> -n spectrogram -o /dev/null`.
#include "bench/param_set.hpp"
#include "recording/curve_on_recording.hpp"
#include "recording/envelope.hpp"
#include "recording/rolling_spectrogram.hpp"
#include "recording/selection_analysis.hpp"
#include "recording/sound_file_reader.hpp"
#include "recording/spectrogram.hpp"

#include <benchmark/benchmark.h>
#include <sndfile.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

using namespace distorsia;

const std::string& LongFile()
{
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "distorsia-bench-3min.wav").string();
        if (!std::filesystem::exists(p)) {
            SF_INFO info{};
            info.samplerate = 44100;
            info.channels = 2;
            info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            SNDFILE* out = sf_open(p.c_str(), SFM_WRITE, &info);
            std::vector<float> block(2 * 44100);
            for (int second = 0; second < 180; ++second) {
                for (int i = 0; i < 44100; ++i) {
                    const double t = second + i / 44100.0;
                    const double note = 220 * std::pow(2.0, (second % 12) / 12.0);
                    float v = 0;
                    for (int h = 1; h <= 8; ++h)
                        v += static_cast<float>(0.3 / h * std::sin(2 * std::numbers::pi * h * note * t));
                    block[2 * static_cast<std::size_t>(i)] = v;
                    block[2 * static_cast<std::size_t>(i) + 1] = 0.8f * v;
                }
                sf_writef_float(out, block.data(), 44100);
            }
            sf_close(out);
        }
        return p;
    }();
    return path;
}

Parameters DefaultCurve()
{
    Parameters p;
    const double a[7] = {0, 1, 0.2, 0.05, 0.02, 0.01, 0.005};
    for (int k = 0; k < 7; ++k)
        p.ParamValues[static_cast<std::size_t>(row::A0 + k)] = a[k];
    p.ParamValues[row::CurveHalfRange] = 1.6;
    return p;
}

void BM_ReadThreeMinutes(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSoundFile(LongFile(), ChannelChoice::Mean));
}
BENCHMARK(BM_ReadThreeMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurveOnThreeMinutes(benchmark::State& state)
{
    const RecordedSound sound = ReadSoundFile(LongFile(), ChannelChoice::Mean);
    const Parameters curve = DefaultCurve();
    for (auto _ : state)
        benchmark::DoNotOptimize(ApplyCurveToRecording(curve, sound.samples, 0));
}
BENCHMARK(BM_CurveOnThreeMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

// What "Son réel" waits on after a gain change: the same sound again, into the last pass's buffers.
void BM_CurveAgainOnThreeMinutes(benchmark::State& state)
{
    const RecordedSound sound = ReadSoundFile(LongFile(), ChannelChoice::Mean);
    const Parameters curve = DefaultCurve();
    CurveOutput out;
    ApplyCurveToRecording(curve, sound.samples, 0, out);
    double gain = 0;
    for (auto _ : state) {
        gain += 0.5;
        ApplyCurveToRecording(curve, sound.samples, gain, out);
        benchmark::DoNotOptimize(out.volts.data());
    }
}
BENCHMARK(BM_CurveAgainOnThreeMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EnvelopeOfThreeMinutes(benchmark::State& state)
{
    const RecordedSound sound = ReadSoundFile(LongFile(), ChannelChoice::Mean);
    for (auto _ : state)
        benchmark::DoNotOptimize(MinMaxEnvelope(sound.samples, 0, sound.samples.size(), 1800));
}
BENCHMARK(BM_EnvelopeOfThreeMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpectrogramOfThreeMinutes(benchmark::State& state)
{
    const RecordedSound sound = ReadSoundFile(LongFile(), ChannelChoice::Mean);
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeSpectrogram(sound.samples, sound.rate, AnalysisWindow::Hann, 2048, 0.75,
                                                    static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_SpectrogramOfThreeMinutes)->Arg(0)->Arg(2048)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenApplyOutlineSpectrogram(benchmark::State& state)
{
    const Parameters curve = DefaultCurve();
    for (auto _ : state) {
        const RecordedSound sound = ReadSoundFile(LongFile(), ChannelChoice::Mean);
        const CurveOutput out = ApplyCurveToRecording(curve, sound.samples, 0);
        benchmark::DoNotOptimize(MinMaxEnvelope(sound.samples, 0, sound.samples.size(), 1800));
        benchmark::DoNotOptimize(MinMaxEnvelope(out.volts, 0, out.volts.size(), 1800));
        benchmark::DoNotOptimize(ComputeSpectrogram(sound.samples, sound.rate, AnalysisWindow::Hann, 2048, 0.75, 2048));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["samples_as_float_MB"] = 180.0 * 44100 * 4 / 1e6;
}
BENCHMARK(BM_OpenApplyOutlineSpectrogram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// What the microphone window computes at each of its 30 updates a second: the spectrum of the
// last 2,048 samples, the fundamental and harmonics of the last 4,096, and the spectrogram's new
// column, at 48 kHz. At 30 a
// second, the share of one core is 30 × this time.
void BM_MicrophoneUpdate(benchmark::State& state)
{
    std::vector<float> x(4096);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / 48000) +
                                  0.05 * std::sin(2 * std::numbers::pi * 880 * static_cast<double>(i) / 48000));
    RollingSpectrogram rolling(303, 2048, 8000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SelectionSpectrum(x, 2048, 2048, 48000));
        benchmark::DoNotOptimize(AnalyseHarmonics(x, 0, x.size(), 48000));
        rolling.Add(x, 48000);
    }
}
BENCHMARK(BM_MicrophoneUpdate)->Unit(benchmark::kMillisecond);

} // namespace
