#pragma once
// The lines of a resample: each tone sampled at P16 has images at |f + m·P16| for every whole m,
// weighted by the hold (staircase) or by the straight lines (interpolated form), and the N points
// of the request looked at on the grid of P17 fold them into [0, P17/2].
#include "analysis/bench_input.hpp"
#include "analysis/spectral_line.hpp"
#include "bench/sampling.hpp"

namespace distorsia {

// The images of at least -100 dB relative to the largest line. Images that the grid of P17 puts
// on one frequency (all m of one class modulo q = P17/gcd(P16, P17)) are summed in closed form,
// never by truncating their series; beyond 4,096 classes, those below the floor are not worked
// out. The staircase takes in, point by point, the holds that the rounded periods make one
// sample late: on a tone's own lines and, as a share named "f2 (paliers en retard)", on the
// lines of a tone that lies elsewhere among the multiples of gcd(P16, P17). What they spread
// between the lines makes no line. Rates below 1 Hz are refused with the analysis error.
LinePrediction PredictResampleLines(const BenchInput& input, SamplingForm form);

} // namespace distorsia
