#include "bench/drive.hpp"

#include <cmath>

namespace distorsia {

double DriveGain(double decibels)
{
    // pow(10, 0) is exactly 1, but say it: the default path must not depend on a library's pow.
    return decibels == 0.0 ? 1.0 : std::pow(10.0, decibels / 20.0);
}

} // namespace distorsia
