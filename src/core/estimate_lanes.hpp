#pragma once
// The arithmetic of the estimates (cosines, Horner's rule), written once for every width of
// lanes: included only by the files compiled for each instruction set (estimate_lanes_avx2.cpp,
// estimate_lanes_avx512.cpp), which the estimates choose between at run time.
#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <limits>

// Unnamed: each including file has its own copy, built for its own instructions, which the
// linker must never merge with the other's.
namespace distorsia::estimate_lanes {
namespace {

// pi/2 = HalfPi1 + HalfPi2 + HalfPi3 + about 4.3e-35: the first two keep 30 significant bits,
// so that their products with a quotient of up to 22 bits are exact.
constexpr double HalfPi1 = 0x1.921fb54p+0;
constexpr double HalfPi2 = 0x1.10b46118p-30;
constexpr double HalfPi3 = 0x1.313198a2e0370p-61;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
// Adding 1.5*2^52 rounds a double below 2^51 to an integer (ties to even).
constexpr double RoundingShift = 0x1.8p52;
constexpr double ArgumentLimit = 0x1p22;

// cos and sin of j/64, j = 0..51, each as a double and the double nearest to the remainder.
// Computed with 80-digit decimal arithmetic.
struct TablePoint {
    double cosHigh, cosLow, sinHigh, sinLow;
};
constexpr TablePoint BaseTable[52] = {
    {0x1.0000000000000p+0, 0.0, 0.0, 0.0}, // 0
    {0x1.fff000155549fp-1, 0x1.28a28a03a5ef3p-55, 0x1.fffaaaaeeeed5p-7, -0x1.2ab639a9f0776p-63}, // 1
    {0x1.ffc00155527d3p-1, -0x1.3b54492d89b5bp-55, 0x1.ffeaaaeeee86fp-6, -0x1.cd406fb224ae2p-60}, // 2
    {0x1.ff7006bfdf99fp-1, -0x1.8b3b560648d5fp-56, 0x1.7fdc01032fba9p-5, -0x1.599bdf46e997ap-59}, // 3
    {0x1.ff0015549f4d3p-1, 0x1.328387b99426fp-55, 0x1.ffaaaeeed4edbp-5, -0x1.2d16d32684b69p-59}, // 4
    {0x1.fe7034129ef6fp-1, -0x1.cbf4337c96f97p-57, 0x1.3facb12d1755bp-4, -0x1.921915299468bp-58}, // 5
    {0x1.fdc06bf7e6b9bp-1, 0x1.31902b535f8dbp-55, 0x1.7f701032550e4p-4, 0x1.afc2d1800501ap-60}, // 6
    {0x1.fcf0c800e99b1p-1, 0x1.ea3d786d186acp-57, 0x1.bf1b78568391dp-4, 0x1.e91841dea4cc8p-58}, // 7
    {0x1.fc015527d5bd3p-1, 0x1.b68f35094efb8p-55, 0x1.feaaeee86ee36p-4, -0x1.afcb2bcc6f03bp-59}, // 8
    {0x1.faf22263c4bd3p-1, -0x1.52ace133a2769p-58, 0x1.1f0d3d7afceafp-3, -0x1.6ef95099769a5p-57}, // 9
    {0x1.f9c340a7cc428p-1, 0x1.c5b6b063b7462p-55, 0x1.3eb312c5d66cbp-3, 0x1.47d666b66cb91p-57}, // 10
    {0x1.f874c2e1eecf6p-1, -0x1.c6514e1332b16p-55, 0x1.5e44fcfa126f3p-3, -0x1.6f443063f89b6p-57}, // 11
    {0x1.f706bdf9ece1cp-1, -0x1.698c80c36dcb4p-55, 0x1.7dc102fbaf2b5p-3, 0x1.5ab50e23c97c3p-59}, // 12
    {0x1.f57948cff6797p-1, 0x1.e3a0d3e03b1d4p-57, 0x1.9d252d0cec312p-3, 0x1.9c43d80b1137dp-58}, // 13
    {0x1.f3cc7c3b3d16ep-1, -0x1.21a3ad28a3494p-57, 0x1.bc6f84edc6199p-3, 0x1.9c1a56a7b0cabp-57}, // 14
    {0x1.f20073086649fp-1, 0x1.b940416c1984bp-56, 0x1.db9e15fb5a5d0p-3, -0x1.32e20d6cc6fc2p-57}, // 15
    {0x1.f01549f7deea1p-1, 0x1.d3c1e99e5cafdp-55, 0x1.faaeed4f31577p-3, -0x1.15d88508e32b8p-57}, // 16
    {0x1.ee0b1fbc0f11cp-1, -0x1.bfd2380bbc3b1p-59, 0x1.0cd00cef36436p-2, -0x1.9fb0a0c93e2b4p-56}, // 17
    {0x1.ebe214f76efa8p-1, -0x1.02f9f12ba543ep-55, 0x1.1c37d64c6b876p-2, 0x1.46076fe0dcff4p-56}, // 18
    {0x1.e99a4c3a7cd83p-1, -0x1.2264b1bc53ce8p-55, 0x1.2b8ddc43eb49fp-2, 0x1.1553899f2d807p-57}, // 19
    {0x1.e733ea0193d40p-1, -0x1.6428b3546ce13p-55, 0x1.3ad129769d3d8p-2, 0x1.03d550487839ap-63}, // 20
    {0x1.e4af14b2a449cp-1, -0x1.68ca02e8a6833p-55, 0x1.4a00c9b0f3d20p-2, 0x1.823ba6bb08eadp-56}, // 21
    {0x1.e20bf49acd6c1p-1, -0x1.660aec7ef636bp-58, 0x1.591bc9fa2f597p-2, 0x1.7c74bac3fe0cbp-57}, // 22
    {0x1.df4ab3ebd875ep-1, -0x1.e2d8a7e6736c4p-55, 0x1.682138a38d7f7p-2, -0x1.d889202444aadp-56}, // 23
    {0x1.dc6b7eb995912p-1, 0x1.4b364776dcd35p-58, 0x1.7710255764214p-2, -0x1.6ead7314bb6cep-57}, // 24
    {0x1.d96e82f71a9dcp-1, 0x1.ff61bd5d2039dp-55, 0x1.85e7a12826949p-2, 0x1.8a40e9b5face0p-56}, // 25
    {0x1.d653f073e4040p-1, -0x1.76236434bec37p-55, 0x1.94a6be9f546c5p-2, -0x1.69ce13e683f58p-56}, // 26
    {0x1.d31bf8d8d7c06p-1, 0x1.e60dd3089cbddp-56, 0x1.a34c91cc50ccap-2, -0x1.a310e3b50cecdp-58}, // 27
    {0x1.cfc6cfa52ad9fp-1, 0x1.8b5b5508f2a0dp-55, 0x1.b1d8305321617p-2, -0x1.ae242cb99f519p-56}, // 28
    {0x1.cc54aa2b2972ep-1, 0x1.4ee162ba83a98p-57, 0x1.c048b17b140a3p-2, 0x1.19fe6757e9fa7p-57}, // 29
    {0x1.c8c5bf8ce1a84p-1, 0x1.ab3d1a1590123p-56, 0x1.ce9d2e3d4a51fp-2, -0x1.2fc8a12dae298p-57}, // 30
    {0x1.c51a48b8b175ep-1, -0x1.1bbb43b9aa880p-57, 0x1.dcd4c15329c9ap-2, 0x1.0d4c6e171fd9ap-56}, // 31
    {0x1.c1528065b7d50p-1, -0x1.892111312e828p-55, 0x1.eaee8744b05f0p-2, -0x1.789b43c9b027dp-58}, // 32
    {0x1.bd6ea310294f5p-1, 0x1.31bbcc88c109dp-56, 0x1.f8e99e76abc97p-2, 0x1.9d950af2d00a3p-58}, // 33
    {0x1.b96eeef58840ep-1, 0x1.45a3cc78fade0p-58, 0x1.0362939c69955p-1, -0x1.2d8cd78397b01p-55}, // 34
    {0x1.b553a410c104ep-1, 0x1.8ff7947027a15p-58, 0x1.0a4021e9e1001p-1, -0x1.6f643a13914f6p-55}, // 35
    {0x1.b11d04162a4c6p-1, 0x1.1dd561efbc0c2p-56, 0x1.110d0c4b69c3bp-1, 0x1.d918998809981p-55}, // 36
    {0x1.accb526f69de5p-1, 0x1.8fb6a8dd6b6ccp-55, 0x1.17c8e5f2eedb0p-1, 0x1.35e57102e2488p-57}, // 37
    {0x1.a85ed4373e02dp-1, 0x1.9be06385ec792p-57, 0x1.1e7343236574cp-1, 0x1.22a3fa4f41d5ap-56}, // 38
    {0x1.a3d7d0352bdcfp-1, -0x1.68dbaeca19669p-55, 0x1.250bb93788bbbp-1, 0x1.ea3d02457bccep-56}, // 39
    {0x1.9f368ed912f85p-1, -0x1.1d200c5791606p-55, 0x1.2b91dea88421ep-1, -0x1.fa371db216ab0p-55}, // 40
    {0x1.9a7b5a36a6514p-1, 0x1.722cfcc9fa7a9p-55, 0x1.32054b148bc4fp-1, 0x1.f6b42095a135bp-55}, // 41
    {0x1.95a67e00cb1fdp-1, -0x1.0befda21f862dp-55, 0x1.386597456282bp-1, -0x1.10fada93b07a8p-56}, // 42
    {0x1.90b84784ddaf7p-1, -0x1.0feb10ab93b87p-56, 0x1.3eb25d36cd53ap-1, -0x1.be570e1570fc0p-58}, // 43
    {0x1.8bb105a5dc900p-1, 0x1.863e03e9474c1p-55, 0x1.44eb381cf386bp-1, -0x1.3ed6c1e6a5505p-55}, // 44
    {0x1.869108d77a6c6p-1, 0x1.338ffe2bfe9ddp-56, 0x1.4b0fc46aab761p-1, 0x1.0da05738cc59cp-61}, // 45
    {0x1.8158a31916d5dp-1, -0x1.de8b90b8228dep-57, 0x1.511f9fd7b351cp-1, -0x1.5c0e861c48831p-55}, // 46
    {0x1.7c0827f09e54fp-1, -0x1.c73d6d72aee68p-57, 0x1.571a6966d59b3p-1, 0x1.c843b4d0fb197p-58}, // 47
    {0x1.769fec655211fp-1, -0x1.827d5cf8c68c5p-57, 0x1.5cffc16bf8f0dp-1, 0x1.96cb370eb578ap-55}, // 48
    {0x1.712046fa77678p-1, 0x1.425b0a5029c81p-55, 0x1.62cf49921ac79p-1, -0x1.edd9855b6241ap-55}, // 49
    {0x1.6b898fa9efb5dp-1, 0x1.15ac786ccf4b2p-56, 0x1.6888a4e134b2fp-1, -0x1.6b7d37644d5e6p-55}, // 50
    {0x1.65dc1fdeb8cbap-1, -0x1.97c1b47337c77p-58, 0x1.6e2b77c40bde1p-1, -0x1.0e729857fad53p-56}, // 51
};

// |j| <= 51 for |r| <= pi/4 + 2^-30.
constexpr int LargestPoint = 51;
constexpr int PointsPerQuadrant = 2 * LargestPoint + 1;

// (P, Q) = (cos, sin)(j/64 + q*pi/2) for q = 0..3 and j = -51..51, at q*103 + j + 51, each as
// head and tail: turning by pi/2 takes (cos, sin) to (-sin, cos), and sin(-a) = -sin a.
struct TurnedPoint {
    double pHigh, pLow, qHigh, qLow;
};
struct TurnedTable {
    TurnedPoint points[4 * PointsPerQuadrant];
};
constexpr TurnedTable MakeTurnedTable()
{
    TurnedTable table{};
    for (int q = 0; q < 4; ++q) {
        for (int j = -LargestPoint; j <= LargestPoint; ++j) {
            const TablePoint& b = BaseTable[j < 0 ? -j : j];
            const double sign = j < 0 ? -1.0 : 1.0;
            double p[2] = {b.cosHigh, b.cosLow};
            double s[2] = {sign * b.sinHigh, sign * b.sinLow};
            for (int turn = 0; turn < q; ++turn) {
                const double turnedP[2] = {-s[0], -s[1]};
                s[0] = p[0];
                s[1] = p[1];
                p[0] = turnedP[0];
                p[1] = turnedP[1];
            }
            table.points[q * PointsPerQuadrant + j + LargestPoint] = {p[0], p[1], s[0], s[1]};
        }
    }
    return table;
}
constexpr TurnedTable Turned = MakeTurnedTable();

constexpr double InverseFactorial(int n)
{
    double f = 1.0;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return 1.0 / f;
}

// The arguments side by side, Width lanes at a time.
template <int Width>
struct Lanes;
template <>
struct Lanes<4> {
    using Real = __m256d;
    using Integer = __m256i;
};
#ifdef __AVX512F__
template <>
struct Lanes<8> {
    using Real = __m512d;
    using Integer = __m512i;
};
#endif

template <int Width>
struct Pair {
    typename Lanes<Width>::Real high;
    typename Lanes<Width>::Real low;
};

// high + low == a + b exactly.
template <int Width, typename Real = typename Lanes<Width>::Real>
[[gnu::always_inline]] inline Pair<Width> TwoSum(Real a, Real b)
{
    const Real s = a + b;
    const Real bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The instructions that differ with the width: the fused a*b - c, the table lookups, |v| and
// the broadcast.
[[gnu::always_inline]] inline __m256d MultiplySubtract(__m256d a, __m256d b, __m256d c)
{
    return _mm256_fmsub_pd(a, b, c);
}
[[gnu::always_inline]] inline __m256d Gather(const double* base, __m256i index)
{
    return _mm256_i64gather_pd(base, index, 8);
}
// v in every lane (zero + v would lose the sign of -0).
template <int Width>
typename Lanes<Width>::Real Splat(double v);
template <>
[[gnu::always_inline]] inline __m256d Splat<4>(double v)
{
    return _mm256_set1_pd(v);
}
[[gnu::always_inline]] inline __m256d Absolute(__m256d v)
{
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
}
#ifdef __AVX512F__
[[gnu::always_inline]] inline __m512d MultiplySubtract(__m512d a, __m512d b, __m512d c)
{
    return _mm512_fmsub_pd(a, b, c);
}
[[gnu::always_inline]] inline __m512d Gather(const double* base, __m512i index)
{
    return _mm512_mask_i64gather_pd(_mm512_setzero_pd(), 0xff, index, base, 8);
}
template <>
[[gnu::always_inline]] inline __m512d Splat<8>(double v)
{
    return _mm512_set1_pd(v);
}
[[gnu::always_inline]] inline __m512d Absolute(__m512d v)
{
    return _mm512_abs_pd(v);
}
#endif

// cos x for |x| < 2^22, x = xHigh + xLow exactly, to within about 2^-74 (2^-70 claimed).
template <int Width>
[[gnu::always_inline]] inline Pair<Width> Cosines(typename Lanes<Width>::Real xHigh,
                                                                         typename Lanes<Width>::Real xLow)
{
    using Real = typename Lanes<Width>::Real;
    using Integer = typename Lanes<Width>::Integer;
    const Real zero = {};
    const Real shift = zero + RoundingShift;
    const Integer shiftBits = std::bit_cast<Integer>(shift);

    // x = k*pi/2 + r: the products with HalfPi1 and HalfPi2 are exact and every subtraction is
    // carried exactly as a sum; only the tail's additions round, at about 2^-83. The shifted
    // quotient holds k in its low bits.
    const Real kShifted = xHigh * TwoOverPi + shift;
    const Real k = kShifted - shift;
    const Pair<Width> a = TwoSum<Width>(xHigh, -(k * HalfPi1));
    const Pair<Width> b = TwoSum<Width>(a.high, -(k * HalfPi2));
    const Real cHigh = k * HalfPi3;
    const Real cLow = MultiplySubtract(k, zero + HalfPi3, cHigh);
    const Pair<Width> d = TwoSum<Width>(b.high, -cHigh);
    const Pair<Width> r = TwoSum<Width>(d.high, (((a.low + b.low) + d.low) + xLow) - cLow);

    // r = j/64 + u with |u| <= 1/128; r.high - j/64 is exact. The quadrant turns the table
    // point: cos(x) = cos(r + q*pi/2) = P cos u - Q sin u with (P, Q) = (cos, sin)(j/64 + q*pi/2).
    const Real jShifted = r.high * 64.0 + shift;
    const Real j = jShifted - shift;
    const Integer quadrant = (std::bit_cast<Integer>(kShifted) - shiftBits) & 3;
    const Integer point = std::bit_cast<Integer>(jShifted) - shiftBits + LargestPoint;
    // Four doubles a point.
    const Integer index = (quadrant * PointsPerQuadrant + point) * 4;
    const double* base = &Turned.points[0].pHigh;
    const Real pHigh = Gather(base, index);
    const Real pLow = Gather(base + 1, index);
    const Real qHigh = Gather(base + 2, index);
    const Real qLow = Gather(base + 3, index);

    const Real uHigh = r.high - j * (1.0 / 64.0);
    const Real uLow = r.low;

    // sin u = u + (uLow terms) + u^3 series; cos u - 1 = -u^2/2 + series. |u| < 2^-6.9: the
    // terms left out are below 2^-80.
    const Real z = uHigh * uHigh;
    const Real sinTail = uLow - 0.5 * (z * uLow) +
                         uHigh * (z * (-InverseFactorial(3) + z * (InverseFactorial(5) - z * InverseFactorial(7))));
    const Real squareLow = MultiplySubtract(uHigh, uHigh, z);
    const Real cosMinusOneHigh = -0.5 * z; // exact
    const Real cosMinusOneLow = -0.5 * (squareLow + 2.0 * (uHigh * uLow)) +
                                (z * z) * (InverseFactorial(4) + z * (-InverseFactorial(6) + z * InverseFactorial(8)));

    // P (1 + (cos u - 1)) - Q sin u = P + P (cos u - 1) - Q uHigh - Q sinTail
    const Real pcHigh = pHigh * cosMinusOneHigh;
    const Real pcLow = MultiplySubtract(pHigh, cosMinusOneHigh, pcHigh);
    const Real quHigh = qHigh * uHigh;
    const Real quLow = MultiplySubtract(qHigh, uHigh, quHigh);
    const Pair<Width> middle = TwoSum<Width>(pcHigh, -quHigh);
    const Pair<Width> head = TwoSum<Width>(pHigh, middle.high);
    const Real tail = head.low + middle.low + pLow + (pcLow - quLow) +
                      (pHigh * cosMinusOneLow + pLow * cosMinusOneHigh) - (qHigh * sinTail + qLow * uHigh);
    return {head.high, tail};
}

// Cosines of count arguments, Width at a time; see EstimateCosines.
template <int Width>
[[gnu::always_inline]] inline void CosinesInLanes(const double* xHighs, const double* xLows, double* heads,
                                                  double* tails, std::size_t count)
{
    using Real = typename Lanes<Width>::Real;
    using Integer = typename Lanes<Width>::Integer;
    const Real zero = {};
    const Real limit = zero + ArgumentLimit;
    const Real notANumber = zero + std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < count; i += Width) {
        const std::size_t n = std::min<std::size_t>(Width, count - i);
        Real xHigh = zero, xLow = zero;
        if (n == Width) [[likely]] {
            __builtin_memcpy(&xHigh, xHighs + i, sizeof xHigh);
            __builtin_memcpy(&xLow, xLows + i, sizeof xLow);
        } else {
            // The last lanes of a short group are zeros.
            __builtin_memcpy(&xHigh, xHighs + i, n * sizeof(double));
            __builtin_memcpy(&xLow, xLows + i, n * sizeof(double));
        }
        // Refused arguments (a NaN too) go through the lanes as 0 and come out as NaN.
        const Integer accepted = (xHigh < limit) & (xHigh > -limit);
        const Pair<Width> c = Cosines<Width>(accepted ? xHigh : zero, accepted ? xLow : zero);
        const Real head = accepted ? c.high : notANumber;
        if (n == Width) [[likely]] {
            __builtin_memcpy(heads + i, &head, sizeof head);
            __builtin_memcpy(tails + i, &c.low, sizeof c.low);
        } else {
            __builtin_memcpy(heads + i, &head, n * sizeof(double));
            __builtin_memcpy(tails + i, &c.low, n * sizeof(double));
        }
    }
}

// Horner's rule with the running value stored as a double after each step, as the x87 does it:
// r = double(extended(extended(r * x) + a)). In double-double the exact r*x + a is known to a
// few units of 2^-105; the extended roundings move it by at most 2^-64 of |r*x| and of |r*x + a|.
// Where the exact value with that margin lies within the rounding cell of the nearest double d,
// the step stores d. Otherwise, or where d is near the ends of the double range, the lane gives
// up. (Above 2^-960 the margin also covers a product too small for its low part to be exact.)
template <int Width>
[[gnu::always_inline]] inline void StoredHornerInLanes(const double* coefficients, std::size_t steps,
                                                       const double* xs, double* values, std::size_t count)
{
    using Real = typename Lanes<Width>::Real;
    using Integer = typename Lanes<Width>::Integer;
    const Real zero = {};
    const Real notANumber = zero + std::numeric_limits<double>::quiet_NaN();
    const Integer exponentMask = Integer{} + 0x7ff0000000000000LL;
    const Real smallest = zero + 0x1p-960;
    const Real largest = zero + 0x1p1020;
    for (std::size_t i = 0; i < count; i += Width) {
        const std::size_t n = std::min<std::size_t>(Width, count - i);
        Real x = zero;
        if (n == Width) [[likely]]
            __builtin_memcpy(&x, xs + i, sizeof x);
        else
            __builtin_memcpy(&x, xs + i, n * sizeof(double));
        Real r = Splat<Width>(coefficients[0]);
        Integer decided = (x == x); // all true, false for a NaN
        for (std::size_t step = 1; step <= steps; ++step) {
            const Real a = Splat<Width>(coefficients[step]);
            const Real productHigh = r * x;
            const Real productLow = MultiplySubtract(r, x, productHigh);
            const Pair<Width> sum = TwoSum<Width>(productHigh, a);
            const Real tail = sum.low + productLow;
            const Pair<Width> stored = TwoSum<Width>(sum.high, tail);
            // Twice the extended roundings' reach, and the rounding of tail.
            const Real margin = 0x1p-62 * (Absolute(productHigh) + Absolute(a)) + 0x1p-52 * Absolute(tail);
            // 2^E for |d| in [2^E, 2^(E+1)): d's cell reaches half its unit in the last place,
            // 2^(E-53), on both sides, except below a power of two where it reaches half as far.
            const Real power = std::bit_cast<Real>(std::bit_cast<Integer>(stored.high) & exponentMask);
            const Real reach = Absolute(stored.high) == power ? power * 0x1p-54 : power * 0x1p-53;
            // An exact zero (r*x = -a with an exact product, or zeros alone) is the zero of the
            // sum of the product and a, signed by the same rules in both formats.
            const Integer zeroStep = (sum.high == zero) & (productLow == zero) &
                                     ((Absolute(productHigh) >= smallest) | (productHigh == zero));
            decided &= zeroStep |
                       ((Absolute(stored.low) + margin < reach) & (power >= smallest) & (power <= largest));
            r = zeroStep ? sum.high : stored.high;
        }
        const Real value = decided ? r : notANumber;
        if (n == Width) [[likely]]
            __builtin_memcpy(values + i, &value, sizeof value);
        else
            __builtin_memcpy(values + i, &value, n * sizeof(double));
    }
}

} // namespace
} // namespace distorsia::estimate_lanes
