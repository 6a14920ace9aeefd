#pragma once
// The three producers of an apply: the response curve, the test signal and its distorted
// image, each clearing its trace and refilling it from the parameters.
#include "bench/param_set.hpp"
#include "bench/trace.hpp"

namespace distorsia {

// Points of the response curve: -P19 to +P19 in 200 steps.
inline constexpr int CurvePointCount = 201;

// Series1: 201 points (x, f(x)), x from -P19 to +P19.
void DrawResponseCurve(const Parameters& values, Trace& series1);

// Series2: P18 points (i/P16, test signal). The division by a rate of 0 is the
// division-by-zero error, after the trace has been cleared.
void DrawInputSignal(const Parameters& values, Trace& series2);

// Series3: P18 points (i/P16, f(g · Series2 point i)), from the stored input samples, g the
// drive values.InputGain (the product rounded to a double; at g = 1 the samples as stored).
void DrawOutputSignal(const Parameters& values, const Trace& series2, Trace& series3);

} // namespace distorsia
