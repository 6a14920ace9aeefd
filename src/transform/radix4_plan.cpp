#include "transform/radix4_plan.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace distorsia {

namespace {

// Points whose real and imaginary parts (2 * 16 bytes each) stay in the core's own cache
// while several stages work on them: 4,096 points, 128 KiB.
constexpr std::int32_t CacheSpan = 4096;

struct Cx {
    long double re;
    long double im;
};

inline Cx Times(Cx a, Cx w)
{
    return {a.re * w.re - a.im * w.im, a.re * w.im + a.im * w.re};
}

struct Four {
    Cx z0, z1, z2, z3;
};

// The radix-4 butterfly of decimation in time, inputs in bit-reversed block order and
// already multiplied by their twiddles: a from the first block, b from the second (by
// w^2j), c from the third (by w^j), d from the fourth (by w^3j). Sign is the kernel's.
template <int Sign>
inline Four Butterfly4(Cx a, Cx b, Cx c, Cx d)
{
    const Cx y0{a.re + b.re, a.im + b.im}, y1{a.re - b.re, a.im - b.im};
    const Cx s{c.re + d.re, c.im + d.im}, t{c.re - d.re, c.im - d.im};
    // y1 ± Sign·i·t
    return {{y0.re + s.re, y0.im + s.im},
            {y1.re - Sign * t.im, y1.im + Sign * t.re},
            {y0.re - s.re, y0.im - s.im},
            {y1.re + Sign * t.im, y1.im - Sign * t.re}};
}

inline void Store(const Four& z, long double* re, long double* im, std::int32_t stride)
{
    re[0] = z.z0.re;
    im[0] = z.z0.im;
    re[stride] = z.z1.re;
    im[stride] = z.z1.im;
    re[2 * stride] = z.z2.re;
    im[2 * stride] = z.z2.im;
    re[3 * stride] = z.z3.re;
    im[3 * stride] = z.z3.im;
}

// Moves one extended value with plain memory moves: exact, and cheaper than an x87 load
// and store of the 80-bit format.
inline void CopyValue(long double* to, const long double* from)
{
    std::memcpy(to, from, sizeof(long double));
}

// -value by flipping the sign bit (bit 79 of the 80-bit format), exact like the x87's own
// change of sign.
inline void CopyNegated(long double* to, const long double* from)
{
    alignas(16) unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, from, sizeof bytes);
    bytes[9] ^= 0x80;
    std::memcpy(to, bytes, sizeof bytes);
}

inline void SwapValues(long double* a, long double* b)
{
    alignas(16) unsigned char held[sizeof(long double)];
    std::memcpy(held, a, sizeof held);
    std::memcpy(a, b, sizeof held);
    std::memcpy(b, held, sizeof held);
}

// j + 1 with the bits of j read backwards (top bit = half of the count): carry downwards.
inline std::int32_t ReverseIncrement(std::int32_t j, std::int32_t count)
{
    std::int32_t bit = count >> 1;
    while (j & bit) {
        j ^= bit;
        bit >>= 1;
    }
    return j | bit;
}

// Position i to position reverse(i), reverse taken over log2(count) bits.
void BitReverse(long double* re, long double* im, std::int32_t count)
{
    std::int32_t j = 0;
    for (std::int32_t i = 0; i < count - 1; ++i) {
        if (i < j) {
            SwapValues(re + i, re + j);
            SwapValues(im + i, im + j);
        }
        j = ReverseIncrement(j, count);
    }
}

