/*
 * Holds the out-of-line throw paths that keep the inline helpers small. Divide sorts NaN,
 * zero-divisor and overflowing quotients into separate errors, and the 32-bit operations use the
 * compiler's overflow builtins.
 */
#include "core/arithmetic.hpp"

#include "core/errors.hpp"

#include <cmath>

namespace distorsia {

void ThrowStoreError(long double value)
{
    // StoreDouble calls this only for a non-finite result: NaN is the invalid operation, anything
    // else overflow.
    if (std::isnan(value))
        throw FloatInvalidOperation();
    throw FloatOverflow();
}

long double Divide(long double a, long double b)
{
    if (std::isnan(a) || std::isnan(b))
        throw FloatInvalidOperation();
    if (b == 0.0L) {
        // Divide(0, 0) is the invalid operation; Divide(1, 0) is division by zero.
        if (a == 0.0L)
            throw FloatInvalidOperation();
        throw FloatDivisionByZero();
    }
    const long double q = a / b;
    if (std::isinf(q))
        throw FloatOverflow();
    return q;
}

void ThrowInvalidOperation()
{
    throw FloatInvalidOperation();
}

void ThrowRangeCheckError()
{
    throw RangeCheckError();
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
