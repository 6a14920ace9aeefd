#pragma once
// The fast transform of a power-of-two count N, normalised by 1/√N, in place on separate
// tables of real and imaginary parts. Built once for a count (its tables of roots are the
// only storage it allocates) and reused for every later run of that count.
//
// Organisation: a complex transform of M = N/2 points, decimation in time: bit-reversed
// input, a first stage of radix 2, 4 or 8 (whichever leaves an even number of doublings),
// then radix-4 stages. It serves
//  - the forward run, whose input is real: the N samples go in as M complex points (sample
//    2m the real, sample 2m+1 the imaginary part of point m), placed in bit-reversed order
//    and passed through the first stage while they are loaded; a last pass splits the two
//    interleaved half-length transforms apart into the N results;
//  - the inverse run: both halves of the bit-reversed N points go through the same stages
//    and a last radix-2 stage joins them.
// Twiddle factors come from tables of accurately rounded roots, never from a recurrence.
// It runs on the calling thread: sharing the passes between the two cores gained little at
// best and lost time under load, a second core having to be woken, and the data to cross
// between the cores' caches, at every pass.
#include "transform/unit_roots.hpp"

#include <cstdint>
#include <vector>

namespace distorsia {

// An extended value held as two doubles whose sum is exactly that value: the top 53 bits of
// the significand and the remaining 11. Loading the two doubles and adding them costs less
// than loading the 80-bit format itself, and the sum rounds nothing.
struct SplitValue {
    double high;
    double low;

    static SplitValue Of(long double value)
    {
        const double high = static_cast<double>(value);
        return {high, static_cast<double>(value - high)};
    }
    long double Value() const { return static_cast<long double>(high) + low; }
};

class Radix4Plan {
public:
    // n = 2^k with 1 <= k <= 21.
    explicit Radix4Plan(std::int32_t n);

    std::int32_t Size() const { return n_; }

    // Forward run, loading: the N real samples, packed and bit-reversed as above and through
    // the first stage, into positions 0 .. N/2 - 1 of re and im.
    void LoadReal(const long double* samples, long double* re, long double* im) const;
    // Forward run, the rest: afterwards positions 0 .. N-1 hold
    // X[k] = (1/√N)·Σ x[m]·e^(+2πi·k·m/N).
    void ForwardReal(long double* re, long double* im) const;

    // In place on positions 0 .. N-1: X[k] = (1/√N)·Σ x[m]·e^(-2πi·k·m/N).
    void InverseComplex(long double* re, long double* im) const;

private:
    struct Stage {
        std::int32_t quarter;   // joins four blocks of this many points
        std::size_t twiddles;   // offset of its (w^j, w^2j, w^3j) triples in twiddles_
    };

    template <int Sign>
    void Stages(long double* re, long double* im, std::int32_t count) const;
    void SplitRealHalves(long double* re, long double* im) const;
    template <int Sign>
    void JoinHalves(long double* re, long double* im) const;

    std::int32_t n_;
    std::int32_t half_;            // M = N/2, the length of the complex stages
    std::int32_t firstRadix_;      // 1 (for N = 2), 2, 4 or 8
    long double scale_;            // 1/√N in extended precision
    std::vector<Root> quarter_;    // e^(2πi·j/N) for j = 0 .. N/4
    std::vector<SplitValue> splitQuarter_;   // the same, parts re, im, for the real split
    Root e8_;                      // e^(iπ/4), for the radix-8 first stage
    std::vector<Stage> stages_;    // the radix-4 stages after the first, in running order
    std::vector<SplitValue> twiddles_;   // (w^j, w^2j, w^3j) of each stage, parts re, im
};

} // namespace distorsia
