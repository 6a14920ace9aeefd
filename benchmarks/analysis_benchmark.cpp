// The line analysis that follows each request: prediction, measure on the drawn spectrum and
// distortion figures, after the request itself (not timed). Goal: no more than 2 ms at the
// default parameters, for the apply and for either form of the resample. Uncommon rates whose
// images fall into hundreds of classes are timed for information.
#include "analysis/spectrum_analysis.hpp"
#include "bench/signal_bench.hpp"
#include "core/message_sink.hpp"
#include "core/number_text.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

using namespace distorsia;

// A request run once, as the window runs it, and the analysis timed on what it left.
void Analyse(benchmark::State& state, bool apply, SamplingForm form, const std::map<int, std::string>& typed)
{
    SetDecimalSeparator(',');
    ParamTable rows;
    for (const auto& [k, text] : typed)
        rows.texts[static_cast<std::size_t>(k)] = text;
    SilentMessageSink sink;
    TZetaFFT zetaFFT(sink);
    SignalBench bench(rows, sink, zetaFFT);
    if (apply)
        bench.ApplyRequest();
    else
        bench.ResampleRequest(form);
    std::size_t lines = 0;
    for (auto _ : state) {
        const SpectrumAnalysis analysis = AnalyseSpectrum(bench.values, apply, form, bench.Series4);
        lines = analysis.prediction.lines.size();
        benchmark::DoNotOptimize(analysis.measures.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_AnalyseApplyDefaults(benchmark::State& state) { Analyse(state, true, SamplingForm::Staircase, {}); }
BENCHMARK(BM_AnalyseApplyDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyseStaircaseDefaults(benchmark::State& state) { Analyse(state, false, SamplingForm::Staircase, {}); }
BENCHMARK(BM_AnalyseStaircaseDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyseInterpolatedDefaults(benchmark::State& state) { Analyse(state, false, SamplingForm::Interpolated, {}); }
BENCHMARK(BM_AnalyseInterpolatedDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyseStaircase8000To44100(benchmark::State& state)
{
    Analyse(state, false, SamplingForm::Staircase, {{16, "8000"}});
}
BENCHMARK(BM_AnalyseStaircase8000To44100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyseStaircase1000To65536(benchmark::State& state)
{
    Analyse(state, false, SamplingForm::Staircase, {{16, "1000"}, {17, "65536"}});
}
BENCHMARK(BM_AnalyseStaircase1000To65536)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Rates with no common factor: 44,101 image classes per tone, the most a resample asks for.
void BM_AnalyseStaircase44100To44101(benchmark::State& state)
{
    Analyse(state, false, SamplingForm::Staircase, {{17, "44101"}});
}
BENCHMARK(BM_AnalyseStaircase44100To44101)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyseInterpolated44100To44101(benchmark::State& state)
{
    Analyse(state, false, SamplingForm::Interpolated, {{17, "44101"}});
}
BENCHMARK(BM_AnalyseInterpolated44100To44101)->Unit(benchmark::kMillisecond)->UseRealTime();
