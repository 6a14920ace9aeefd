#pragma once
// The arithmetic rules of the program: intermediate results in x87 extended precision,
// explicit errors where the hardware would give infinities, NaNs or wrapped integers.
#include <cstdint>
#include <limits>

namespace distorsia {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format (64-bit significand)");
static_assert(std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the x87 extended format (15-bit exponent)");

// pi and 2*pi, the extended values nearest to them (significand C90FDAA22168C235).
inline constexpr long double Pi = 3.14159265358979323851L;
inline constexpr long double TwoPi = 6.28318530717958647703L;

// Rounds an extended value to the double that stores it; beyond the double range this is
// the floating-point overflow error, a NaN the invalid-operation error.
double StoreDouble(long double value);

// a / b in extended precision: b = 0 is the division-by-zero error (0/0 the invalid
// operation), a result beyond the extended range the overflow error.
long double Divide(long double a, long double b);

// Truncation toward zero of an extended value. Through a 64-bit integer: a magnitude of
// 2^63 or more is the invalid-operation error. The 32-bit form then gives the range error
// for a result outside the 32-bit signed range.
std::int64_t TruncToInt64(long double value);
std::int32_t TruncToInt32(long double value);

// 32-bit signed arithmetic with the integer-overflow error.
std::int32_t AddInt32(std::int32_t a, std::int32_t b);
std::int32_t MulInt32(std::int32_t a, std::int32_t b);

} // namespace distorsia
