#pragma once
// The second line of a message or an error box that a parameter row caused: which row, and what
// it accepts, so that a pupil knows what to type. The first line stays the error's own text.
#include "bench/param_set.hpp"

#include <exception>
#include <string>

namespace distorsia {

// What row k accepts when its text is not a number.
std::string TypingAdvice(int k);

// What to change after `error` ended a request read with `values` (the last reading; the
// sampled signal came from an apply when `fromApply`). Empty when no row explains the error.
//
// The row to blame is the first of these that holds, in the order the request meets them:
//  - a number of points refused by the reading: what the row accepts;
//  - a division by zero: a rate of 0 (the sampling rate, then after a resample the resampling
//    rate), also where 0 is what a fraction truncates to;
//  - a value out of range: a rate beyond 64 bits when truncated; the
//    rate in use beyond 32 bits, or beyond half of it for the WAV header's bytes per second;
//    an input voltage (an amplitude, or x max, the reach of the curve) that no 16-bit file can
//    hold even before the curve (HugeVoltage), the largest first; then the coefficient whose
//    term weighs most where the curve or the signal reaches furthest, when that term alone is
//    beyond HugeVoltage.
inline constexpr double HugeVoltage = 1e5; // volts: about where 16-bit samples leave 32 bits
std::string ParameterAdvice(const Parameters& values, bool fromApply, const std::exception& error);

} // namespace distorsia
