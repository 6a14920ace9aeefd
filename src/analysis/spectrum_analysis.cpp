#include "analysis/spectrum_analysis.hpp"

#include "analysis/apply_lines.hpp"
#include "analysis/bench_input.hpp"
#include "analysis/resample_lines.hpp"

namespace distorsia {

SpectrumAnalysis AnalyseSpectrum(const Parameters& values, bool fromApply, SamplingForm form, const Trace& series4,
                                 AnalysisWindow window, AntiAliasFilter filter)
{
    // Only the apply goes through the curve, and so through the drive in front of it.
    const BenchInput read = BenchInputFrom(values);
    const BenchInput input = fromApply ? DrivenInput(read, values.InputGain) : read;
    SpectrumAnalysis analysis;
    analysis.prediction = fromApply ? PredictApplyLines(input, filter) : PredictResampleLines(input, form);
    analysis.measures = MeasureLines(analysis.prediction.lines, series4, window);
    analysis.window = window;
    analysis.distortion = ComputeDistortion(input, analysis.prediction, analysis.measures);
    return analysis;
}

} // namespace distorsia
