#pragma once
// r·e^(iθ) with the program's extended sine and cosine, several times faster than std::polar on
// long doubles, whose library reduction of θ dominates the analysis otherwise.
#include "core/extended_trig.hpp"

#include <complex>

namespace distorsia {

inline std::complex<long double> PolarExt(long double r, long double theta)
{
    // Tones 3 and 4 and the defaults' tones have no phase: most terms take this path.
    if (theta == 0.0L)
        return {r, 0.0L};
    return {r * CosExt(theta), r * SinExt(theta)};
}

} // namespace distorsia
