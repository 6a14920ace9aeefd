#pragma once
// What the drawn spectrum gives at each predicted line. The N samples enter the transform
// without a window, so a line between two points spreads over its neighbours (the rectangular
// window's kernel); its amplitude is then estimated from the energy of the two points on each
// side, divided by the share of a lone cosine's energy that the window puts there (its two
// halves added with the predicted phase, which matters near 0 Hz and half the rate). The
// method text says how, and names a line that shares those points or a stronger one whose
// leakage weighs on them.
#include "analysis/spectral_line.hpp"
#include "bench/trace.hpp"

#include <optional>
#include <string>
#include <vector>

namespace distorsia {

struct LineMeasure {
    std::optional<double> amplitude; // chart units; absent when the spectrum does not reach the line
    std::string method;              // French: how it was read or estimated, or why it is absent
};

// One measure per line, in the same order. `spectrum` holds the drawn points, point i at
// i·step Hz (Series4: N/2 points for N samples, step = rate/N, so N is twice the points); a
// spectrum without points or a step that is not positive is refused with the analysis error.
std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const std::vector<double>& spectrum,
                                      double step);

// The same on the spectrum trace itself, its step read from its second point.
std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const Trace& series4);

} // namespace distorsia
