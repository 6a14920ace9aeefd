#pragma once
// The curve's readings (a0..a6 and x max) as the core takes them, written out directly, for
// tests of what goes through the curve.
#include "bench/param_set.hpp"

#include <array>
#include <cstddef>

namespace distorsia::testing {

inline Parameters CurveParameters(const std::array<double, 7>& a, double xMax)
{
    Parameters p;
    for (int k = 0; k < 7; ++k)
        p.ParamValues[static_cast<std::size_t>(row::A0 + k)] = a[static_cast<std::size_t>(k)];
    p.ParamValues[row::CurveHalfRange] = xMax;
    return p;
}

} // namespace distorsia::testing
