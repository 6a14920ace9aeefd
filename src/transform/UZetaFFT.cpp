#include "transform/UZetaFFT.hpp"

#include "core/arithmetic.hpp"
#include "core/errors.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace distorsia {

namespace {

// Counts that are not powers of two are summed directly up to this many points (16.8
// million products at most) and left untransformed above it.
constexpr std::int32_t DirectLimit = 4096;

// X[k] = Σ x[m]·e^(Sign·2πi·k·m/N), the angle of each product taken from the table of the
// N roots at (k·m mod N), which is exact, instead of a sine and cosine per pair. The order
// of the additions is the literal one: (x_re·c + sum) - x_im·s and (x_re·s + sum) + x_im·c.
template <int Sign>
void DirectSums(const long double* re, const long double* im, std::int32_t n, const Root* roots,
                long double* sumRe, long double* sumIm)
{
    for (std::int32_t k = 0; k < n; ++k) {
        long double sr = 0.0L, si = 0.0L;
        std::int32_t index = 0;
        for (std::int32_t m = 0; m < n; ++m) {
            const long double c = roots[index].re, s = Sign * roots[index].im;
            sr = (re[m] * c + sr) - im[m] * s;
            si = (re[m] * s + si) + im[m] * c;
            index += k;
            if (index >= n)
                index -= n;
        }
        sumRe[k] = sr;
        sumIm[k] = si;
    }
}

// Moves one extended value with plain memory moves (exact, and cheaper than x87 load/store).
inline void CopyValue(long double* to, const long double* from)
{
    std::memcpy(to, from, sizeof(long double));
}

} // namespace

std::int32_t Puissance2(std::int32_t e, MessageSink& platform)
{
    if (e > ExposantMax || e < 1)
        platform.ShowMessage("erreur d'exposant");
    const std::int64_t doublings = e < 0 ? -static_cast<std::int64_t>(e) : e;
    std::int32_t power = 1;
    for (std::int64_t i = 0; i < doublings; ++i)
        power = AddInt32(power, power);   // the 31st doubling is the integer-overflow error
    return power;
}

std::int32_t ExposantDe2(std::int32_t n)
{
    for (std::int32_t k = 1; k <= ExposantMax; ++k) {
        if (n == (std::int32_t{1} << k))
            return k;
    }
    return 0;
}

TZetaFFT::TZetaFFT(MessageSink& platform)
    : TailleMax(Puissance2(ExposantMax, platform)),
      Mesure1(TailleMax + 1),
      Mesure2(TailleMax + 1),
      Module(TailleMax + 1),
      PartieReelle(TailleMax + 2),
      PartieImaginaire(TailleMax + 2)
{
}

bool TZetaFFT::Transformer(std::int32_t direction, std::int32_t n)
{
    if (direction != 1 && direction != -1)
        return false;
    // Past the capacity every step would run off the tables: refused, like a wrong direction.
    if (n > TailleMax)
        return false;
    // Both transforms start with the scale 1/√N, which fails for these counts; checked here,
    // before any table has moved.
    if (n == 0)
        throw FloatDivisionByZero();
    if (n < 0)
        throw FloatInvalidOperation();

    const bool fast = ExposantDe2(n) != 0;
    // The kept tables of roots are made before the first table changes.
    if (fast && (!fastPlan_ || fastPlan_->Size() != n)) {
        fastPlan_.reset();
        fastPlan_ = std::make_unique<Radix4Plan>(n);
    } else if (!fast && n <= DirectLimit && directRoots_.size() != static_cast<std::size_t>(n)) {
        directRoots_ = WholeTurnRoots(n);
    }

    if (fast) {
        TransformeeRapide(direction, n);
    } else {
        if (direction == 1)
            ChargerMesure1(n);
        else
            RemonterResultats(n);
        TransformeeDirecte(direction, n);
        DescendreResultats(n);
    }
    // The forward result of real samples mirrors itself, X[N-k] = conj X[k], so its upper
    // moduli are the lower ones.
    CalculerModules(n, fast && direction == 1);
    return true;
}

