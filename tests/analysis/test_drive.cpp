// Guards "Gain d'entrée", the drive in front of the curve: the curve fed the test signal instead
// of g times it, the drive applied twice (to the input shown and again to the curve) or to a
// resample that never goes through the curve, the predicted lines and the THD left at the
// undriven amplitudes while the measured spectrum moves, the input's reach on the response
// curve left at the undriven samples, and a gain that is not 10^(dB/20).
#include "analysis/spectrum_analysis.hpp"
#include "bench/drive.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace distorsia {
namespace {

using testing::ProgramRun;

// A double as a row would hold it, to the last bit, with the comma the runs read.
std::string RowText(double value)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

double Largest(const std::vector<double>& values)
{
    double largest = 0.0;
    for (double v : values)
        largest = std::max(largest, std::fabs(v));
    return largest;
}

TEST(Drive, GainIsTenToTheDecibelsOverTwenty)
{
    const struct {
        double decibels;
        double gain;
    } cases[] = {{0.0, 1.0}, {20.0, 10.0}, {-20.0, 0.1}, {6.020599913279624, 2.0}, {-6.020599913279624, 0.5}, {12.0, 3.981071705534972}};
    for (const auto& c : cases)
        EXPECT_NEAR(DriveGain(c.decibels), c.gain, 1e-15 * c.gain) << c.decibels << " dB";
    // Not near: exactly, so that the undriven bench multiplies by nothing at all.
    EXPECT_EQ(DriveGain(0.0), 1.0);
}

// The bench driven by g must be the bench whose tones are g times louder, through the curve, the
// spectrum, the reach on the response curve and the whole line analysis.
TEST(Drive, EqualsTheBenchWithTonesTimesTheGain)
{
    const double decibels[] = {-20.0, -7.5, 0.0, 3.0, 12.0, 20.0};
    for (const double dB : decibels) {
        SCOPED_TRACE(std::to_string(dB) + " dB");
        const double g = std::pow(10.0, dB / 20.0);
        // The default curve and tones, at a rate where whole-hertz lines fall on points.
        ProgramRun driven({{16, "65536"}});
        driven.bench.DriveDecibels = dB;
        driven.Apply();
        ProgramRun louder({{16, "65536"}, {10, RowText(g * 0.8)}, {11, RowText(g * 0.8)}});
        louder.Apply();

        // The input shown stays the test signal: the drive is in front of the curve only.
        ProgramRun plain({{16, "65536"}});
        plain.Apply();
        EXPECT_EQ(driven.bench.Series2.YValues(), plain.bench.Series2.YValues());

        const std::vector<double>& y = driven.bench.Series3.YValues();
        const std::vector<double>& reference = louder.bench.Series3.YValues();
        ASSERT_EQ(y.size(), reference.size());
        const double scale = Largest(reference);
        double worst = 0.0;
        for (std::size_t i = 0; i < y.size(); ++i)
            worst = std::max(worst, std::fabs(y[i] - reference[i]));
        EXPECT_LE(worst, 1e-12 * scale);

        const std::vector<double>& s = driven.bench.Series4.YValues();
        const std::vector<double>& sReference = louder.bench.Series4.YValues();
        ASSERT_EQ(s.size(), sReference.size());
        double spectrumWorst = 0.0;
        for (std::size_t i = 0; i < s.size(); ++i)
            spectrumWorst = std::max(spectrumWorst, std::fabs(s[i] - sReference[i]));
        EXPECT_LE(spectrumWorst, 1e-12 * scale);

        ASSERT_TRUE(driven.bench.Reach && louder.bench.Reach);
        EXPECT_NEAR(driven.bench.Reach->lowest, louder.bench.Reach->lowest, 1e-14 * g);
        EXPECT_NEAR(driven.bench.Reach->highest, louder.bench.Reach->highest, 1e-14 * g);
        EXPECT_EQ(driven.bench.Reach->gain, g);

        const SpectrumAnalysis a = AnalyseSpectrum(driven.Values(), true, SamplingForm::Staircase, driven.bench.Series4);
        const SpectrumAnalysis b = AnalyseSpectrum(louder.Values(), true, SamplingForm::Staircase, louder.bench.Series4);
        ASSERT_EQ(a.prediction.lines.size(), b.prediction.lines.size());
        for (std::size_t i = 0; i < a.prediction.lines.size(); ++i) {
            const SpectralLine& line = a.prediction.lines[i];
            EXPECT_EQ(line.frequency, b.prediction.lines[i].frequency);
            EXPECT_EQ(line.Name(), b.prediction.lines[i].Name());
            EXPECT_NEAR(std::abs(line.amplitude - b.prediction.lines[i].amplitude), 0.0, 1e-12 * scale) << line.Name();
            // And the measured spectrum agrees with the driven prediction.
            ASSERT_TRUE(a.measures[i].amplitude) << line.Name();
            EXPECT_NEAR(*a.measures[i].amplitude, std::abs(line.amplitude), 1e-9 * scale) << line.Name();
        }
        ASSERT_TRUE(a.distortion.predicted.mixedProducts.percent && b.distortion.predicted.mixedProducts.percent);
        EXPECT_NEAR(*a.distortion.predicted.mixedProducts.percent, *b.distortion.predicted.mixedProducts.percent, 1e-9);
    }
}

// y = x + x² of one tone A driven by g: the fundamental g·A and the second harmonic (g·A)²/2, so
// THD_F = g·A/2, worked out by hand.
TEST(Drive, MovesTheThdOfASquareLawAsWorkedByHand)
{
    const struct {
        double decibels;
        double thdPercent; // 100·g·0.8/2
    } cases[] = {{0.0, 40.0}, {-20.0, 4.0}, {6.020599913279624, 80.0}, {20.0, 400.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.decibels) + " dB");
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}, {2, "1"}}, {{16, "65536"}}), {9});
        run.bench.DriveDecibels = c.decibels;
        const SpectrumAnalysis analysis = AnalyseSpectrum(run.Values(), true, SamplingForm::Staircase, run.Apply());
        ASSERT_TRUE(analysis.distortion.predicted.thdFundamental.percent);
        ASSERT_TRUE(analysis.distortion.measured.thdFundamental.percent);
        EXPECT_NEAR(*analysis.distortion.predicted.thdFundamental.percent, c.thdPercent, 1e-9 * c.thdPercent);
        EXPECT_NEAR(*analysis.distortion.measured.thdFundamental.percent, c.thdPercent, 1e-6 * c.thdPercent);
    }
}

// A resample samples the test signal itself: no curve, so no drive.
TEST(Drive, LeavesTheResampleAlone)
{
    for (const SamplingForm form : {SamplingForm::Staircase, SamplingForm::Interpolated}) {
        ProgramRun driven({{16, "8000"}});
        driven.bench.DriveDecibels = 12.0;
        driven.Resample(form);
        ProgramRun plain({{16, "8000"}});
        plain.Resample(form);
        EXPECT_EQ(driven.bench.Series3.YValues(), plain.bench.Series3.YValues());
        const SpectrumAnalysis a = AnalyseSpectrum(driven.Values(), false, form, driven.bench.Series4);
        const SpectrumAnalysis b = AnalyseSpectrum(plain.Values(), false, form, plain.bench.Series4);
        ASSERT_EQ(a.prediction.lines.size(), b.prediction.lines.size());
        for (std::size_t i = 0; i < a.prediction.lines.size(); ++i)
            EXPECT_EQ(a.prediction.lines[i].amplitude, b.prediction.lines[i].amplitude);
    }
}

} // namespace
} // namespace distorsia
