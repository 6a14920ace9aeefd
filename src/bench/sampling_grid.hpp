#pragma once
// The time grid of the sampling simulation: the instant i/P17 at which point i is looked at and
// the last sampling instant k/P16 not after it. Shared by the two forms of "Courbe" and by the
// line analysis, which must know where rounding makes k differ from the exact quotient.
#include "bench/param_set.hpp"
#include "core/arithmetic.hpp"

#include <cstddef>
#include <cstdint>

namespace distorsia {

struct GridPoint {
    double t;       // instant looked at, i * Tr
    double t0;      // last sampling instant not after t, k * Te
    std::int64_t k; // the number of that sampling instant
};

// Te, Tr and the instant of point i. The product i * Tr enters the division in extended
// precision, not as the stored t: with rounded periods the quotient can fall just below a whole
// number, and k is then one sample late.
class SamplingGrid {
public:
    explicit SamplingGrid(const Parameters& values)
        : SamplingGrid(values.ParamValues[row::SamplingRate], values.ParamValues[row::ResamplingRate])
    {
    }
    SamplingGrid(double samplingRate, double resamplingRate)
        : te_(StoreDouble(Divide(1.0L, samplingRate))), tr_(StoreDouble(Divide(1.0L, resamplingRate)))
    {
    }
    double Te() const { return te_; }
    // k, the number of the sampling instant held at point i: the quotient i·Tr/Te truncated.
    std::int64_t HeldSample(std::size_t i) const { return HeldAt(Instant(i)); }
    long double HeldQuotient(std::size_t i) const { return Quotient(Instant(i)); }
    GridPoint At(std::size_t i) const
    {
        const long double instant = Instant(i);
        const std::int64_t k = HeldAt(instant);
        return {StoreDouble(instant), StoreDouble(static_cast<long double>(k) * te_), k};
    }

private:
    long double Instant(std::size_t i) const { return static_cast<long double>(i) * tr_; }
    // A plain division: Te is 1/rate for a rate that the constructor's Divide accepted, never 0,
    // and the instant at most 1,048,575·Tr, so the checks of Divide could never fire here; inline,
    // it costs a tenth of the call in the loops that run it for every point.
    long double Quotient(long double instant) const { return instant / te_; }
    std::int64_t HeldAt(long double instant) const { return TruncToInt64(Quotient(instant)); }

    double te_;
    double tr_;
};

} // namespace distorsia
