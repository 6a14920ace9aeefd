// Compiled with AVX2 and fused multiply-add: called only where the processor has them.
#include "core/estimate_lanes.hpp"
#include "core/estimate_lanes_entry.hpp"

namespace distorsia {

void CosinesInFourLanes(const double* xHighs, const double* xLows, double* heads, double* tails, std::size_t count)
{
    estimate_lanes::CosinesInLanes<4>(xHighs, xLows, heads, tails, count);
}

void StoredHornerInFourLanes(const double* coefficients, std::size_t steps, const double* xs, double* values,
                          std::size_t count)
{
    estimate_lanes::StoredHornerInLanes<4>(coefficients, steps, xs, values, count);
}

} // namespace distorsia