// The forward input of the direct sum onto the work positions 1 .. N with zero imaginary
// parts.
void TZetaFFT::ChargerMesure1(std::int32_t n)
{
    const long double* samples = Mesure1.data();
    long double* re = WorkRe();
    long double* im = WorkIm();
    for (std::int32_t i = 0; i < n; ++i) {
        CopyValue(re + i, samples + i);
        im[i] = 0.0L;
    }
}

// The inverse input from positions 0 .. N-1 up onto the work positions 1 .. N.
void TZetaFFT::RemonterResultats(std::int32_t n)
{
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(long double);
    std::memmove(PartieReelle.data() + 1, PartieReelle.data(), bytes);
    std::memmove(PartieImaginaire.data() + 1, PartieImaginaire.data(), bytes);
}

// The fast path works on positions 0 .. N-1 directly, where the points stand between runs:
// no move up before it nor down after it. The forward samples go in as the fast transform
// wants them (N/2 complex points in bit-reversed order, through the first stage, which joins
// points that the loading visits together anyway). Position N then takes a copy of point
// N-1, as the move down of the other paths leaves it.
void TZetaFFT::TransformeeRapide(std::int32_t direction, std::int32_t n)
{
    long double* re = PartieReelle.data();
    long double* im = PartieImaginaire.data();
    if (direction == 1) {
        fastPlan_->LoadReal(Mesure1.data(), re, im);
        fastPlan_->ForwardReal(re, im);
    } else {
        fastPlan_->InverseComplex(re, im);
    }
    CopyValue(re + n, re + n - 1);
    CopyValue(im + n, im + n - 1);
}

void TZetaFFT::TransformeeDirecte(std::int32_t direction, std::int32_t n)
{
    if (n > DirectLimit)
        return;
    const long double scale = 1.0L / std::sqrt(static_cast<long double>(n));
    std::vector<long double> sumRe(static_cast<std::size_t>(n));
    std::vector<long double> sumIm(static_cast<std::size_t>(n));
    long double* re = WorkRe();
    long double* im = WorkIm();
    if (direction == 1)
        DirectSums<+1>(re, im, n, directRoots_.data(), sumRe.data(), sumIm.data());
    else
        DirectSums<-1>(re, im, n, directRoots_.data(), sumRe.data(), sumIm.data());
    // The inputs are overwritten only once every sum is complete.
    for (std::int32_t k = 0; k < n; ++k) {
        re[k] = sumRe[k] * scale;
        im[k] = sumIm[k] * scale;
    }
}

// The points back down to positions 0 .. N-1. The ascending move leaves position N of both
// part tables holding a copy of point N-1.
void TZetaFFT::DescendreResultats(std::int32_t n)
{
    const std::size_t bytes = static_cast<std::size_t>(n) * sizeof(long double);
    std::memmove(PartieReelle.data(), PartieReelle.data() + 1, bytes);
    std::memmove(PartieImaginaire.data(), PartieImaginaire.data() + 1, bytes);
}

// The moduli of points 0 .. N-1; with `mirrored` (X[N-k] = conj X[k] exactly) those above
// N/2 are copies of those below, equal to what the sum of squares would give.
void TZetaFFT::CalculerModules(std::int32_t n, bool mirrored)
{
    const long double* re = PartieReelle.data();
    const long double* im = PartieImaginaire.data();
    long double* modulus = Module.data();
    const std::int32_t computed = mirrored ? n / 2 + 1 : n;
    bool finite = true;
    for (std::int32_t i = 0; i < computed; ++i) {
        const long double value = std::sqrt(im[i] * im[i] + re[i] * re[i]);
        modulus[i] = value;
        finite &= value <= LDBL_MAX;   // false for an infinity and for a NaN
    }
    for (std::int32_t i = computed; i < n; ++i)
        CopyValue(modulus + i, modulus + (n - i));
    if (finite)
        return;
    // Only an overflow in the sums, or a caller's non-finite input, gets here; the first such
    // point names the error.
    for (std::int32_t i = 0; i < n; ++i) {
        if (std::isinf(modulus[i]))
            throw FloatOverflow();
        if (std::isnan(modulus[i]))
            throw FloatInvalidOperation();
    }
}

} // namespace distorsia
