#pragma once
// The line analysis that follows every apply and resample: the lines predicted from the
// parameters as last read, what the drawn spectrum gives at each, and the distortion figures.
#include "analysis/distortion.hpp"
#include "analysis/line_measure.hpp"
#include "analysis/spectral_line.hpp"
#include "bench/anti_alias_filter.hpp"
#include "bench/param_set.hpp"
#include "bench/sampling.hpp"
#include "bench/trace.hpp"

#include <vector>

namespace distorsia {

struct SpectrumAnalysis {
    LinePrediction prediction;
    std::vector<LineMeasure> measures; // one per predicted line, in the same order
    DistortionReport distortion;
    AnalysisWindow window = AnalysisWindow::Rectangular; // the spectrum's, that the measures read through
};

// After an apply (fromApply) or a resample in `form`, with the spectrum it drew into series4
// through `window`.
// An apply's lines go through `filter` as its samples did.
SpectrumAnalysis AnalyseSpectrum(const Parameters& values, bool fromApply, SamplingForm form, const Trace& series4,
                                 AnalysisWindow window = AnalysisWindow::Rectangular,
                                 AntiAliasFilter filter = AntiAliasFilter::None);

} // namespace distorsia
