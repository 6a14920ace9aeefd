#pragma once
// Where the test signal of the last apply goes along the response curve's axis. The curve
// (Series1) is drawn from -x max to +x max only, but the distorted signal applies the
// polynomial to every input sample as it is, clipped nowhere: where the input goes beyond
// ±x max the output follows the polynomial's continuation, which is drawn here.
#include "bench/param_set.hpp"
#include "bench/trace.hpp"

#include <optional>

namespace distorsia {

struct InputReach {
    double lowest = 0.0;    // V, the input's smallest sample
    double highest = 0.0;   // V, its largest sample
    double curveEdge = 0.0; // V, |x max|: the curve spans [-curveEdge, curveEdge]
    double gain = 1.0;      // the drive the samples were multiplied by (lowest and highest include it)

    bool BelowCurve() const { return lowest < -curveEdge; }
    bool AboveCurve() const { return highest > curveEdge; }
};

// The smallest and largest samples of `series2` that are numbers, each times the drive `gain`
// (> 0) as the curve receives it, against the curve drawn for x max = `curveHalfRange` (a
// negative x max draws the same curve as its opposite). Nothing when no sample is a number or
// x max is not a finite number.
std::optional<InputReach> FindInputReach(const Trace& series2, double curveHalfRange, double gain = 1.0);

// Points in each part of the continuation.
inline constexpr int ContinuationPointCount = 101;

// The polynomial (the very evaluation the distorted signal uses) over [lowest, -edge] where the
// input goes below the curve and over [edge, highest] where it goes above, each part in
// ContinuationPointCount evenly spread points whose ends stand exactly on the input's extreme
// and on the curve's end, so that the continuation meets the curve. When both parts are there,
// one point at x = 0 with a NaN value parts them. A point whose evaluation overflows is NaN:
// this never throws. Empty when the input stays within the curve.
void DrawCurveContinuation(const Parameters& values, const InputReach& reach, Trace& continuation);

} // namespace distorsia
