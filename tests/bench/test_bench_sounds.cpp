// Guards what "Écouter l'entrée", "Écouter la sortie" and "Entrée puis sortie" hand to the
// player: the output must be byte for byte the data of the son<n>.wav that "Créer le Wave"
// writes at the same moment, at the rate it writes (after an apply and after a resample, also
// when the rate field changed since the request); the input must be Series2's samples at P16,
// and the comparison input, silence, output, both at one level that clips neither;
// a rate of 0 or one beyond the device, and a bench with nothing computed yet, must be
// refused with a French message, before any sample is built.
#include "bench/bench_sounds.hpp"
#include "bench/experiments.hpp"
#include "bench/param_set.hpp"
#include "bench/signal_bench.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"
#include "support/temporary_folder.hpp"
#include "support/wav_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace distorsia {
namespace {

constexpr RateRange AnyDevice{1, 384000};

// Truncated toward zero and clamped to +-32767, worked out independently of the writer.
short ExpectedSample(double y)
{
    return static_cast<short>(std::max(-32767.0, std::min(32767.0, std::trunc(y * 20480.0))));
}

short SampleAt(const SoundClip& clip, std::size_t i)
{
    return static_cast<short>(clip.samples[2 * i] | clip.samples[2 * i + 1] << 8);
}

class BenchSoundsTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }

    // The data bytes of the file "Créer le Wave" writes now, and its header's rate.
    SoundClip Exported()
    {
        const WrittenSound written = bench.ExportRequest(home.WithSeparator());
        const std::string bytes = testing::FileBytes(written.path);
        return ClipOfStream(ByteStream(bytes.begin(), bytes.end()));
    }

    testing::TemporaryFolder home;
    testing::RecordingMessageSink messages;
    TZetaFFT zetaFFT{messages};
    ParamTable rows;
    SignalBench bench{rows, messages, zetaFFT};
};

TEST_F(BenchSoundsTest, OutputIsWhatTheExportWritesAtBothRates)
{
    struct Case {
        const char* name;
        bool resample;
        const char* samplingRate;   // P16
        const char* resamplingRate; // P17
        const char* laterRate;      // typed into the field of the rate in use after the request, or null
        std::int32_t heard;
    };
    const Case cases[] = {
        {"apply", false, "22050", "44100", nullptr, 22050},
        {"resample", true, "44100", "8000", nullptr, 8000},
        {"rate typed after the apply", false, "44100", "8000", "11025", 11025},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows.SetText(row::SamplingRate, c.samplingRate);
        rows.SetText(row::ResamplingRate, c.resamplingRate);
        if (c.resample)
            bench.ResampleRequest(SamplingForm::Staircase);
        else
            bench.ApplyRequest();
        if (c.laterRate != nullptr)
            rows.SetText(c.resample ? row::ResamplingRate : row::SamplingRate, c.laterRate);

        const SoundClip heard = OutputSound(bench, AnyDevice);
        const SoundClip written = Exported();
        EXPECT_EQ(heard.rate, c.heard);
        EXPECT_EQ(written.rate, c.heard);
        EXPECT_EQ(heard.SampleCount(), 65536);
        EXPECT_EQ(heard.samples, written.samples);
        EXPECT_EQ(heard.fullScale, written.fullScale);
    }
    // A linear curve passes two tones of 1.5 V: the peaks clip, and the count says so.
    PresetLinear(rows);
    rows.SetText(row::Amplitude1, "1,5");
    rows.SetText(row::Amplitude2, "1,5");
    bench.ApplyRequest();
    const SoundClip clipped = OutputSound(bench, AnyDevice);
    EXPECT_GT(clipped.fullScale, 0);
    EXPECT_EQ(clipped.fullScale, Exported().fullScale);
}

