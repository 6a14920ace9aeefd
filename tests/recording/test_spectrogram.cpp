// Guards the spectrogram of a recording: the transform wrong at any size (checked against a
// plain sum), the window's gain not divided out (a sine on a bin must read its level in dBFS
// whatever the window), 0 Hz and half the rate doubled, stretches counted or placed wrong (a
// tone that starts half-way must appear in the right column), and a sound shorter than one
// stretch or silent.
#include "recording/spectrogram.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <random>
#include <vector>

namespace distorsia {
namespace {

std::vector<float> Hann(std::size_t n)
{
    std::vector<float> w(n);
    for (std::size_t i = 0; i < n; ++i)
        w[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n)));
    return w;
}

TEST(Spectrogram, TransformMatchesAPlainSum)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> uniform(-1, 1);
    for (std::size_t n : {2u, 8u, 256u, 2048u}) {
        std::vector<float> re(n), im(n);
        for (std::size_t i = 0; i < n; ++i) {
            re[i] = uniform(random);
            im[i] = uniform(random);
        }
        std::vector<float> outRe = re, outIm = im;
        TransformInPlace(outRe, outIm);
        for (std::size_t k = 0; k < n; k += std::max<std::size_t>(1, n / 16)) {
            std::complex<double> sum = 0;
            for (std::size_t i = 0; i < n; ++i)
                sum += std::complex<double>(re[i], im[i]) *
                       std::polar(1.0, -2 * std::numbers::pi * static_cast<double>(k * i % n) / static_cast<double>(n));
            EXPECT_NEAR(outRe[k], sum.real(), 2e-4 * std::sqrt(static_cast<double>(n))) << n << " " << k;
            EXPECT_NEAR(outIm[k], sum.imag(), 2e-4 * std::sqrt(static_cast<double>(n))) << n << " " << k;
        }
    }
    std::vector<float> three(3), alsoThree(3);
    EXPECT_THROW(TransformInPlace(three, alsoThree), std::invalid_argument);
}

TEST(Spectrogram, LevelsInDbfsAndColumnsInTime)
{
    const int rate = 8000;
    const std::size_t n = 1024; // 7,8125 Hz a bin
    // Silence for a second, then 0,5 of full scale at 1 000 Hz (bin 128) and 0,1 of a constant.
    std::vector<float> x(2 * rate, 0.0f);
    for (std::size_t i = rate; i < x.size(); ++i)
        x[i] = static_cast<float>(0.5 * std::cos(2 * std::numbers::pi * 1000 * static_cast<double>(i) / rate) + 0.1);
    for (const auto& weights : {Hann(n), std::vector<float>(n, 1.0f)}) {
        const Spectrogram s = ComputeSpectrogram(x, rate, weights, 0.5);
        EXPECT_EQ(s.hop, 512u);
        EXPECT_EQ(s.bins, 513u);
        EXPECT_DOUBLE_EQ(s.binWidth, 7.8125);
        EXPECT_EQ(s.columns, (x.size() - n) / 512 + 1);
        // Column 20 starts at 10 240: wholly in the tone.
        EXPECT_NEAR(s.At(20, 128), 20 * std::log10(0.5), 0.01);
        EXPECT_NEAR(s.At(20, 0), 20 * std::log10(0.1), 0.01);
        // Column 5 ends at 3 584: wholly in the silence.
        EXPECT_EQ(s.At(5, 128), SpectrogramFloorDb);
    }
}

TEST(Spectrogram, ShortSoundAndBadSettings)
{
    const std::vector<float> x(100, 0.25f);
    const Spectrogram s = ComputeSpectrogram(x, 44100, Hann(256), 0.75);
    EXPECT_EQ(s.columns, 1u);
    EXPECT_EQ(s.decibels.size(), 129u);
    // A long sound held to 100 columns: its stretches spread evenly from start to end.
    const std::vector<float> minute(60 * 8000, 0.1f);
    const Spectrogram few = ComputeSpectrogram(minute, 8000, Hann(1024), 0.75, 100);
    EXPECT_LE(few.columns, 100u);
    EXPECT_GE(few.columns, 99u);
    EXPECT_GE((few.columns - 1) * few.hop + 1024, minute.size() - few.hop);
    EXPECT_THROW(ComputeSpectrogram(x, 44100, Hann(300), 0.5), std::invalid_argument);
    EXPECT_THROW(ComputeSpectrogram(x, 44100, Hann(128), 0.5), std::invalid_argument);
    EXPECT_THROW(ComputeSpectrogram(x, 44100, Hann(256), 0.99), std::invalid_argument);
}

} // namespace
} // namespace distorsia
