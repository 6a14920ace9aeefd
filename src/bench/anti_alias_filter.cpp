/*
 * Returns the chosen filter's complex gain at one frequency; the Butterworth case divides 1 by the
 * product of its pole factors.
 */
#include "bench/anti_alias_filter.hpp"

#include "core/arithmetic.hpp"

#include <cmath>

namespace distorsia {

std::complex<long double> AntiAliasResponse(AntiAliasFilter filter, long double frequency, double rate)
{
    // The rate's sign is dropped, so a negative rate gives the same edge and cut-off.
    const long double half = std::fabs(static_cast<long double>(rate)) / 2.0L;
    switch (filter) {
    case AntiAliasFilter::None:
        return 1.0L;
    case AntiAliasFilter::Ideal:
        // The edge itself, |f| = rate/2, still passes.
        return std::fabs(frequency) <= half ? 1.0L : 0.0L;
    case AntiAliasFilter::Butterworth:
        break;
    }
    const long double cutoff = ButterworthCutoff * std::fabs(static_cast<long double>(rate));
    const std::complex<long double> s(0.0L, frequency / cutoff);
    std::complex<long double> denominator = 1.0L;
    const long double pi = TwoPi / 2.0L;
    for (int k = 1; k <= ButterworthOrder; ++k)
        denominator *= s - std::polar(1.0L, pi * (2 * k + ButterworthOrder - 1) / (2 * ButterworthOrder));
    return 1.0L / denominator;
}

} // namespace distorsia
