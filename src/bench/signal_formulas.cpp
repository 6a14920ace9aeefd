#include "bench/signal_formulas.hpp"

#include "core/arithmetic.hpp"
#include "core/cosine_estimate.hpp"
#include "core/extended_trig.hpp"
#include "core/horner_estimate.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace distorsia {

double Polynomial(const Parameters& values, double x)
{
    const auto& P = values.ParamValues;
    double r = P[7];
    for (int k = 6; k >= 1; --k)
        r = StoreDouble(static_cast<long double>(r) * x + P[static_cast<std::size_t>(k)]);
    return r;
}

void EstimatePolynomial(const Parameters& values, const double* xs, double* ys, std::size_t count)
{
    const auto& P = values.ParamValues;
    const double coefficients[7] = {P[7], P[6], P[5], P[4], P[3], P[2], P[1]};
    EstimateStoredHorner(coefficients, 6, xs, ys, count);
}

TestSignalEvaluator::TestSignalEvaluator(const Parameters& values)
{
    const auto& P = values.ParamValues;
    omega1_ = TwoPi * P[row::Frequency1];
    omega2_ = TwoPi * P[row::Frequency2];
    omega3_ = TwoPi * P[row::Frequency3];
    omega4_ = TwoPi * P[row::Frequency4];
    // (pi * phase) / 180 in this order, each phase stored as a double.
    phase1_ = StoreDouble(Pi * P[row::Phase1] / 180.0L);
    phase2_ = StoreDouble(Pi * P[row::Phase2] / 180.0L);
    amplitudes_[0] = P[row::Amplitude1];
    amplitudes_[1] = P[row::Amplitude2];
    amplitudes_[2] = values.AmplitudeF3;
    amplitudes_[3] = values.AmplitudeF4;
    const long double omegas[4] = {omega1_, omega2_, omega3_, omega4_};
    for (std::size_t tone = 0; tone < 4; ++tone) {
        // A silent tone adds a zero whatever its cosine, and its argument, finite for every
        // finite t (extended products of doubles cannot overflow), cannot make CosExt fail.
        // Only where the whole sum is zero does that zero's sign matter, and such sums are
        // left to the exact evaluation.
        if (amplitudes_[tone] == 0.0 && std::isfinite(omegas[tone]))
            continue;
        audible_[audibleCount_++] = tone;
        // Each exact cosine lies within CosineEstimateError of its estimate; twice that also
        // covers the rounding of estimate -/+ distance. Negative amplitudes swap the bounds.
        distances_[tone] = amplitudes_[tone] < 0.0 ? -2 * CosineEstimateError : 2 * CosineEstimateError;
    }
    // Where the sum could leave the double range the exact evaluation reports it.
    estimatesUsable_ = NeverFails() && CosineEstimatesAvailable();
}

long double TestSignalEvaluator::Sum(const long double (&cosines)[4]) const
{
    // Summed in this order in extended precision.
    long double s = amplitudes_[0] * cosines[0];
    s = s + amplitudes_[1] * cosines[1];
    s = s + amplitudes_[2] * cosines[2];
    s = s + amplitudes_[3] * cosines[3];
    return s;
}

double TestSignalEvaluator::operator()(double t) const
{
    const long double cosines[4] = {CosExt(omega1_ * t + phase1_), CosExt(omega2_ * t + phase2_), CosExt(omega3_ * t),
                                    CosExt(omega4_ * t)};
    return StoreDouble(Sum(cosines));
}

void TestSignalEvaluator::Estimate(const double* times, double* values, std::size_t count) const
{
    constexpr std::size_t Block = 256;
    // Tone by tone, the arguments and the estimates of their cosines: heads and tails.
    double highs[4][Block];
    double lows[4][Block];
    double heads[4][Block];
    double tails[4][Block];
    for (std::size_t begin = 0; begin < count; begin += Block) {
        const std::size_t n = std::min(Block, count - begin);
        if (!estimatesUsable_) {
            std::fill_n(values + begin, n, std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double t = times[begin + i];
            SplitArgument(omega1_ * t + phase1_, highs[0][i], lows[0][i]);
            SplitArgument(omega2_ * t + phase2_, highs[1][i], lows[1][i]);
            SplitArgument(omega3_ * t, highs[2][i], lows[2][i]);
            SplitArgument(omega4_ * t, highs[3][i], lows[3][i]);
        }
        for (std::size_t a = 0; a < audibleCount_; ++a) {
            const std::size_t tone = audible_[a];
            EstimateCosines(highs[tone], lows[tone], heads[tone], tails[tone], n);
        }
        for (std::size_t i = 0; i < n; ++i) {
            // The lowest and the highest sums the estimates allow, in the exact sum's order (a
            // NaN estimate makes both NaN). Extended products and sums round monotonically, and
            // so does the final rounding to a double: if both round to the same nonzero double,
            // so does the exact sum. Zero is left to the exact sum, whose sign the bounds do not
            // tell.
            long double lowest = 0.0L;
            long double highest = 0.0L;
            for (std::size_t a = 0; a < audibleCount_; ++a) {
                const std::size_t tone = audible_[a];
                const long double estimate = static_cast<long double>(heads[tone][i]) + tails[tone][i];
                lowest = lowest + amplitudes_[tone] * (estimate - distances_[tone]);
                highest = highest + amplitudes_[tone] * (estimate + distances_[tone]);
            }
            const double low = static_cast<double>(lowest);
            const double high = static_cast<double>(highest);
            values[begin + i] = low == high && low != 0.0 ? low : std::numeric_limits<double>::quiet_NaN();
        }
    }
}

bool TestSignalEvaluator::NeverFails() const
{
    // |s| <= the sum of the amplitudes, give or take four extended roundings: half the largest
    // double leaves room for those, and the sum itself cannot overflow in extended precision.
    const long double bound = static_cast<long double>(std::fabs(amplitudes_[0])) + std::fabs(amplitudes_[1]) +
                              std::fabs(amplitudes_[2]) + std::fabs(amplitudes_[3]);
    return bound <= std::numeric_limits<double>::max() / 2;
}

double TestSignal(const Parameters& values, double t)
{
    return TestSignalEvaluator(values)(t);
}

} // namespace distorsia
