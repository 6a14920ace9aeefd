// Compiled with AVX-512: called only where the processor has it.
#include "core/estimate_lanes.hpp"
#include "core/estimate_lanes_entry.hpp"

namespace distorsia {

void CosinesInEightLanes(const double* xHighs, const double* xLows, double* heads, double* tails, std::size_t count)
{
    estimate_lanes::CosinesInLanes<8>(xHighs, xLows, heads, tails, count);
}

void StoredHornerInEightLanes(const double* coefficients, std::size_t steps, const double* xs, double* values,
                          std::size_t count)
{
    estimate_lanes::StoredHornerInLanes<8>(coefficients, steps, xs, values, count);
}

} // namespace distorsia
