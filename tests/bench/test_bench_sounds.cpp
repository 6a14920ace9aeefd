// Guards what "Écouter l'entrée", "Écouter la sortie" and "Entrée puis sortie" hand to the
// player: the output must be byte for byte the data of the son<n>.wav that "Créer le Wave"
// writes at the same moment, at the rate it writes (after an apply and after a resample, also
// when the rate field changed since the request); the input must be Series2's samples at P16;
// the comparison must read the fields once and put the silence between input and output;
// a rate of 0 or one beyond the device, and a bench with nothing computed yet, must be
// refused with a French message, before any sample is built.
#include "bench/bench_sounds.hpp"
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

TEST_F(BenchSoundsTest, InputIsSeries2AtTheSamplingRate)
{
    rows.SetText(row::SamplingRate, "16000");
    bench.ApplyRequest();
    const SoundClip input = InputSound(bench, AnyDevice);
    EXPECT_EQ(input.rate, 16000);
    ASSERT_EQ(input.SampleCount(), 65536);
    for (std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{12345}, std::size_t{65535}})
        EXPECT_EQ(SampleAt(input, i), ExpectedSample(bench.Series2.YValues()[i])) << "sample " << i;
}

TEST_F(BenchSoundsTest, ComparisonPlaysInputSilenceThenOutput)
{
    rows.SetText(row::SamplingRate, "44100");
    rows.SetText(row::ResamplingRate, "8000");
    bench.ResampleRequest(SamplingForm::Interpolated);
    const SoundSequence sequence = ComparisonSound(bench, AnyDevice);
    ASSERT_EQ(sequence.size(), 3u);
    EXPECT_EQ(sequence[0].samples, InputSound(bench, AnyDevice).samples);
    EXPECT_EQ(sequence[0].rate, 44100);
    EXPECT_EQ(sequence[1].rate, 44100);
    EXPECT_EQ(sequence[1].SampleCount(), 22050);
    EXPECT_EQ(sequence[2].rate, 8000);
    EXPECT_EQ(sequence[2].samples, Exported().samples);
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
