/*
 * Picks the widest lane width whose instructions the processor reports.
 */
#include "core/estimate_lanes_entry.hpp"

namespace distorsia {

LaneWidth AvailableLanes()
{
    // The lambda runs on the first call only.
    static const LaneWidth width = [] {
        if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("fma"))
            return LaneWidth::None;
        return __builtin_cpu_supports("avx512f") ? LaneWidth::Eight : LaneWidth::Four;
    }();
    return width;
}

} // namespace distorsia
