#pragma once
// The distorted signal through the anti-aliasing filter (bench/anti_alias_filter.hpp), sampled:
// made from its lines, each cosine of the expansion of the curve taken through the filter's
// frequency response exactly, then summed at the sampling instants. Without a filter the bench
// evaluates the curve at each sample as it always did; this is only the filtered path.
#include "analysis/bench_input.hpp"
#include "analysis/line_gathering.hpp"
#include "bench/anti_alias_filter.hpp"
#include "bench/signal_bench.hpp"
#include "bench/trace.hpp"

#include <vector>

namespace distorsia {

// Each component times H at its own (unfolded) frequency for the sampling rate `rate`; those the
// filter removes entirely are left out.
std::vector<LineComponent> FilterComponents(std::vector<LineComponent> components, AntiAliasFilter filter, double rate);

// Series3 after an apply through `filter`: P18 points at the instants DrawOutputSignal uses,
// each the sum of the filtered cosines of the curve of g·(test signal). The division-by-zero
// error for a rate of 0, the analysis error for a rate or tones the lines cannot follow, the
// overflow error where a sample is beyond the double range.
void DrawFilteredOutput(const Parameters& values, AntiAliasFilter filter, Trace& series3);

// Sets the bench's filter and the synthesis its apply then uses.
void UseAntiAliasFilter(SignalBench& bench, AntiAliasFilter filter);

} // namespace distorsia
