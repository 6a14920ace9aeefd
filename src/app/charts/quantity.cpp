/*
 * Converts a trace value to dBV only while the chart shows the level.
 */
#include "charts/quantity.hpp"

#include "analysis/db_scale.hpp"

namespace distorsia::app {

double ChartQuantities::ShownY(double value) const
{
    return ShowsLevel() ? ToDbv(value) : value;
}

} // namespace distorsia::app
