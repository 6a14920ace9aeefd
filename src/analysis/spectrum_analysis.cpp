#include "analysis/spectrum_analysis.hpp"

#include "analysis/apply_lines.hpp"
#include "analysis/bench_input.hpp"
#include "analysis/resample_lines.hpp"

namespace distorsia {

SpectrumAnalysis AnalyseSpectrum(const Parameters& values, bool fromApply, SamplingForm form, const Trace& series4,
                                 AnalysisWindow window)
{
    const BenchInput input = BenchInputFrom(values);
    SpectrumAnalysis analysis;
    analysis.prediction = fromApply ? PredictApplyLines(input) : PredictResampleLines(input, form);
    analysis.measures = MeasureLines(analysis.prediction.lines, series4, window);
    analysis.window = window;
    analysis.distortion = ComputeDistortion(input, analysis.prediction, analysis.measures);
    return analysis;
}

} // namespace distorsia
