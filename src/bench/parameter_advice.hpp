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
std::string ParameterAdvice(const Parameters& values, bool fromApply, const std::exception& error);

} // namespace distorsia