// The transform of Radix points standing in bit-reversed order, point t given by v(t),
// into out[0 .. Radix-1]. e8 is e^(iπ/4), used by radix 8 only. Radix 8 reads its inputs
// twice, for the sums and for the differences of the pairs: reloading is cheaper than
// spilling sixteen extended values off the x87 stack.
template <int Radix, int Sign, class Point>
inline void FirstBlock(Point v, long double* outRe, long double* outIm, Cx e8)
{
    if constexpr (Radix == 2) {
        const Cx a = v(0), b = v(1);
        outRe[0] = a.re + b.re;
        outIm[0] = a.im + b.im;
        outRe[1] = a.re - b.re;
        outIm[1] = a.im - b.im;
    } else if constexpr (Radix == 4) {
        Store(Butterfly4<Sign>(v(0), v(1), v(2), v(3)), outRe, outIm, 1);
    } else {
        static_assert(Radix == 8);
        // Pairs, then the radix-4 stage of quarter 2: the sums of the pairs join with twiddle
        // 1 into the even outputs, the differences with e8, e8² = Sign·i and e8³ into the odd
        // ones. Written out in the order that keeps at most eight values live (see
        // Radix4Block), reading inputs again rather than holding them.
        auto r = [&](int t) { return v(t).re; };
        auto i = [&](int t) { return v(t).im; };
        {
            const long double cr = r(4) + r(5), dr = r(6) + r(7);
            const long double sr = cr + dr, tr = cr - dr;
            const long double ci = i(4) + i(5), di = i(6) + i(7);
            const long double si = ci + di, ti = ci - di;
            const long double br = r(2) + r(3), ar = r(0) + r(1);
            const long double y0r = ar + br, y1r = ar - br;
            outRe[0] = y0r + sr;
            outRe[4] = y0r - sr;
            outRe[2] = y1r - Sign * ti;
            outRe[6] = y1r + Sign * ti;
            const long double bi = i(2) + i(3), ai = i(0) + i(1);
            const long double y0i = ai + bi, y1i = ai - bi;
            outIm[0] = y0i + si;
            outIm[4] = y0i - si;
            outIm[2] = y1i + Sign * tr;
            outIm[6] = y1i - Sign * tr;
        }
        {
            // c = (v4 - v5)·e8 and d = (v6 - v7)·e8³, with e8³ = (-e8.im, e8.re) conjugated
            // like e8 for Sign = -1.
            const long double e = e8.re, f = Sign * e8.im;
            const long double u5r = r(4) - r(5), u5i = i(4) - i(5);
            const long double cr = u5r * e - u5i * f, ci = u5r * f + u5i * e;
            const long double u7r = r(6) - r(7), u7i = i(6) - i(7);
            const long double g = -e8.im, h = Sign * e8.re;
            const long double dr = u7r * g - u7i * h, di = u7r * h + u7i * g;
            const long double sr = cr + dr, tr = cr - dr;
            const long double si = ci + di, ti = ci - di;
            // b = (v2 - v3)·Sign·i
            const long double br = -Sign * (i(2) - i(3)), ar = r(0) - r(1);
            const long double y0r = ar + br, y1r = ar - br;
            outRe[1] = y0r + sr;
            outRe[5] = y0r - sr;
            outRe[3] = y1r - Sign * ti;
            outRe[7] = y1r + Sign * ti;
            const long double bi = Sign * (r(2) - r(3)), ai = i(0) - i(1);
            const long double y0i = ai + bi, y1i = ai - bi;
            outIm[1] = y0i + si;
            outIm[5] = y0i - si;
            outIm[3] = y1i + Sign * tr;
            outIm[7] = y1i - Sign * tr;
        }
    }
}

// Bit reversal of the Radix low bits of a position: where its point lies within its block.
template <int Radix>
constexpr std::int32_t BlockReverse(std::int32_t t)
{
    if constexpr (Radix == 2)
        return t;
    else if constexpr (Radix == 4)
        return ((t & 1) << 1) | (t >> 1);
    else
        return ((t & 1) << 2) | (t & 2) | (t >> 2);
}

