// The line analysis that follows each request: prediction, measure on the drawn spectrum and
// distortion figures, after the request itself (not timed). Goal: no more than 2 ms at the
// default parameters, for the apply and for either form of the resample. Uncommon rates whose
// images fall into hundreds of classes are timed for information. One recomputation of an apply
// through each anti-aliasing filter (the request, whose samples the filtered path makes from the
// lines, and its analysis) is timed beside the unfiltered one.
#include "analysis/filtered_output.hpp"
#include "analysis/spectrum_analysis.hpp"
#include "bench/signal_bench.hpp"
#include "core/message_sink.hpp"
#include "core/number_text.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

using namespace distorsia;

// A bench at the defaults but for the rows `typed`, with what it needs beside it.
struct TypedBench {
    explicit TypedBench(const std::map<int, std::string>& typed)
    {
        SetDecimalSeparator(',');
        for (const auto& [k, text] : typed)
            rows.texts[static_cast<std::size_t>(k)] = text;
    }
    ParamTable rows;
    SilentMessageSink sink;
    TZetaFFT zetaFFT{sink};
    SignalBench bench{rows, sink, zetaFFT};
};

// A request run once, as the window runs it, and the analysis timed on what it left.
void Analyse(benchmark::State& state, bool apply, SamplingForm form, const std::map<int, std::string>& typed)
{
    TypedBench typedBench(typed);
    SignalBench& bench = typedBench.bench;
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

namespace {

// The apply and its analysis, as live mode reruns them, through `filter`.
void ApplyThrough(benchmark::State& state, AntiAliasFilter filter, const std::map<int, std::string>& typed)
{
    TypedBench typedBench(typed);
    SignalBench& bench = typedBench.bench;
    UseAntiAliasFilter(bench, filter);
    std::size_t lines = 0;
    for (auto _ : state) {
        bench.ApplyRequest();
        const SpectrumAnalysis analysis =
            AnalyseSpectrum(bench.values, true, SamplingForm::Staircase, bench.Series4, bench.Window, filter);
        lines = analysis.prediction.lines.size();
        benchmark::DoNotOptimize(analysis.measures.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// The default tones, multiples of 220 Hz, meet on few lines; 441, 659, 883 and 1,321 Hz meet on
// none: every product of the expansion is a line of its own.
const std::map<int, std::string> ApartTones = {{8, "441"}, {9, "659"}, {14, "883"}, {15, "1321"}};

void BM_ApplyNoFilterDefaults(benchmark::State& state) { ApplyThrough(state, AntiAliasFilter::None, {}); }
BENCHMARK(BM_ApplyNoFilterDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ApplyIdealFilterDefaults(benchmark::State& state) { ApplyThrough(state, AntiAliasFilter::Ideal, {}); }
BENCHMARK(BM_ApplyIdealFilterDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ApplyRealFilterDefaults(benchmark::State& state) { ApplyThrough(state, AntiAliasFilter::Butterworth, {}); }
BENCHMARK(BM_ApplyRealFilterDefaults)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ApplyNoFilterApartTones(benchmark::State& state) { ApplyThrough(state, AntiAliasFilter::None, ApartTones); }
BENCHMARK(BM_ApplyNoFilterApartTones)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_ApplyRealFilterApartTones(benchmark::State& state) { ApplyThrough(state, AntiAliasFilter::Butterworth, ApartTones); }
BENCHMARK(BM_ApplyRealFilterApartTones)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
