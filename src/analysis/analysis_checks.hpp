#pragma once
// What the line analysis refuses, checked once at its public entries.
#include "analysis/bench_input.hpp"

namespace distorsia {

// A rate of the analysed samples must be whole and at least 1 Hz (what a request leaves after
// a successful reading), and every sounding tone within 2^32 times the sampling rate, beyond
// which the folding of n·f would lose the digits that place the line.
void CheckAnalysisInput(const BenchInput& input, bool resampled);

} // namespace distorsia