// The forward loading: point p of the packed input is (samples[2p], samples[2p+1]); block b
// of the first stage holds the points reverse(b) + BlockReverse(t)·blocks, t < Radix.
template <int Radix>
void LoadBlocks(const long double* samples, long double* re, long double* im, std::int32_t blocks, Cx e8)
{
    std::int32_t reversed = 0;
    for (std::int32_t b = 0; b < blocks; ++b) {
        const long double* const base = samples + 2 * reversed;
        auto point = [&](int t) {
            const long double* p = base + 2 * BlockReverse<Radix>(t) * blocks;
            return Cx{p[0], p[1]};
        };
        FirstBlock<Radix, +1>(point, re + b * Radix, im + b * Radix, e8);
        reversed = ReverseIncrement(reversed, blocks);
    }
}

template <int Radix, int Sign>
void FirstStageInPlace(long double* re, long double* im, std::int32_t count, Cx e8)
{
    for (std::int32_t b = 0; b < count; b += Radix) {
        // A copy, since the block is read again after its first outputs are written.
        long double vr[Radix], vi[Radix];
        for (int t = 0; t < Radix; ++t) {
            CopyValue(vr + t, re + b + t);
            CopyValue(vi + t, im + b + t);
        }
        FirstBlock<Radix, Sign>([&](int t) { return Cx{vr[t], vi[t]}; }, re + b, im + b, e8);
    }
}

// The radix-4 step that joins four transforms of `quarter` points, standing one after the
// other from re, im, into one of 4·quarter points. twiddles holds, for j < quarter, w^j,
// w^2j, w^3j with w = e^(2πi/(4·quarter)); Sign = -1 conjugates them.
// The butterfly is written out so that no more than eight values are live at once: the x87
// stack holds eight, and every value spilled off it costs an 80-bit store and load, the
// dearest operations here. So the third and fourth inputs are combined first, and the real
// outputs are stored before the imaginary ones are formed.
template <int Sign>
void Radix4Block(long double* __restrict re, long double* __restrict im, std::int32_t quarter,
                 const SplitValue* __restrict twiddles)
{
    long double* const r0 = re;
    long double* const i0 = im;
    long double* const r1 = r0 + quarter;
    long double* const i1 = i0 + quarter;
    long double* const r2 = r1 + quarter;
    long double* const i2 = i1 + quarter;
    long double* const r3 = r2 + quarter;
    long double* const i3 = i2 + quarter;
    const SplitValue* w = twiddles;
    for (std::int32_t j = 0; j < quarter; ++j, w += 6) {
        // c = x2·w^j, d = x3·w^3j, b = x1·w^2j (bit-reversed block order).
        const long double x2r = r2[j], x2i = i2[j];
        const long double cr = x2r * w[0].Value() - x2i * (Sign * w[1].Value());
        const long double ci = x2r * (Sign * w[1].Value()) + x2i * w[0].Value();
        const long double x3r = r3[j], x3i = i3[j];
        const long double dr = x3r * w[4].Value() - x3i * (Sign * w[5].Value());
        const long double di = x3r * (Sign * w[5].Value()) + x3i * w[4].Value();
        const long double sr = cr + dr, tr = cr - dr;
        const long double si = ci + di, ti = ci - di;
        const long double br = r1[j] * w[2].Value() - i1[j] * (Sign * w[3].Value());
        const long double bi = r1[j] * (Sign * w[3].Value()) + i1[j] * w[2].Value();
        const long double ar = r0[j];
        const long double y0r = ar + br, y1r = ar - br;
        // Outputs y0 ± s and y1 ± Sign·i·t.
        r0[j] = y0r + sr;
        r2[j] = y0r - sr;
        r1[j] = y1r - Sign * ti;
        r3[j] = y1r + Sign * ti;
        const long double ai = i0[j];
        const long double y0i = ai + bi, y1i = ai - bi;
        i0[j] = y0i + si;
        i2[j] = y0i - si;
        i1[j] = y1i + Sign * tr;
        i3[j] = y1i - Sign * tr;
    }
}

} // namespace

