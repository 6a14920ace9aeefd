#include "core/arithmetic.hpp"

#include "core/errors.hpp"

#include <cmath>

namespace distorsia {

double StoreDouble(long double value)
{
    if (std::isnan(value))
        throw FloatInvalidOperation();
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        throw FloatOverflow();
    return stored;
}

long double Divide(long double a, long double b)
{
    if (std::isnan(a) || std::isnan(b))
        throw FloatInvalidOperation();
    if (b == 0.0L) {
        if (a == 0.0L)
            throw FloatInvalidOperation();
        throw FloatDivisionByZero();
    }
    const long double q = a / b;
    if (std::isinf(q))
        throw FloatOverflow();
    return q;
}

std::int64_t TruncToInt64(long double value)
{
    // 2^63 is exact in extended precision; -2^63 itself still fits.
    constexpr long double Limit = 9223372036854775808.0L;
    if (std::isnan(value) || value >= Limit || value <= -Limit - 1.0L)
        throw FloatInvalidOperation();
    if (value <= -Limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int32_t TruncToInt32(long double value)
{
    const std::int64_t wide = TruncToInt64(value);
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        throw RangeCheckError();
    return static_cast<std::int32_t>(wide);
}

std::int32_t AddInt32(std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw IntegerOverflow();
    return r;
}

std::int32_t MulInt32(std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        throw IntegerOverflow();
    return r;
}

} // namespace distorsia
