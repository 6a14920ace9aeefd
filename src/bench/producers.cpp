#include "bench/producers.hpp"

#include "bench/signal_formulas.hpp"
#include "core/arithmetic.hpp"
#include "core/parallel_chunks.hpp"

#include <exception>
#include <mutex>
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

    // Samples are independent: both cores compute them, then the trace is filled in order.
    // A sample that fails stops its chunk; the points before the first failure are added,
    // as if the samples had been computed one after the other.
    struct Failure {
        std::size_t index = SignalPointCount;
        std::exception_ptr error;
    };
    // Kept between requests; bound to a plain reference so that the workers see this
    // thread's buffer.
    thread_local std::vector<double> buffer;
    std::vector<double>& samples = buffer;
    samples.resize(SignalPointCount);
    std::vector<Failure> failures;
    std::mutex failuresLock;
    RunInChunks(SignalPointCount, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            try {
                samples[i] = signal(StoreDouble(static_cast<long double>(i) * dt));
            } catch (...) {
                const std::lock_guard lock(failuresLock);
                failures.push_back({i, std::current_exception()});
                return;
            }
        }
    });
    Failure first;
    for (const auto& failure : failures)
        if (failure.index < first.index)
            first = failure;

    series2.Reserve(SignalPointCount);
    for (std::size_t i = 0; i < first.index; ++i)
        series2.Add(StoreDouble(static_cast<long double>(i) * dt), samples[i], {}, clRed);
    if (first.error)
        std::rethrow_exception(first.error);
}

void DrawOutputSignal(const Parameters& values, const Trace& series2, Trace& series3)
{
    series3.Clear();
    const double dt = StoreDouble(Divide(1.0L, values.ParamValues[row::SamplingRate]));
    series3.Reserve(SignalPointCount);
    for (int i = 0; i < SignalPointCount; ++i) {
        const double v = series2.YValue(i);
        series3.Add(StoreDouble(static_cast<long double>(i) * dt), Polynomial(values, v), {}, clGreen);
    }
}

} // namespace distorsia
