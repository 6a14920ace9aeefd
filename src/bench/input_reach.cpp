/*
 * Finds how far the last test signal, times the drive, reaches beyond the curve's ±x max, then
 * draws the polynomial over those stretches as a faint trace that meets the curve's ends.
 * FindInputReach gives the reach that DrawCurveContinuation reads.
 */
#include "bench/input_reach.hpp"

#include "bench/signal_formulas.hpp"
#include "core/errors.hpp"

#include <cmath>
#include <limits>

namespace distorsia {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr TColor ContinuationColour = clRed; // the curve's own colour; the chart draws it faintly

// Polynomial throws DistorsiaError when an evaluation overflows; that point becomes NaN so the
// drawing goes on.
double PolynomialOrNaN(const Parameters& values, double x)
{
    try {
        return Polynomial(values, x);
    } catch (const DistorsiaError&) {
        return NaN;
    }
}

// `from` to `to` in ascending order, both ends exact.
void AddPart(const Parameters& values, double from, double to, Trace& continuation)
{
    // 101 points make 100 steps: from −3 to −1,6 each step is 0,014. The last x is set to `to`
    // itself because from + 100·step may miss it by rounding.
    const double step = (to - from) / (ContinuationPointCount - 1);
    for (int i = 0; i < ContinuationPointCount; ++i) {
        const double x = i == ContinuationPointCount - 1 ? to : from + i * step;
        continuation.Add(x, PolynomialOrNaN(values, x), {}, ContinuationColour);
    }
}

} // namespace

std::optional<InputReach> FindInputReach(const Trace& series2, double curveHalfRange, double gain)
{
    if (!std::isfinite(curveHalfRange))
        return std::nullopt;
    std::optional<InputReach> reach;
    for (double sample : series2.YValues()) {
        // The very product the distorted signal evaluates the polynomial at.
        const double y = gain == 1.0 ? sample : gain * sample;
        if (std::isnan(y))
            continue;
        // The first number seeds both ends, so an empty or all-NaN trace gives nothing; afterwards
        // lowest ≤ highest holds, so the else-if misses no sample.
        if (!reach)
            reach = InputReach{y, y, std::fabs(curveHalfRange), gain};
        else if (y < reach->lowest)
            reach->lowest = y;
        else if (y > reach->highest)
            reach->highest = y;
    }
    return reach;
}

void DrawCurveContinuation(const Parameters& values, const InputReach& reach, Trace& continuation)
{
    continuation.Clear();
    if (reach.BelowCurve())
        AddPart(values, reach.lowest, -reach.curveEdge, continuation);
    // Without this point the chart would join −edge to +edge straight across the curve.
    if (reach.BelowCurve() && reach.AboveCurve())
        continuation.Add(0.0, NaN, {}, ContinuationColour);
    if (reach.AboveCurve())
        AddPart(values, reach.curveEdge, reach.highest, continuation);
}

} // namespace distorsia
