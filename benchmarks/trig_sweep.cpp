// Accuracy sweep of SinExt and CosExt against the C library's sinl and cosl, run by hand:
//   trig_sweep [millions of arguments per sweep, default 30]
// For each sweep it prints the largest difference in units of 2^-64 and how many results
// differ at all. The arguments are an even grid with a fixed-seed jitter (so that every bit
// of the significand varies), with alternating signs over [0, 1e6].
#include "core/arithmetic.hpp"
#include "core/extended_trig.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

struct Sweep {
    const char* name;
    long double low;
    long double high;
    bool alternateSigns;
};

struct Tally {
    long long differing = 0;
    long double largest = 0.0L;
    long double worstArgument = 0.0L;

    void Add(long double x, long double got, long double expected)
    {
        if (got == expected)
            return;
        ++differing;
        const long double difference = std::fabs(got - expected);
        if (difference > largest) {
            largest = difference;
            worstArgument = x;
        }
    }

    void Print(const char* sweep, const char* function, long long count) const
    {
        std::printf("%-16s %s: %lld of %lld differ, largest difference %.3Lg * 2^-64", sweep, function, differing,
                    count, largest * 0x1p64L);
        if (differing > 0)
            std::printf(" at x = %.21Lg", worstArgument);
        std::printf("\n");
    }
};

} // namespace

int main(int argc, char** argv)
{
    const long long millions = argc > 1 ? std::atoll(argv[1]) : 30;
    if (millions <= 0) {
        std::fprintf(stderr, "usage: trig_sweep [millions of arguments per sweep]\n");
        return 2;
    }
    const long long count = millions * 1'000'000;
    const Sweep sweeps[] = {
        {"[0, 1e6]", 0.0L, 1.0e6L, true},
        {"[0, 2pi]", 0.0L, distorsia::TwoPi, false},
    };
    bool withinTolerance = true;
    for (const Sweep& sweep : sweeps) {
        std::mt19937_64 generator(2024);
        const long double step = (sweep.high - sweep.low) / static_cast<long double>(count);
        Tally sine;
        Tally cosine;
        for (long long i = 0; i < count; ++i) {
            const long double jitter = static_cast<long double>(generator() >> 1) * 0x1p-63L;
            long double x = sweep.low + (static_cast<long double>(i) + jitter) * step;
            if (sweep.alternateSigns && (i & 1) != 0)
                x = -x;
            sine.Add(x, distorsia::SinExt(x), sinl(x));
            cosine.Add(x, distorsia::CosExt(x), cosl(x));
        }
        sine.Print(sweep.name, "sin", count);
        cosine.Print(sweep.name, "cos", count);
        withinTolerance = withinTolerance && sine.largest <= 0x1p-64L && cosine.largest <= 0x1p-64L;
    }
    return withinTolerance ? 0 : 1;
}
