#include "core/cosine_estimate.hpp"

#include "core/cosine_lanes_entry.hpp"

#include <algorithm>
#include <limits>

namespace distorsia {
namespace {

enum class LaneWidth { None, Four, Eight };

LaneWidth AvailableLanes()
{
    static const LaneWidth width = [] {
        if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
            return LaneWidth::None;
        return __builtin_cpu_supports("avx512f") ? LaneWidth::Eight : LaneWidth::Four;
    }();
    return width;
}

} // namespace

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
        std::fill_n(heads, count, std::numeric_limits<double>::quiet_NaN());
        std::fill_n(tails, count, 0.0);
        break;
    }
}

} // namespace distorsia
