#include "bench/producers.hpp"

#include "bench/parallel_fill.hpp"
#include "bench/signal_formulas.hpp"
#include "core/arithmetic.hpp"
#include "core/errors.hpp"

#include <vector>

namespace distorsia {

void DrawResponseCurve(const Parameters& values, Trace& series1)
{
    const double halfRange = values.ParamValues[row::CurveHalfRange];
    series1.Clear();
    const double h = StoreDouble(static_cast<long double>(halfRange) / 100.0L);
    for (int i = 0; i < CurvePointCount; ++i) {
        const double x = StoreDouble(static_cast<long double>(i) * h - halfRange);
        series1.Add(x, Polynomial(values, x), {}, clRed);
    }
}

void DrawInputSignal(const Parameters& values, Trace& series2)
{
    series2.Clear();
    const double dt = StoreDouble(Divide(1.0L, values.ParamValues[row::SamplingRate]));
    const TestSignalEvaluator signal(values);

    FillTraceInParallel(series2, SignalPointCount, clRed, [&](std::size_t i) {
        const double t = StoreDouble(static_cast<long double>(i) * dt);
        return TracePoint{t, signal(t)};
    });
}

void DrawOutputSignal(const Parameters& values, const Trace& series2, Trace& series3)
{
    series3.Clear();
    const double dt = StoreDouble(Divide(1.0L, values.ParamValues[row::SamplingRate]));
    // Put in order once, before the workers read it.
    const std::vector<double>& input = series2.YValues();
    FillTraceInParallel(series3, SignalPointCount, clGreen, [&](std::size_t i) {
        if (i >= input.size())
            throw ListIndexError(static_cast<long long>(i));
        return TracePoint{StoreDouble(static_cast<long double>(i) * dt), Polynomial(values, input[i])};
    });
}

} // namespace distorsia
