#include "bench/sampling.hpp"

#include "bench/parallel_fill.hpp"
#include "bench/producers.hpp"
#include "bench/sampling_grid.hpp"
#include "bench/signal_formulas.hpp"
#include "core/arithmetic.hpp"

namespace distorsia {

void DrawStaircase(const Parameters& values, Trace& series3)
{
    series3.Clear();
    const SamplingGrid grid(values);
    const TestSignalEvaluator signal(values);
    FillTraceInParallel(series3, SignalPointCount, clRed, [&](std::size_t i) {
        const GridPoint p = grid.At(i);
        return TracePoint{p.t, signal(p.t0)};
    });
}

void DrawInterpolated(const Parameters& values, Trace& series3)
{
    series3.Clear();
    const SamplingGrid grid(values);
    const TestSignalEvaluator signal(values);
    const double te = grid.Te();
    FillTraceInParallel(series3, SignalPointCount, clRed, [&](std::size_t i) {
        const GridPoint p = grid.At(i);
        const double t1 = StoreDouble(static_cast<long double>(p.t0) + te);
        const double y0 = signal(p.t0);
        const double y1 = signal(t1);
        // (y1 - y0) * ((t - t0) / Te) + y0, in this order.
        const long double weight = Divide(static_cast<long double>(p.t) - p.t0, te);
        return TracePoint{p.t, StoreDouble((static_cast<long double>(y1) - y0) * weight + y0)};
    });
}

} // namespace distorsia
