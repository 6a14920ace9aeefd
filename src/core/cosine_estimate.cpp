/*
 * Picks the widest lane implementation the processor supports.
 */
#include "core/cosine_estimate.hpp"

#include "core/estimate_lanes_entry.hpp"

#include <algorithm>
#include <limits>

namespace distorsia {

bool CosineEstimatesAvailable()
{
    return AvailableLanes() != LaneWidth::None;
}

void EstimateCosines(const double* highs, const double* lows, double* heads, double* tails, std::size_t count)
{
    switch (AvailableLanes()) {
    case LaneWidth::Eight:
        CosinesInEightLanes(highs, lows, heads, tails, count);
        break;
    case LaneWidth::Four:
        CosinesInFourLanes(highs, lows, heads, tails, count);
        break;
    case LaneWidth::None:
        // NaN heads tell callers that no estimate was made, so they compute every cosine exactly.
        // Tails are still written so that both outputs are always filled.
        std::fill_n(heads, count, std::numeric_limits<double>::quiet_NaN());
        std::fill_n(tails, count, 0.0);
        break;
    }
}

} // namespace distorsia
