#include "analysis/db_scale.hpp"

#include <cmath>

namespace distorsia {

double ToDbv(double volts)
{
    const double magnitude = std::fabs(volts);
    // Written as "not above" so that a NaN takes the floor too: no NaN may reach a trace.
    if (!(magnitude > DbvFloorVolts))
        return DbvFloor;
    return 20.0 * std::log10(magnitude);
}

} // namespace distorsia