Radix4Plan::Radix4Plan(std::int32_t n)
    : n_(n), half_(n / 2), scale_(1.0L / std::sqrt(static_cast<long double>(n))), quarter_(QuarterTurnRoots(n))
{
    const int doublings = std::countr_zero(static_cast<std::uint32_t>(half_));
    firstRadix_ = doublings == 0 ? 1 : doublings == 1 ? 2 : doublings % 2 == 0 ? 4 : 8;
    e8_ = n >= 8 ? quarter_[n / 8] : Root{0.0L, 0.0L};

    const std::int32_t quarterTurn = n / 4;
    // e^(2πi·index/N) for index < N, from the quarter turn by exact rotations of i.
    auto root = [&](std::int32_t index) {
        Root r = quarter_[index % quarterTurn];
        for (std::int32_t turns = index / quarterTurn; turns > 0; --turns)
            r = {-r.im, r.re};
        return r;
    };
    splitQuarter_.reserve(2 * quarter_.size());
    for (const Root& r : quarter_) {
        splitQuarter_.push_back(SplitValue::Of(r.re));
        splitQuarter_.push_back(SplitValue::Of(r.im));
    }
    // Sized once: at 2^20 points the table holds a million values, and growing it by copies
    // cost as much as filling it.
    std::size_t twiddleCount = 0;
    for (std::int32_t quarter = firstRadix_; 4 * quarter <= half_; quarter *= 4)
        twiddleCount += 6 * static_cast<std::size_t>(quarter); // three roots, two parts each
    twiddles_.reserve(twiddleCount);
    for (std::int32_t quarter = firstRadix_; 4 * quarter <= half_; quarter *= 4) {
        stages_.push_back({quarter, twiddles_.size()});
        const std::int32_t step = n / (4 * quarter);   // w = e^(2πi·step/N)
        for (std::int32_t j = 0; j < quarter; ++j) {
            for (std::int32_t power = 1; power <= 3; ++power) {
                const Root r = root(power * j * step);
                twiddles_.push_back(SplitValue::Of(r.re));
                twiddles_.push_back(SplitValue::Of(r.im));
            }
        }
    }
}

void Radix4Plan::LoadReal(const long double* samples, long double* re, long double* im) const
{
    const Cx e8{e8_.re, e8_.im};
    const std::int32_t blocks = half_ / firstRadix_;
    switch (firstRadix_) {
    case 1:
        CopyValue(re, samples);
        CopyValue(im, samples + 1);
        break;
    case 2:
        LoadBlocks<2>(samples, re, im, blocks, e8);
        break;
    case 4:
        LoadBlocks<4>(samples, re, im, blocks, e8);
        break;
    default:
        LoadBlocks<8>(samples, re, im, blocks, e8);
        break;
    }
}

// The radix-4 stages over `count` points (M, or both halves of N). The stages whose blocks
// fit in the cache run one span after the other, every such stage over a span before the
// next span: each butterfly sees exactly the values it would see stage after stage over the
// whole count, but the data is fetched from memory once for all of them instead of once a
// stage.
template <int Sign>
void Radix4Plan::Stages(long double* re, long double* im, std::int32_t count) const
{
    std::size_t inCache = 0;
    while (inCache < stages_.size() && 4 * stages_[inCache].quarter <= std::min(CacheSpan, count))
        ++inCache;
    auto run = [&](const Stage& stage, std::int32_t from, std::int32_t to) {
        for (std::int32_t base = from; base < to; base += 4 * stage.quarter)
            Radix4Block<Sign>(re + base, im + base, stage.quarter, twiddles_.data() + stage.twiddles);
    };
    if (inCache > 0) {
        const std::int32_t span = 4 * stages_[inCache - 1].quarter;
        for (std::int32_t from = 0; from < count; from += span)
            for (std::size_t s = 0; s < inCache; ++s)
                run(stages_[s], from, from + span);
    }
    for (std::size_t s = inCache; s < stages_.size(); ++s)
        run(stages_[s], 0, count);
}

void Radix4Plan::ForwardReal(long double* re, long double* im) const
{
    Stages<+1>(re, im, half_);
    SplitRealHalves(re, im);
}

