// Compiled with AVX-512: called only where the processor has it.
#include "core/cosine_lanes.hpp"
#include "core/cosine_lanes_entry.hpp"

namespace distorsia {

void CosinesInEightLanes(const double* xHighs, const double* xLows, double* heads, double* tails, std::size_t count)
{
    cosine_lanes::CosinesInLanes<8>(xHighs, xLows, heads, tails, count);
}

} // namespace distorsia
