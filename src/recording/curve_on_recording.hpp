#pragma once
// A recording through the transfer curve. Full scale stands for ±x max volts (row 19), the
// range the curve is drawn over: a sample s enters the curve as s·x max·g volts, g the input
// gain. What comes out is kept in volts, as the bench's output is, and is heard and written as
// the program's own sound exports are (wave/wav_stream.hpp).
#include "bench/param_set.hpp"

#include <cstddef>
#include <vector>

namespace distorsia {

struct CurveOutput {
    std::vector<float> input; // what enters the curve, volts: sample·x max·g
    std::vector<float> volts; // the curve's output, volts
    std::size_t beyond = 0;   // samples beyond ±x max, outside the range the curve is drawn over
};

// 10^(dB/20).
double GainFactor(double decibels);

// The curve of `values` (a0..a6 and x max as last read) applied to every sample at the input
// gain `gainDecibels`. Refuses an x max that is not above 0 (the analysis error of the curve),
// and lets the curve's overflow error through.
CurveOutput ApplyCurveToRecording(const Parameters& values, const std::vector<float>& samples, double gainDecibels);
// The same into `out`, whose vectors are reused: a gain or a curve changed on a long sound then
// spends nothing on clearing and mapping 2 × 4 bytes a sample again. Refused, `out` is left
// partly written.
void ApplyCurveToRecording(const Parameters& values, const std::vector<float>& samples, double gainDecibels,
                           CurveOutput& out);

} // namespace distorsia
