#pragma once
// Cosines of extended arguments to within a known distance of CosExt's values, four at a time,
// in double-double arithmetic: a fraction of CosExt's cost. A caller that must reproduce what it
// would compute from CosExt's exact values uses the estimates where that distance cannot change
// its result (the test signal rounds a sum of cosines to a double), and calls CosExt where it can.

#include <cstddef>

namespace distorsia {

// An extended argument as two doubles whose sum it is exactly (at most 11 bits are left for
// the second).
inline void SplitArgument(long double x, double& high, double& low)
{
    high = static_cast<double>(x);
    low = static_cast<double>(x - high);
}

// For x = highs[i] + lows[i], i < count: cos x as heads[i] + tails[i], which rounded to extended
// precision is within CosineEstimateError of CosExt(x). heads[i] is NaN where |x| is 2^22 or
// more or not a number, and everywhere when CosineEstimatesAvailable() is false.
//
// The double-double value is within 2^-70 of cos x and its rounding to extended precision adds
// at most 2^-64; CosExt is within one unit in its last place of cos x, at most 2^-64 below 1 and
// exact at 1.
void EstimateCosines(const double* highs, const double* lows, double* heads, double* tails, std::size_t count);
inline constexpr long double CosineEstimateError = 0x1p-63L;

// Whether the processor has what the estimates need (AVX2 and fused multiply-add; AVX-512 is
// used where it is there too).
bool CosineEstimatesAvailable();

} // namespace distorsia
