#pragma once
// The arithmetic rules of the program: intermediate results in x87 extended precision,
// explicit errors where the hardware would give infinities, NaNs or wrapped integers.
#include <cmath>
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

[[noreturn]] void ThrowStoreError(long double value);

// Rounds an extended value to the double that stores it; beyond the double range this is
// the floating-point overflow error, a NaN the invalid-operation error. Inline: it stands
// in every inner loop.
inline double StoreDouble(long double value)
{
    const double stored = static_cast<double>(value);
    if (!std::isfinite(stored)) [[unlikely]]
        ThrowStoreError(value);
    return stored;
}

// a / b in extended precision: b = 0 is the division-by-zero error (0/0 the invalid
// operation), a result beyond the extended range the overflow error.
long double Divide(long double a, long double b);

[[noreturn]] void ThrowInvalidOperation();
[[noreturn]] void ThrowRangeCheckError();

// Truncation toward zero of an extended value. Through a 64-bit integer: a magnitude of
// 2^63 or more is the invalid-operation error. Inline: it stands in sample loops.
inline std::int64_t TruncToInt64(long double value)
{
    // 2^63 is exact in extended precision; values down to -2^63 - 1 (exclusive) truncate
    // to -2^63, which still fits.
    constexpr long double Limit = 9223372036854775808.0L;
    if (!(value < Limit && value > -Limit - 1.0L)) [[unlikely]] // also a NaN
        ThrowInvalidOperation();
    if (value <= -Limit) [[unlikely]]
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Truncation toward zero into 32 bits: any result outside them is the range error, however
// large (a NaN stays the invalid-operation error).
inline std::int32_t TruncToInt32(long double value)
{
    // Both bounds are exact in extended precision; the truncation of anything strictly
    // between them fits.
    constexpr long double Above = 2147483648.0L;  // 2^31
    constexpr long double Below = -2147483649.0L; // -2^31 - 1
    if (!(value < Above && value > Below)) [[unlikely]] {
        if (std::isnan(value))
            ThrowInvalidOperation();
        ThrowRangeCheckError();
    }
    return static_cast<std::int32_t>(value);
}

// 32-bit signed arithmetic with the integer-overflow error.
std::int32_t AddInt32(std::int32_t a, std::int32_t b);
std::int32_t MulInt32(std::int32_t a, std::int32_t b);

} // namespace distorsia
