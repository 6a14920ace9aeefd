// The three producers of an apply request with the default parameters: the response curve
// (201 points), the test signal (65,536 samples, four cosines each) and its distorted image; and
// the curve fits of the ready-made curves and the handles.
#include "bench/ideal_curves.hpp"
#include "bench/param_set.hpp"
#include "bench/polynomial_fit.hpp"
#include "bench/producers.hpp"
#include "bench/sampling.hpp"
#include "bench/signal_bench.hpp"
#include "core/message_sink.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace distorsia;

void BM_ApplyProducers(benchmark::State& state)
{
    const Parameters p = StartupParameters();
    Trace s1, s2, s3;
    for (auto _ : state) {
        DrawResponseCurve(p, s1);
        DrawInputSignal(p, s2);
        DrawOutputSignal(p, s2, s3);
        benchmark::DoNotOptimize(s3.YValues().data());
    }
}
BENCHMARK(BM_ApplyProducers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawInputSignal(benchmark::State& state)
{
    const Parameters p = StartupParameters();
    Trace s2;
    for (auto _ : state) {
        DrawInputSignal(p, s2);
        benchmark::DoNotOptimize(s2.YValues().data());
    }
}
BENCHMARK(BM_DrawInputSignal)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawOutputSignal(benchmark::State& state)
{
    const Parameters p = StartupParameters();
    Trace s2, s3;
    DrawInputSignal(p, s2);
    for (auto _ : state) {
        DrawOutputSignal(p, s2, s3);
        benchmark::DoNotOptimize(s3.YValues().data());
    }
}
BENCHMARK(BM_DrawOutputSignal)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

void BM_DrawSampled(benchmark::State& state)
{
    const Parameters p = StartupParameters();
    Trace s3;
    for (auto _ : state) {
        if (state.range(0) == 0)
            DrawStaircase(p, s3);
        else
            DrawInterpolated(p, s3);
        benchmark::DoNotOptimize(s3.YValues().data());
    }
}
BENCHMARK(BM_DrawSampled)->Arg(0)->Arg(1)->ArgName("interpolated")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

// The whole "Rééchantillonner" request as the window runs it: input signal, Series3, transform
// and spectrum. CPU is the process's, every thread counted. Goal for the interpolated form at
// the default parameters: 25 ms of CPU at most.
void BM_ResampleRequest(benchmark::State& state)
{
    ParamTable rows;
    SilentMessageSink sink;
    TZetaFFT zetaFFT(sink);
    SignalBench bench(rows, sink, zetaFFT);
    const auto form = state.range(0) == 0 ? SamplingForm::Staircase : SamplingForm::Interpolated;
    // The first request also makes the transform's tables of roots and touches its tables
    // for the first time; the window pays that once, not on every request.
    bench.ResampleRequest(form);
    for (auto _ : state) {
        bench.ResampleRequest(form);
        benchmark::DoNotOptimize(bench.Series4.YValues().data());
    }
}
BENCHMARK(BM_ResampleRequest)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("interpolated")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

namespace {

// The whole apply request at a number of points, CPU of every thread counted, and its cost per
// point ("cpu_per_point", in seconds: "108n" is 108 ns). Goals: 1,048,576 points under 250 ms of CPU, and a cost per point
// there no more than 1.5 times the one at 65,536.
void BM_ApplyRequestPerPoint(benchmark::State& state)
{
    ParamTable rows;
    rows.texts[row::PointCount] = std::to_string(state.range(0));
    SilentMessageSink sink;
    TZetaFFT zetaFFT(sink);
    SignalBench bench(rows, sink, zetaFFT);
    bench.ApplyRequest(); // the transform's tables of roots, made once per count
    for (auto _ : state) {
        bench.ApplyRequest();
        benchmark::DoNotOptimize(bench.Series4.YValues().data());
    }
    // Per point of CPU time: the process's CPU over the iterations, divided by the count.
    state.counters["cpu_per_point"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ApplyRequestPerPoint)
    ->Arg(65536)
    ->Arg(1048576)
    ->ArgName("points")
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace

namespace {

// The curve fits behind "Courbes types" and the handles, goal < 1 ms each: a ready-made curve's
// least-squares fit with its largest gap (the hard clipping, whose kinks add stretches), and the
// refit through seven handles that runs at every step of a drag.
void BM_FitReadyCurve(benchmark::State& state)
{
    for (auto _ : state) {
        const IdealCurveFit fit = FitIdealCurve(IdealCurve::HardClip, 1.6L);
        benchmark::DoNotOptimize(fit.largestGap);
    }
}
BENCHMARK(BM_FitReadyCurve)->Unit(benchmark::kMicrosecond);

void BM_FitThroughHandles(benchmark::State& state)
{
    const std::vector<long double> xs = {-1.6L, -1.6L * 2 / 3, -1.6L / 3, 0, 1.6L / 3, 1.6L * 2 / 3, 1.6L};
    std::vector<long double> ys = {-1.2L, -0.9L, -0.4L, 0.3L, 0.35L, 0.7L, 0.8L};
    for (auto _ : state) {
        ys[2] += 1e-6L; // a drag step
        const CurveCoefficients a = FitCurveThrough(xs, ys, 1.6L);
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_FitThroughHandles)->Unit(benchmark::kMicrosecond);

} // namespace
