/*
 * Dispatches the stored-Horner estimate to the widest lane implementation the processor offers;
 * with no usable lanes it fills every value with NaN, so the caller evaluates each argument in
 * extended precision.
 */
#include "core/horner_estimate.hpp"

#include "core/estimate_lanes_entry.hpp"

#include <algorithm>
#include <limits>

namespace distorsia {

void EstimateStoredHorner(const double* coefficients, std::size_t steps, const double* xs, double* values,
                          std::size_t count)
{
    switch (AvailableLanes()) {
    case LaneWidth::Eight:
        StoredHornerInEightLanes(coefficients, steps, xs, values, count);
        break;
    case LaneWidth::Four:
        StoredHornerInFourLanes(coefficients, steps, xs, values, count);
        break;
    case LaneWidth::None:
        std::fill_n(values, count, std::numeric_limits<double>::quiet_NaN());
        break;
    }
}

} // namespace distorsia
