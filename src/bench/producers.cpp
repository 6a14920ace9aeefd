/*
 * Fills Series1, Series2 and Series3 from the parameters, each producer clearing its trace first.
 * The response curve is evaluated point by point. The test signal and its distorted image go
 * through FillTraceInParallel with two functions: an exact evaluation of point i, and a block
 * estimate. The estimate leaves NaN where it cannot decide, and the exact evaluation handles those
 * points.
 */
#include "bench/producers.hpp"

#include "bench/parallel_fill.hpp"
#include "bench/signal_formulas.hpp"
#include "core/arithmetic.hpp"
#include "core/errors.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace distorsia {

void DrawResponseCurve(const Parameters& values, Trace& series1)
{
    const double halfRange = values.ParamValues[row::CurveHalfRange];
    series1.Clear();
    // h = halfRange / 100, so with i from 0 to 200 x runs from -halfRange to +halfRange: halfRange
    // 5 gives h 0.05, and x = 200 · 0.05 - 5 = 5.
    const double h = StoreDouble(static_cast<long double>(halfRange) / 100.0L);
    for (int i = 0; i < CurvePointCount; ++i) {
        const double x = StoreDouble(static_cast<long double>(i) * h - halfRange);
        series1.Add(x, Polynomial(values, x), {}, clRed);
    }
}

void DrawInputSignal(const Parameters& values, Trace& series2)
{
    series2.Clear();
    // Divide raises the division-by-zero error for a rate of 0, after Series2 has already been
    // cleared.
    const double dt = StoreDouble(Divide(1.0L, values.ParamValues[row::SamplingRate]));
    const TestSignalEvaluator signal(values);

    // The exact path and the block path both compute the instant with this one function, so a
    // point has the same x whichever path filled it.
    const auto instant = [dt](std::size_t i) { return StoreDouble(static_cast<long double>(i) * dt); };
    FillTraceInParallel(
        series2, static_cast<std::size_t>(values.PointCount()), clRed,
        [&](std::size_t i) {
            const double t = instant(i);
            return TracePoint{t, signal(t)};
        },
        [&](std::size_t begin, std::size_t end, TracePoint* points) {
            double times[EstimateBlockSize] = {};
            double signalValues[EstimateBlockSize];
            // The local arrays hold EstimateBlockSize values, so a longer range is cut to that
            // length.
            const std::size_t n = std::min(end - begin, EstimateBlockSize);
            for (std::size_t i = 0; i < n; ++i)
                times[i] = instant(begin + i);
            signal.Estimate(times, signalValues, n);
            for (std::size_t i = 0; i < n; ++i)
                points[i] = {times[i], signalValues[i]};
        });
}

void DrawOutputSignal(const Parameters& values, const Trace& series2, Trace& series3)
{
    series3.Clear();
    const double dt = StoreDouble(Divide(1.0L, values.ParamValues[row::SamplingRate]));
    // Put in order once, before the workers read it.
    const std::vector<double>& stored = series2.YValues();
    // The drive multiplies each sample once, here; without one the stored samples are read as
    // they are, so the undriven image is the one it always was.
    std::vector<double> driven;
    if (values.InputGain != 1.0) {
        driven.resize(stored.size());
        for (std::size_t i = 0; i < stored.size(); ++i)
            driven[i] = values.InputGain * stored[i];
    }
    // Both paths read this one vector, so driven and undriven samples are evaluated the same way.
    const std::vector<double>& input = values.InputGain != 1.0 ? driven : stored;
    const auto instant = [dt](std::size_t i) { return StoreDouble(static_cast<long double>(i) * dt); };
    FillTraceInParallel(
        series3, static_cast<std::size_t>(values.PointCount()), clGreen,
        [&](std::size_t i) {
            if (i >= input.size())
                throw ListIndexError(static_cast<long long>(i));
            return TracePoint{instant(i), Polynomial(values, input[i])};
        },
        [&](std::size_t begin, std::size_t end, TracePoint* points) {
            // Points past the input are left to the evaluation, which reports them.
            const std::size_t n = std::min({end - begin, EstimateBlockSize, input.size() - std::min(input.size(), begin)});
            double outputs[EstimateBlockSize] = {};
            EstimatePolynomial(values, input.data() + begin, outputs, n);
            for (std::size_t i = 0; i < n; ++i)
                points[i] = {instant(begin + i), outputs[i]};
            for (std::size_t i = n; i < end - begin; ++i)
                points[i].y = std::numeric_limits<double>::quiet_NaN();
        });
}

} // namespace distorsia
