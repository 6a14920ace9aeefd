#pragma once
// Horner's rule with the running value stored as a double after each step, worked out in
// double-double arithmetic for many arguments at once where that decides every step: a fraction
// of the extended evaluation's cost, with the same doubles.
#include <cstddef>

namespace distorsia {

// For each x = xs[i], i < count: r = coefficients[0], then for s = 1..steps
// r = double(extended(extended(r * x) + coefficients[s])), into values[i]; NaN where the estimate
// cannot decide a step (the caller evaluates those in extended precision), and everywhere where
// the processor lacks AVX2 and fused multiply-add. A step whose value leaves the double range
// is never decided.
void EstimateStoredHorner(const double* coefficients, std::size_t steps, const double* xs, double* values,
                          std::size_t count);

} // namespace distorsia
