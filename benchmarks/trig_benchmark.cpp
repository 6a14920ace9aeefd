// Cost of one extended sine or cosine, ours beside the C library's, on three spreads of
// arguments: at random over [0, 1e6] and over [0, 2*pi*1320*1.5] (1.5 s of the highest test
// tone), and in order along that tone sampled at 44,100 per second, as the producers call it.
// Random arguments are the worst case for branch prediction; the ordered ones the usual one.
#include "core/arithmetic.hpp"
#include "core/extended_trig.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace distorsia {
namespace {

enum class Spread { UpToMillion, ToneRange, ToneInOrder };

constexpr std::size_t ArgumentCount = 65536; // a power of two, for the wrap-around mask

std::vector<long double> MakeArguments(Spread spread)
{
    std::vector<long double> arguments(ArgumentCount);
    std::mt19937_64 generator(12345);
    const long double toneRange = TwoPi * 1320.0L * 1.5L;
    for (std::size_t i = 0; i < ArgumentCount; ++i) {
        const long double u = static_cast<long double>(generator() >> 11) * 0x1p-53L;
        switch (spread) {
        case Spread::UpToMillion:
            arguments[i] = 1.0e6L * u;
            break;
        case Spread::ToneRange:
            arguments[i] = toneRange * u;
            break;
        case Spread::ToneInOrder:
            arguments[i] = (TwoPi * 1320.0L) * static_cast<double>(i) * (1.0 / 44100.0);
            break;
        }
    }
    return arguments;
}

template <long double (*Function)(long double)>
void Calls(benchmark::State& state, Spread spread)
{
    const std::vector<long double> arguments = MakeArguments(spread);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Function(arguments[i]));
        i = (i + 1) & (ArgumentCount - 1);
    }
    state.SetItemsProcessed(state.iterations());
}

long double CLibrarySin(long double x) { return sinl(x); }
long double CLibraryCos(long double x) { return cosl(x); }

void SinExtCalls(benchmark::State& state, Spread spread) { Calls<SinExt>(state, spread); }
void SinlCalls(benchmark::State& state, Spread spread) { Calls<CLibrarySin>(state, spread); }
void CosExtCalls(benchmark::State& state, Spread spread) { Calls<CosExt>(state, spread); }
void CoslCalls(benchmark::State& state, Spread spread) { Calls<CLibraryCos>(state, spread); }

BENCHMARK_CAPTURE(SinExtCalls, random_to_1e6, Spread::UpToMillion);
BENCHMARK_CAPTURE(SinlCalls, random_to_1e6, Spread::UpToMillion);
BENCHMARK_CAPTURE(CosExtCalls, random_to_1e6, Spread::UpToMillion);
BENCHMARK_CAPTURE(CoslCalls, random_to_1e6, Spread::UpToMillion);
BENCHMARK_CAPTURE(SinExtCalls, random_tone_range, Spread::ToneRange);
BENCHMARK_CAPTURE(SinlCalls, random_tone_range, Spread::ToneRange);
BENCHMARK_CAPTURE(CosExtCalls, random_tone_range, Spread::ToneRange);
BENCHMARK_CAPTURE(CoslCalls, random_tone_range, Spread::ToneRange);
BENCHMARK_CAPTURE(SinExtCalls, tone_in_order, Spread::ToneInOrder);
BENCHMARK_CAPTURE(SinlCalls, tone_in_order, Spread::ToneInOrder);
BENCHMARK_CAPTURE(CosExtCalls, tone_in_order, Spread::ToneInOrder);
BENCHMARK_CAPTURE(CoslCalls, tone_in_order, Spread::ToneInOrder);

} // namespace
} // namespace distorsia
