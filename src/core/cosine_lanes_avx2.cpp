// Compiled with AVX2 and fused multiply-add: called only where the processor has them.
#include "core/cosine_lanes.hpp"
#include "core/cosine_lanes_entry.hpp"

namespace distorsia {

void CosinesInFourLanes(const double* xHighs, const double* xLows, double* heads, double* tails, std::size_t count)
{
    cosine_lanes::CosinesInLanes<4>(xHighs, xLows, heads, tails, count);
}

} // namespace distorsia