void Radix4Plan::InverseComplex(long double* re, long double* im) const
{
    BitReverse(re, im, n_);
    // Both halves are transforms of M points of their own until the joining stage.
    const Cx e8{e8_.re, e8_.im};
    switch (firstRadix_) {
    case 1:
        break;
    case 2:
        FirstStageInPlace<2, -1>(re, im, n_, e8);
        break;
    case 4:
        FirstStageInPlace<4, -1>(re, im, n_, e8);
        break;
    default:
        FirstStageInPlace<8, -1>(re, im, n_, e8);
        break;
    }
    Stages<-1>(re, im, n_);
    JoinHalves<-1>(re, im);
}

// Z = E + i·O, E and O the transforms of the even and odd samples, both of real data:
// E[k] = (Z[k] + conj Z[M-k])/2, O[k] = (Z[k] - conj Z[M-k])/(2i), and
// X[k] = E[k] + W^k·O[k], X[M-k] = conj(E[k] - W^k·O[k]), with W = e^(2πi/N);
// the upper half mirrors the lower: X[N-k] = conj X[k]. The upper half is free on entry.
void Radix4Plan::SplitRealHalves(long double* __restrict re, long double* __restrict im) const
{
    const std::int32_t m = half_;
    const long double s = scale_;
    const long double z0r = re[0], z0i = im[0];
    re[0] = (z0r + z0i) * s;
    im[0] = 0.0L;
    re[m] = (z0r - z0i) * s;
    im[m] = 0.0L;
    if (m < 2)
        return;

    const long double c = scale_ / 2;   // the halves of E and O, folded into the scale (exact)
    for (std::int32_t k = 1, l = m - 1; k < l; ++k, --l) {
        // 2O = (Z[k] - conj Z[l])/i first, then T = W^k·2O, then 2E: at most eight values
        // live (see Radix4Block).
        const long double or_ = im[k] + im[l], oi = re[l] - re[k];
        const SplitValue* w = &splitQuarter_[2 * static_cast<std::size_t>(k)];
        const long double tr = w[0].Value() * or_ - w[1].Value() * oi;
        const long double ti = w[0].Value() * oi + w[1].Value() * or_;
        const long double er = re[k] + re[l];
        const long double pr = (er + tr) * c, qr = (er - tr) * c;   // X[k], X[M+k] = conj X[M-k]
        const long double ei = im[k] - im[l];
        const long double pi = (ei + ti) * c, qi = (ei - ti) * c;
        re[k] = pr;
        re[l] = qr;
        im[k] = pi;
        im[l] = -qi;
    }

    // k = M/2 pairs with itself: W^k = i, and X[M/2] = Z[M/2].
    const std::int32_t h = m / 2;
    re[h] = re[h] * s;
    im[h] = im[h] * s;

    // The upper half, X[N-k] = conj X[k], by moving bytes: exact, and far cheaper than
    // storing the 80-bit values from the x87 stack a second time.
    for (std::int32_t k = 1; k < m; ++k) {
        CopyValue(re + (n_ - k), re + k);
        CopyNegated(im + (n_ - k), im + k);
    }
}

// The last radix-2 stage of the inverse run, which joins the two halves, with the 1/√N scale.
template <int Sign>
void Radix4Plan::JoinHalves(long double* __restrict re, long double* __restrict im) const
{
    const std::int32_t m = half_;
    const std::int32_t q = n_ / 4;
    const long double s = scale_;
    for (std::int32_t j = 0; j < m; ++j) {
        // Past a quarter turn: e^(2πi·j/N) = i·e^(2πi·(j - N/4)/N).
        const Root r = j < q || q == 0 ? quarter_[j] : Root{-quarter_[j - q].im, quarter_[j - q].re};
        const Cx t = Times({re[m + j], im[m + j]}, {r.re, Sign * r.im});
        const long double ar = re[j], ai = im[j];
        re[j] = (ar + t.re) * s;
        im[j] = (ai + t.im) * s;
        re[m + j] = (ar - t.re) * s;
        im[m + j] = (ai - t.im) * s;
    }
}

} // namespace distorsia
