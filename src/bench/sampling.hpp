#pragma once
// The sampling simulation: the test signal sampled at the rate P16 and looked at on the grid of
// the rate P17, either held until the next sample (a staircase) or joined by straight lines.
#include "bench/param_set.hpp"
#include "bench/trace.hpp"

namespace distorsia {

// The two forms of "Courbe", by the index of the selected item.
enum class SamplingForm { Staircase = 0, Interpolated = 1 };

// Series3: P18 points at i/P17 seconds, each the test signal at the last sampling instant
// k/P16 not after it. Clears the trace first; a rate of 0 is then the division-by-zero error.
// series2 is the input signal that DrawInputSignal drew from the same values: its points are
// taken where they stand at the sampling instants, instead of evaluating the signal again.
void DrawStaircase(const Parameters& values, const Trace& series2, Trace& series3);

// Series3: P18 points at i/P17 seconds on the straight line between the samples at k/P16
// and (k + 1)/P16, with series2 as for the staircase.
void DrawInterpolated(const Parameters& values, const Trace& series2, Trace& series3);

// The same without an input trace: every sampling instant is evaluated (each once).
void DrawStaircase(const Parameters& values, Trace& series3);
void DrawInterpolated(const Parameters& values, Trace& series3);

} // namespace distorsia
