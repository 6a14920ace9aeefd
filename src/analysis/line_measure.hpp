#pragma once
// What the drawn spectrum gives at each predicted line. The N samples enter the transform through
// the analysis window (transform/analysis_window.hpp; rectangular unless chosen otherwise), so a
// line between two points spreads over its neighbours as the window's kernel says; its amplitude
// is then estimated from the energy of the points on each side, divided by the share of a lone
// cosine's energy that the window puts there (its two halves added with the predicted phase,
// which matters near 0 Hz and half the rate). The method text says how, and names a line that
// shares those points or a stronger one whose leakage weighs on them. Beside it stands what the
// chart's cursor reads on the line's peak, and the stronger line whose leakage dominates the
// measure, if any.
#include "analysis/spectral_line.hpp"
#include "bench/trace.hpp"
#include "transform/analysis_window.hpp"

#include <optional>
#include <string>
#include <vector>

namespace distorsia {

struct LineMeasure {
    std::optional<double> amplitude; // chart units; absent when the spectrum does not reach the line
    std::string method;              // French: how it was read or estimated, or why it is absent
    // Chart units: what the cursor reads on the line's peak, the point the line falls on or the
    // higher of the two it falls between; absent when the spectrum does not reach the line.
    std::optional<double> cursor;
    // Hz: the stronger line whose leakage, as the window spreads it from where the prediction
    // puts it, brings at least half this line's own amplitude onto the points of its measure
    // (the measure can then be 3.5 dB high or 6 dB low, or worse); absent when none does.
    std::optional<double> dominatedBy;
};

// Leakage that brings this fraction of a line's own amplitude onto its points dominates its measure.
inline constexpr double DominantLeak = 0.5;

// One measure per line, in the same order. `spectrum` holds the drawn points, point i at
// i·step Hz (Series4: N/2 points for N samples, step = rate/N, so N is twice the points),
// through `window`. A spectrum without points or a step that is not positive is refused with
// the analysis error.
std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const std::vector<double>& spectrum,
                                      double step, AnalysisWindow window = AnalysisWindow::Rectangular);

// The same on the spectrum trace itself, its step read from its second point.
std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const Trace& series4,
                                      AnalysisWindow window = AnalysisWindow::Rectangular);

} // namespace distorsia
