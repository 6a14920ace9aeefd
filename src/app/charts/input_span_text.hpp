#pragma once
// What the response curve's chart says of where the input goes: the note under its title, the
// sentence for screen readers and the readout's name for the curve's continuation.
#include "bench/input_reach.hpp"
#include "charts/chart_view.hpp"

namespace distorsia::app {

// The span from the input's lowest to its highest sample, with its texts; numbers to 3
// significant digits.
InputSpan InputSpanOf(const InputReach& reach);

} // namespace distorsia::app
