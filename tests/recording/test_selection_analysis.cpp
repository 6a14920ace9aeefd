// Guards what is shown of a selection of real sound: the spectrum read at the wrong scale or
// from outside the selection, the harmonics of the wrong fundamental, and THD_F and THD_R
// swapped or computed over the wrong harmonics (values worked out by hand below).
#include "recording/selection_analysis.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace distorsia {
namespace {

std::vector<float> Note(double f0, const std::vector<double>& amplitudes, int rate, std::size_t count)
{
    std::vector<float> x(count);
    for (std::size_t i = 0; i < count; ++i) {
        double v = 0;
        for (std::size_t h = 0; h < amplitudes.size(); ++h)
            v += amplitudes[h] * std::cos(2 * std::numbers::pi * f0 * static_cast<double>(h + 1) * static_cast<double>(i) / rate);
        x[i] = static_cast<float>(v);
    }
    return x;
}

TEST(SelectionAnalysis, HarmonicsAndTheirDistortion)
{
    // 441 Hz, h2 = 0,03 and h3 = 0,04 of a 0,5 fundamental: √(0,03² + 0,04²) = 0,05, so
    // THD_F = 10 % and THD_R = 0,05 / √(0,5² + 0,05²) = 9,950 %.
    const std::vector<float> x = Note(441, {0.5, 0.03, 0.04}, 44100, 44100);
    const HarmonicReport report = AnalyseHarmonics(x, 0, x.size(), 44100);
    ASSERT_TRUE(report.fundamental.frequency) << report.fundamental.text;
    EXPECT_NEAR(*report.fundamental.frequency, 441, 0.05);
    ASSERT_EQ(report.harmonics.size(), 10u);
    EXPECT_NEAR(report.harmonics[0].amplitude, 0.5, 1e-3);
    EXPECT_NEAR(report.harmonics[2].amplitude, 0.04, 1e-3);
    EXPECT_NEAR(report.harmonics[9].amplitude, 0.0, 1e-3);
    ASSERT_TRUE(report.thdF);
    EXPECT_NEAR(*report.thdF, 10.0, 0.1);
    EXPECT_NEAR(*report.thdR, 9.950, 0.1);
    EXPECT_EQ(HarmonicReportText(report).rfind("THD_F 10", 0), 0u) << HarmonicReportText(report);
}

TEST(SelectionAnalysis, OnlyTheSelectionIsRead)
{
    // Silence, then a tone: a selection in the silence has no fundamental, one in the tone has.
    std::vector<float> x(20000, 0.0f);
    const std::vector<float> tone = Note(1000, {0.5}, 8000, 10000);
    std::copy(tone.begin(), tone.end(), x.begin() + 10000);
    EXPECT_FALSE(AnalyseHarmonics(x, 0, 9000, 8000).fundamental.frequency);
    EXPECT_TRUE(AnalyseHarmonics(x, 11000, 8000, 8000).fundamental.frequency);

    const SoundSpectrum spectrum = SelectionSpectrum(x, 10000, 8192, 8000);
    ASSERT_EQ(spectrum.amplitudes.size(), 4097u);
    EXPECT_DOUBLE_EQ(spectrum.binWidth, 8000.0 / 8192);
    // 1 000 Hz is bin 1 024: its amplitude, whole.
    EXPECT_NEAR(spectrum.amplitudes[1024], 0.5, 2e-3);
    EXPECT_LT(spectrum.amplitudes[1200], 1e-4);
    // A selection past the end reads what there is.
    EXPECT_EQ(SelectionSpectrum(x, 30000, 100, 8000).amplitudes.size(), 513u);
}

} // namespace
} // namespace distorsia
