#pragma once
// The lines that an apply puts into the spectrum: y = a0 + a1·x + ... + a6·x^6 of the sum of the
// tones, expanded exactly into cosines at |n1·f1 + ... + n4·f4| with |n1| + ... + |n4| <= 6, and
// folded at the sampling rate P16 as the 65,536 samples see them.
#include "analysis/bench_input.hpp"
#include "analysis/spectral_line.hpp"

namespace distorsia {

// Every line that does not cancel out, with its exact complex amplitude in the chart's units
// and all the combinations that meet on it. A sampling rate below 1 Hz or a tone of more than
// 2^32 times the rate is refused with the analysis error.
LinePrediction PredictApplyLines(const BenchInput& input);

} // namespace distorsia
