#pragma once
// A recording through the transfer curve. Full scale stands for ±x max volts (row 19), the
// range the curve is drawn over: a sample s enters the curve as s·x max·g volts, g the input
// gain, and what comes out, in volts, goes back to a sound as y / x max, clipped at full scale.
#include "bench/param_set.hpp"

#include <cstddef>
#include <vector>

namespace distorsia {

struct CurveOutput {
    std::vector<float> volts;   // the curve's output, volts
    std::vector<float> sound;   // volts / x max, clipped to ±1, to play or write
    std::size_t clipped = 0;    // samples of `sound` clipped
};

// 10^(dB/20).
double GainFactor(double decibels);

// The curve of `values` (a0..a6 and x max as last read) applied to every sample at the input
// gain `gainDecibels`. Refuses an x max that is not above 0 (the analysis error of the curve),
// and lets the curve's overflow error through.
CurveOutput ApplyCurveToRecording(const Parameters& values, const std::vector<float>& samples, double gainDecibels);

} // namespace distorsia
