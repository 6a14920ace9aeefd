// Guards the analysis that follows each request: the apply's lines taken where a resample's are
// due (or the other way round), the other form of "Courbe" analysed, the spectrum measured at
// the step of the wrong rate, or measures that do not line up with the lines; and at another
// number of points than 65,536, a spectrum of the wrong length or step, scaled by the square
// root of the wrong count, or a line measured against the kernel of 65,536 points.
#include "analysis/line_names.hpp"
#include "analysis/spectrum_analysis.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace distorsia {
namespace {

using testing::ProgramRun;

TEST(SpectrumAnalysis, FollowsEachRequest)
{
    // At P17 = 65,536 Hz with P16 = 4,096 Hz, whole-hertz lines fall on points after either
    // request, and the three requests draw different spectra.
    const struct {
        const char* label;
        bool apply;
        SamplingForm form;
        SpectrumSource source;
        double rate;
    } cases[] = {
        {"apply", true, SamplingForm::Staircase, SpectrumSource::Apply, 4096},
        {"staircase", false, SamplingForm::Staircase, SpectrumSource::Resample, 65536},
        {"interpolated", false, SamplingForm::Interpolated, SpectrumSource::Resample, 65536},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramRun run({{16, "4096"}, {17, "65536"}});
        const Trace& spectrum = c.apply ? run.Apply() : run.Resample(c.form);
        const SpectrumAnalysis analysis = AnalyseSpectrum(run.Values(), c.apply, c.form, spectrum);
        EXPECT_EQ(analysis.prediction.source, c.source);
        EXPECT_EQ(analysis.prediction.rate, c.rate);
        ASSERT_EQ(analysis.measures.size(), analysis.prediction.lines.size());
        for (std::size_t i = 0; i < analysis.measures.size(); ++i) {
            const SpectralLine& line = analysis.prediction.lines[i];
            ASSERT_TRUE(analysis.measures[i].amplitude) << line.Name();
            EXPECT_NEAR(*analysis.measures[i].amplitude, std::abs(line.amplitude), 1e-6) << line.Name();
        }
        EXPECT_EQ(analysis.distortion.predicted.mixedProducts.percent.has_value(), c.apply);
    }
}

TEST(SpectrumAnalysis, ReadsATonesAmplitudeAtEveryNumberOfPoints)
{
    // f(x) = x and one tone on a whole point of the step rate/N: the spectrum holds N/2 points,
    // and the tone's amplitude stands on point f·N/rate, worked out by hand.
    const struct {
        const char* points;
        const char* rate;
        const char* frequency;
        const char* amplitude;
        std::size_t spectrumPoints;
        std::size_t point;
        double pointHertz;
        double amplitudeValue;
    } cases[] = {
        {"1024", "8192", "1000", "0,5", 512, 125, 1000, 0.5},              // step 8 Hz
        {"2048", "8192", "1000", "0,5", 1024, 250, 1000, 0.5},             // step 4 Hz, N not a square
        {"1048576", "65536", "440,25", "0,7", 524288, 7044, 440.25, 0.7}, // step 1/16 Hz
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        ProgramRun run(ProgramRun::Polynomial({{1, "1"}}, {{18, c.points}, {16, c.rate}, {8, c.frequency},
                                                           {10, c.amplitude}}),
                       {9});
        const Trace& spectrum = run.Apply();
        ASSERT_EQ(spectrum.Count(), c.spectrumPoints);
        EXPECT_EQ(spectrum.XValues()[c.point], c.pointHertz);
        EXPECT_NEAR(spectrum.YValues()[c.point], c.amplitudeValue, 1e-9);
        EXPECT_NEAR(spectrum.YValues()[c.point + 1], 0.0, 1e-9) << "nothing leaks beside a whole point";
        EXPECT_EQ(run.bench.Series3.Count(), 2 * c.spectrumPoints);

        const SpectrumAnalysis analysis = AnalyseSpectrum(run.Values(), true, SamplingForm::Staircase, spectrum);
        ASSERT_EQ(analysis.prediction.lines.size(), 1u);
        ASSERT_TRUE(analysis.measures[0].amplitude);
        EXPECT_NEAR(*analysis.measures[0].amplitude, c.amplitudeValue, 1e-9);
        EXPECT_NE(analysis.measures[0].method.find("au point " + GroupedNumberText(static_cast<double>(c.point))),
                  std::string::npos)
            << analysis.measures[0].method;
    }
}

TEST(SpectrumAnalysis, EstimatesALineBetweenPointsWithTheKernelOfItsCount)
{
    // At 1,024 points and 8,192 Hz, 1,003 Hz lies 3/8 of a point past point 125: the estimate
    // only gives the tone's amplitude back if the window's kernel is that of 1,024 points.
    ProgramRun run(ProgramRun::Polynomial({{1, "1"}}, {{18, "1024"}, {16, "8192"}, {8, "1003"}, {10, "0,5"}}), {9});
    const Trace& spectrum = run.Apply();
    const SpectrumAnalysis analysis = AnalyseSpectrum(run.Values(), true, SamplingForm::Staircase, spectrum);
    ASSERT_EQ(analysis.measures.size(), 1u);
    ASSERT_TRUE(analysis.measures[0].amplitude);
    EXPECT_NEAR(*analysis.measures[0].amplitude, 0.5, 1e-6);
}

} // namespace
} // namespace distorsia
