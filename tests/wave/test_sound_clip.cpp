// Guards the sounds handed to a player: the samples taken from a stream must be the stream's
// data bytes exactly (no header byte, none lost at the end), with the header's rate and the
// count of full-scale samples; the silence between input and output must last the stated
// time at the input's rate without overflowing at high rates; rates a device cannot take
// must be refused with a message naming them; and the status description must read well in
// French for one sample and for many.
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "wave/sound_clip.hpp"
#include "wave/wav_stream.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace distorsia;

namespace {

ByteStream StreamOf(std::int32_t rate, const std::vector<double>& values)
{
    ByteStream stream = WavHeader(rate, static_cast<std::int32_t>(2 * values.size()));
    for (double y : values)
        AppendSample(stream, y);
    return stream;
}

TEST(SoundClip, TakesTheDataBytesRateAndFullScaleOfAStream)
{
    // 1.6 V and more clip to +-32767; the last sample checks that nothing is lost at the end.
    const ByteStream stream = StreamOf(22050, {0.0, 1.6, -2.0, 0.5, 1.0 / 20480.0});
    const SoundClip clip = ClipOfStream(stream);
    EXPECT_EQ(clip.rate, 22050);
    EXPECT_EQ(clip.fullScale, 2);
    EXPECT_EQ(clip.SampleCount(), 5);
    EXPECT_EQ(clip.samples, ByteStream(stream.begin() + WavHeaderSize, stream.end()));
    EXPECT_EQ(clip.samples.back(), 0x00);
    EXPECT_EQ(clip.samples[clip.samples.size() - 2], 0x01);
}

TEST(SoundClip, SilenceLastsWholeSamplesAtItsRate)
{
    struct Case {
        std::int32_t rate;
        std::int32_t milliseconds;
        std::int32_t samples;
    };
    const Case cases[] = {
        {44100, 500, 22050},
        {8001, 500, 4000},         // 4000.5 rounds down
        {384000, 500, 192000},     // rate x milliseconds is beyond 32 bits
        {1, 500, 0},
        {44100, 0, 0},
    };
    for (const Case& c : cases) {
        const SoundClip silence = Silence(c.rate, c.milliseconds);
        EXPECT_EQ(silence.rate, c.rate);
        EXPECT_EQ(silence.SampleCount(), c.samples) << c.rate << " Hz, " << c.milliseconds << " ms";
        EXPECT_EQ(silence.samples, ByteStream(silence.samples.size(), 0));
    }
}

TEST(SoundClip, ComparisonIsInputGapAtTheInputRateThenOutput)
{
    const SoundClip input = ClipOfStream(StreamOf(8000, {0.1, 0.2}));
    const SoundClip output = ClipOfStream(StreamOf(16000, {0.3}));
    const SoundSequence sequence = InputThenOutput(input, output);
    ASSERT_EQ(sequence.size(), 3u);
    EXPECT_EQ(sequence[0].samples, input.samples);
    EXPECT_EQ(sequence[1].rate, 8000);
    EXPECT_EQ(sequence[1].SampleCount(), 8000 * ComparisonGapMilliseconds / 1000);
    EXPECT_EQ(sequence[2].samples, output.samples);
    EXPECT_EQ(sequence[2].rate, 16000);
}

TEST(SoundClip, RefusesRatesTheOutputCannotTakeNamingThem)
{
    struct Case {
        std::int32_t rate;
        RateRange range;
        std::optional<std::string> refusal;
    };
    const std::string prefix = "Ce son ne peut pas être joué : sa fréquence d'échantillonnage (";
    const Case cases[] = {
        {44100, {1, 384000}, std::nullopt},
        {384000, {1, 384000}, std::nullopt},
        {8000, {8000, 48000}, std::nullopt},
        {0, {1, 384000}, prefix + "0 Hz) doit être positive"},
        {-44100, {1, 384000}, prefix + "-44100 Hz) doit être positive"},
        {384001, {1, 384000}, prefix + "384001 Hz) dépasse la plus haute que la sortie son accepte (384000 Hz)"},
        {4000, {8000, 48000}, prefix + "4000 Hz) est sous la plus basse que la sortie son accepte (8000 Hz)"},
    };
    for (const Case& c : cases) {
        try {
            CheckPlayableRate(c.rate, c.range);
            EXPECT_FALSE(c.refusal) << c.rate << " Hz was played";
        } catch (const DistorsiaError& error) {
            EXPECT_EQ(std::optional<std::string>(error.what()), c.refusal) << c.rate << " Hz";
        }
    }
}

TEST(SoundClip, DescriptionSaysDurationRateSamplesAndClipping)
{
    SetDecimalSeparator(',');
    struct Case {
        std::vector<double> values;
        std::int32_t rate;
        std::string text;
    };
    const Case cases[] = {
        {{0.0}, 4, "0,25 s à 4 Hz, 1 échantillon, aucun écrêté"},
        {{2.0, 0.0, 0.0}, 3, "1 s à 3 Hz, 3 échantillons dont 1 écrêté"},
        {std::vector<double>(65536, -5.0), 44100, "1,49 s à 44100 Hz, 65536 échantillons dont 65536 écrêtés"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipDescription(ClipOfStream(StreamOf(c.rate, c.values))), c.text);
}

TEST(SoundClip, ListeningLevelInDecibels)
{
    SetDecimalSeparator(',');
    EXPECT_EQ(ListeningLevelText(1.0), "niveau d'écoute 0 dB");
    EXPECT_EQ(ListeningLevelText(0.5), "niveau d'écoute \u22126,02 dB pour que rien ne soit écrêté");
    EXPECT_EQ(ListeningLevelText(0.1), "niveau d'écoute \u221220 dB pour que rien ne soit écrêté");
}

} // namespace