// The input and the comparison are heard at one level for both signals, at most 1, that brings
// the loudest sample of either to 32,766: the defaults' four tones of 0,8 V (3,2 V against the
// ±1,6 V full scale) are heard whole, not clipped; a signal that fits is heard as exported.
TEST_F(BenchSoundsTest, InputAndComparisonAreHeardUnclipped)
{
    struct Case {
        const char* name;
        const char* amplitude; // of tones 1 and 2 (3 and 4 follow tone 2)
        bool resample;
        bool scaled;
    };
    const Case cases[] = {
        {"defaults, 3,2 V", "0,8", false, true},
        {"defaults resampled", "0,8", true, true},
        {"quiet, 0,2 V a tone", "0,2", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PresetDefaults(rows);
        rows.SetText(row::Amplitude1, c.amplitude);
        rows.SetText(row::Amplitude2, c.amplitude);
        rows.SetText(row::SamplingRate, "16000");
        rows.SetText(row::ResamplingRate, "8000");
        if (c.resample)
            bench.ResampleRequest(SamplingForm::Interpolated);
        else
            bench.ApplyRequest();
        const auto peak = [](const Trace& trace) {
            double p = 0.0;
            for (double y : trace.YValues())
                p = std::max(p, std::fabs(y));
            return p;
        };
        const double loudest = std::max(peak(bench.Series2), peak(bench.Series3));
        const double gain = c.scaled ? 32766.0 / (loudest * 20480.0) : 1.0;
        EXPECT_EQ(loudest * 20480.0 >= 32767.0, c.scaled);

        const SoundClip input = InputSound(bench, AnyDevice);
        const SoundSequence sequence = ComparisonSound(bench, AnyDevice);
        ASSERT_EQ(sequence.size(), 3u);
        EXPECT_EQ(input.rate, 16000);
        EXPECT_EQ(input.samples, sequence[0].samples);
        EXPECT_EQ(sequence[1].rate, 16000);
        EXPECT_EQ(sequence[1].SampleCount(), 8000);
        EXPECT_EQ(sequence[2].rate, c.resample ? 8000 : 16000);
        for (const SoundClip* clip : {&input, &sequence[2]}) {
            EXPECT_DOUBLE_EQ(clip->gain, gain);
            EXPECT_EQ(clip->fullScale, 0);
            ASSERT_EQ(clip->SampleCount(), 65536);
        }
        short highest = 0;
        for (std::size_t i = 0; i < 65536; ++i) {
            ASSERT_EQ(SampleAt(input, i), ExpectedSample(bench.Series2.YValues()[i] * gain)) << "input " << i;
            ASSERT_EQ(SampleAt(sequence[2], i), ExpectedSample(bench.Series3.YValues()[i] * gain)) << "output " << i;
            highest = std::max<short>({highest, static_cast<short>(std::abs(SampleAt(input, i))),
                                       static_cast<short>(std::abs(SampleAt(sequence[2], i)))});
        }
        if (c.scaled)
            EXPECT_EQ(highest, 32766);
        else
            EXPECT_EQ(sequence[2].samples, Exported().samples);
    }
}

// The continuous sound follows every request, also a drive far past what a file can hold: an
// output that fits is heard as exported; a louder one is scaled to 32,766 at its loudest sample
// instead of clipped, or refused when its samples pass the integers (+20 dB into the defaults'
// fifth power).
TEST_F(BenchSoundsTest, ContinuousOutputIsNeverClippedNorRefused)
{
    struct Case {
        const char* name;
        const char* amplitude; // of tones 1 and 2
        double driveDecibels;
        bool scaled;
    };
    const Case cases[] = {
        {"quiet, heard as exported", "0,2", 0.0, false},
        {"linear, tones of 1,5 V", "1,5", 0.0, true},
        {"defaults driven by 20 dB", "0,8", 20.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PresetDefaults(rows);
        if (c.driveDecibels == 0.0)
            PresetLinear(rows);
        rows.SetText(row::Amplitude1, c.amplitude);
        rows.SetText(row::Amplitude2, c.amplitude);
        bench.DriveDecibels = c.driveDecibels;
        bench.ApplyRequest();
        double peak = 0.0;
        for (double y : bench.Series3.YValues())
            peak = std::max(peak, std::fabs(y));
        const double gain = c.scaled ? 32766.0 / (peak * 20480.0) : 1.0;

        const SoundClip heard = ComputedOutputSound(bench, AnyDevice);
        EXPECT_DOUBLE_EQ(heard.gain, gain);
        EXPECT_EQ(heard.fullScale, 0);
        ASSERT_EQ(heard.SampleCount(), 65536);
        short highest = 0;
        for (std::size_t i = 0; i < 65536; ++i) {
            ASSERT_EQ(SampleAt(heard, i), ExpectedSample(bench.Series3.YValues()[i] * gain)) << i;
            highest = std::max<short>(highest, static_cast<short>(std::abs(SampleAt(heard, i))));
        }
        if (c.scaled)
            EXPECT_EQ(highest, 32766);
        else
            EXPECT_EQ(heard.samples, Exported().samples);
    }
}

// The experiments of the quick help are about curves and sampling, not clipping: what they
// write and what is heard of them fits the full scale.
TEST_F(BenchSoundsTest, ExperimentsFitTheFullScale)
{
    for (const Experiment& experiment : Experiments()) {
        SCOPED_TRACE(std::string(experiment.title));
        rows.ticked.fill(true);
        PresetExperiment(experiment, rows);
        for (int k : experiment.cleared)
            rows.ticked[static_cast<std::size_t>(k)] = false;
        if (experiment.request == ExperimentRequest::Apply)
            bench.ApplyRequest();
        else
            bench.ResampleRequest(SamplingForm::Staircase);
        EXPECT_EQ(Exported().fullScale, 0);
        EXPECT_EQ(ComparisonSound(bench, AnyDevice)[0].gain, 1.0);
    }
}

TEST_F(BenchSoundsTest, RefusalsNameTheRateOrSayWhatToDo)
{
    struct Case {
        const char* name;
        bool request;
        const char* resamplingRate;
        RateRange device;
        std::string refusal;
    };
    const std::string prefix = "Ce son ne peut pas être joué : sa fréquence d'échantillonnage (";
    const Case cases[] = {
        {"nothing computed yet", false, "44100", AnyDevice,
         "Aucun signal à écouter : lancez d'abord « Appliquer non-linéarité » ou « Rééchantillonner »"},
        {"rate 0", true, "0", AnyDevice, prefix + "0 Hz) doit être positive"},
        {"negative rate", true, "-8000", AnyDevice, prefix + "-8000 Hz) doit être positive"},
        {"beyond the device", true, "96000", RateRange{1, 48000},
         prefix + "96000 Hz) dépasse la plus haute que la sortie son accepte (48000 Hz)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.request) {
            rows.SetText(row::ResamplingRate, "44100");
            bench.ResampleRequest(SamplingForm::Staircase);
        }
        rows.SetText(row::ResamplingRate, c.resamplingRate);
        try {
            OutputSound(bench, c.device);
            ADD_FAILURE() << "played";
        } catch (const DistorsiaError& error) {
            EXPECT_EQ(error.what(), c.refusal);
        }
    }
}

} // namespace
} // namespace distorsia
