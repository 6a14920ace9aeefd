#pragma once
// The lines that an apply puts into the spectrum: y = a0 + a1·x + ... + a6·x^6 of the sum of the
// tones, expanded exactly into cosines at |n1·f1 + ... + n4·f4| with |n1| + ... + |n4| <= 6, and
// folded at the sampling rate P16 as the 65,536 samples see them.
#include "analysis/bench_input.hpp"
#include "analysis/line_gathering.hpp"
#include "bench/anti_alias_filter.hpp"
#include "analysis/spectral_line.hpp"

namespace distorsia {

// Every line that does not cancel out, with its exact complex amplitude in the chart's units
// and all the combinations that meet on it. A sampling rate below 1 Hz or a tone of more than
// 2^32 times the rate is refused with the analysis error.
// Through an anti-aliasing `filter`, each cosine is weighed by the filter's response at its own
// frequency before it is folded: a line the filter removes is gone with its names.
LinePrediction PredictApplyLines(const BenchInput& input, AntiAliasFilter filter = AntiAliasFilter::None);

// The cosines of the distorted signal before sampling: every term of the expansion, in both
// halves, at its own frequency, unfolded. Checked as PredictApplyLines checks its input.
std::vector<LineComponent> ApplyComponents(const BenchInput& input);

} // namespace distorsia
