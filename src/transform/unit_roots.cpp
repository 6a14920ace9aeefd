#include "transform/unit_roots.hpp"

#include "core/arithmetic.hpp"

#include <cmath>

namespace distorsia {

std::vector<Root> QuarterTurnRoots(std::int32_t n)
{
    const std::int32_t quarter = n / 4;
    std::vector<Root> roots(static_cast<std::size_t>(quarter) + 1);
    roots[0] = {1.0L, 0.0L};
    // Angles up to π/4 from the library; the second octant by the exact swap
    // cos(π/2 - a) = sin a, so that e.g. the root at π/2 is exactly i.
    for (std::int32_t j = 1; 8 * static_cast<std::int64_t>(j) <= n; ++j) {
        const long double angle = (TwoPi * j) / n;
        roots[j] = {std::cos(angle), std::sin(angle)};
    }
    for (std::int32_t j = quarter; 8 * static_cast<std::int64_t>(j) > n; --j)
        roots[j] = {roots[quarter - j].im, roots[quarter - j].re};
    return roots;
}

std::vector<Root> WholeTurnRoots(std::int32_t n)
{
    std::vector<Root> roots(static_cast<std::size_t>(n));
    roots[0] = {1.0L, 0.0L};
    // The lower half turn from the library; the upper half by the exact reflection
    // e^(2πi(N-j)/N) = conj e^(2πij/N).
    for (std::int32_t j = 1; 2 * static_cast<std::int64_t>(j) <= n; ++j) {
        const long double angle = (TwoPi * j) / n;
        roots[j] = {std::cos(angle), std::sin(angle)};
    }
    for (std::int32_t j = n - 1; 2 * static_cast<std::int64_t>(j) > n; --j)
        roots[j] = {roots[n - j].re, -roots[n - j].im};
    return roots;
}

} // namespace distorsia
