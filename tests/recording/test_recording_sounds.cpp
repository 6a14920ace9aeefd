// Guards a real sound heard or written: volts not scaled as the bench's exports (1,6 V to full
// scale), a comparison played at two levels or clipped, the selection's bounds not kept, and a
// written stream whose header does not say its rate and length.
#include "recording/recording_sounds.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace distorsia {
namespace {

std::int16_t SampleAt(const ByteStream& bytes, std::size_t offset)
{
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

TEST(RecordingSounds, ScaledAsTheBenchsExports)
{
    const std::vector<float> volts = {0.0f, 0.8f, -0.4f, 3.2f};
    const ByteStream wav = RecordingWav(volts, 22050);
    const SoundSummary summary = Summarize(wav);
    EXPECT_EQ(summary.rate, 22050);
    EXPECT_EQ(summary.samples, 4);
    EXPECT_EQ(SampleAt(wav, WavHeaderSize + 2), 16384); // 0,8 V · 20 480
    EXPECT_EQ(SampleAt(wav, WavHeaderSize + 4), -8192);
    EXPECT_EQ(SampleAt(wav, WavHeaderSize + 6), 32767); // beyond full scale: clamped, as exported
}

TEST(RecordingSounds, HeardUnclippedOverTheSelectionOnly)
{
    const std::vector<float> volts = {3.2f, 0.4f, 0.8f, -0.8f, 3.2f};
    // The loud ends are outside the selection [1, 4): nothing to lower.
    EXPECT_DOUBLE_EQ(UnclippedGain(volts, 1, 3), 1.0);
    // With them: lowered so that 3,2 V reaches full scale, not beyond.
    const double gain = UnclippedGain(volts, 0, 5);
    EXPECT_NEAR(gain, 32767.0 / 20480 / 3.2, 1e-6);
    const SoundClip clip = RecordingClip(volts, 1, 3, 8000, gain);
    EXPECT_EQ(clip.rate, 8000);
    EXPECT_EQ(clip.SampleCount(), 3);
    EXPECT_DOUBLE_EQ(clip.gain, gain);
    const SoundClip whole = RecordingClip(volts, 0, 99, 8000, gain);
    EXPECT_EQ(whole.SampleCount(), 5);
    EXPECT_LE(whole.fullScale, 2); // the two loud ends reach full scale at most, never past it
}

} // namespace
} // namespace distorsia
