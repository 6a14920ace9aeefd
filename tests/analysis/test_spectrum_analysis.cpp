// Guards the analysis that follows each request: the apply's lines taken where a resample's are
// due (or the other way round), the other form of "Courbe" analysed, the spectrum measured at
// the step of the wrong rate, or measures that do not line up with the lines.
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

} // namespace
} // namespace distorsia
