#include "bench/sampling.hpp"

#include "bench/parallel_fill.hpp"
#include "bench/sampled_input.hpp"
#include "bench/sampling_grid.hpp"
#include "bench/signal_formulas.hpp"
#include "core/arithmetic.hpp"

#include <cstdint>
#include <limits>
#include <optional>

namespace distorsia {
namespace {

// A sample taken from the input trace where it holds that instant, evaluated otherwise (the
// evaluation raises the error where the instant has one, as it always has).
double SampleAt(const SampledInput& input, const TestSignalEvaluator& signal, std::int64_t k, double t)
{
    const std::optional<double> known = input.At(k, t);
    return known ? *known : signal(t);
}

} // namespace

void DrawStaircase(const Parameters& values, const Trace& series2, Trace& series3)
{
    series3.Clear();
    const SamplingGrid grid(values);
    const TestSignalEvaluator signal(values);
    const SampledInput input(series2);
    FillTraceInParallel(series3, static_cast<std::size_t>(values.PointCount()), clRed, [&](std::size_t i) {
        const GridPoint p = grid.At(i);
        return TracePoint{p.t, SampleAt(input, signal, p.k, p.t0)};
    });
}

void DrawInterpolated(const Parameters& values, const Trace& series2, Trace& series3)
{
    series3.Clear();
    const SamplingGrid grid(values);
    const TestSignalEvaluator signal(values);
    const SampledInput input(series2);
    const bool neverFails = signal.NeverFails();
    const double te = grid.Te();
    FillTraceInParallel(series3, static_cast<std::size_t>(values.PointCount()), clRed, [&](std::size_t i) {
        const GridPoint p = grid.At(i);
        const double t1 = StoreDouble(static_cast<long double>(p.t0) + te);
        const double y0 = SampleAt(input, signal, p.k, p.t0);
        // A plain division: Te is a finite double that is not 0 (the grid checked it) and t - t0
        // a finite one, so the quotient stays far within the extended range and the checks of
        // Divide could never fire; nothing here can fail, so it may come before y1.
        const long double weight = (static_cast<long double>(p.t) - p.t0) / te;
        // A point that stands on its sampling instant (weight 0) is that sample whatever y1
        // is, unless y0 is a zero whose sign y1 decides, or y1 could raise an error.
        const bool onTheSample = weight == 0.0L && y0 != 0.0 && neverFails;
        // The input trace never reaches k = 2^63 - 1, where k + 1 would wrap.
        const std::int64_t next = p.k < std::numeric_limits<std::int64_t>::max() ? p.k + 1 : -1;
        const double y1 = onTheSample ? y0 : SampleAt(input, signal, next, t1);
        // (y1 - y0) * ((t - t0) / Te) + y0, in this order.
        return TracePoint{p.t, StoreDouble((static_cast<long double>(y1) - y0) * weight + y0)};
    });
}

void DrawStaircase(const Parameters& values, Trace& series3)
{
    DrawStaircase(values, Trace{}, series3);
}

void DrawInterpolated(const Parameters& values, Trace& series3)
{
    DrawInterpolated(values, Trace{}, series3);
}

} // namespace distorsia
