// Guards the microphone's scrolling spectrogram: a new column not placed last, the oldest not
// dropped, rows beyond the highest frequency kept, a new rate mixed with the rows of the old one,
// and a tone read at the wrong level or in the wrong row.
#include "recording/rolling_spectrogram.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace distorsia {
namespace {

std::vector<float> Tone(double f, double amplitude, int rate, std::size_t count)
{
    std::vector<float> x(count);
    for (std::size_t i = 0; i < count; ++i)
        x[i] = static_cast<float>(amplitude * std::cos(2 * std::numbers::pi * f * static_cast<double>(i) / rate));
    return x;
}

// The row of the loudest cell in `column`.
std::size_t LoudestRow(const Spectrogram& s, std::size_t column)
{
    std::size_t best = 0;
    for (std::size_t k = 1; k < s.bins; ++k)
        if (s.At(column, k) > s.At(column, best))
            best = k;
    return best;
}

TEST(RollingSpectrogram, ColumnsScrollFromTheRight)
{
    // 8 000 Hz, 1 024 points: bins 7,8125 Hz apart; up to 2 000 Hz, 257 rows (0 to bin 256).
    // 1 000 Hz is bin 128 exactly and reads its amplitude: 0,5 → −6,02 dBFS.
    RollingSpectrogram rolling(3, 1024, 2000);
    rolling.Add(Tone(1000, 0.5, 8000, 4096), 8000);
    const Spectrogram& s = rolling.Shown();
    ASSERT_EQ(s.columns, 3u);
    ASSERT_EQ(s.bins, 257u);
    EXPECT_DOUBLE_EQ(s.binWidth, 7.8125);
    EXPECT_EQ(s.At(0, 128), SpectrogramFloorDb); // not heard yet
    EXPECT_EQ(LoudestRow(s, 2), 128u);
    EXPECT_NEAR(s.At(2, 128), -6.0206, 0.01);

    rolling.Add(Tone(500, 0.5, 8000, 4096), 8000);
    rolling.Add(Tone(250, 0.5, 8000, 4096), 8000);
    rolling.Add(Tone(125, 0.5, 8000, 4096), 8000);
    EXPECT_EQ(LoudestRow(s, 0), 64u);             // the 1 000 Hz column has gone
    EXPECT_EQ(LoudestRow(s, 1), 32u);
    EXPECT_EQ(LoudestRow(s, 2), 16u);
}

TEST(RollingSpectrogram, ANewRateStartsOver)
{
    RollingSpectrogram rolling(2, 1024, 30000);
    rolling.Add(Tone(1000, 0.5, 8000, 1024), 8000);
    EXPECT_EQ(rolling.Shown().bins, 513u); // half the rate is below the highest asked for
    rolling.Add(Tone(1000, 0.5, 48000, 1024), 48000);
    const Spectrogram& s = rolling.Shown();
    EXPECT_DOUBLE_EQ(s.binWidth, 46.875);
    EXPECT_EQ(s.bins, 513u);
    EXPECT_EQ(s.At(0, 21), SpectrogramFloorDb); // the 8 000 Hz column is not kept
    EXPECT_NEAR(static_cast<double>(LoudestRow(s, 1)) * s.binWidth, 1000, s.binWidth);
}

} // namespace
} // namespace distorsia
