#include "bench/signal_formulas.hpp"

#include "core/arithmetic.hpp"
#include "core/cosine_estimate.hpp"
#include "core/extended_trig.hpp"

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
    amplitude1_ = P[row::Amplitude1];
    amplitude2_ = P[row::Amplitude2];
    amplitude3_ = values.AmplitudeF3;
    amplitude4_ = values.AmplitudeF4;
    const double amplitudes[4] = {amplitude1_, amplitude2_, amplitude3_, amplitude4_};
    const long double omegas[4] = {omega1_, omega2_, omega3_, omega4_};
    for (int i = 0; i < 4; ++i) {
        negativeAmplitude_[i] = amplitudes[i] < 0.0;
        // omega * t + phase is finite for every finite t: extended products of doubles cannot
        // overflow.
        silent_[i] = amplitudes[i] == 0.0 && std::isfinite(omegas[i]);
    }
    // Where the sum could leave the double range the exact evaluation reports it.
    estimatesUsable_ = NeverFails() && CosineEstimatesAvailable();
}

long double TestSignalEvaluator::Sum(const long double (&cosines)[4]) const
{
    // Summed in this order in extended precision.
    long double s = amplitude1_ * cosines[0];
    s = s + amplitude2_ * cosines[1];
    s = s + amplitude3_ * cosines[2];
    s = s + amplitude4_ * cosines[3];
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
        for (std::size_t tone = 0; tone < 4; ++tone) {
            // A silent tone adds a zero whatever its cosine, and its finite argument cannot
            // fail: its estimate is 0. Only where the whole sum is zero does the zero's sign
            // matter, and that sum is left to the exact evaluation.
            if (silent_[tone]) {
                std::fill_n(heads[tone], n, 0.0);
                std::fill_n(tails[tone], n, 0.0);
            } else {
                EstimateCosines(highs[tone], lows[tone], heads[tone], tails[tone], n);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Each exact cosine lies within the error of its estimate, and the distance below
            // covers that and the rounding of estimate -/+ distance (a NaN estimate makes both
            // bounds NaN). Extended products and sums round monotonically, and so does the final
            // rounding to a double: if the lowest and the highest sums these intervals allow round
            // to the same nonzero double, so does the exact one. Zero is left to the exact sum,
            // whose sign the bounds do not tell.
            long double lowest[4];
            long double highest[4];
            for (std::size_t tone = 0; tone < 4; ++tone) {
                const long double estimate = static_cast<long double>(heads[tone][i]) + tails[tone][i];
                const long double below = estimate - 2 * CosineEstimateError;
                const long double above = estimate + 2 * CosineEstimateError;
                lowest[tone] = negativeAmplitude_[tone] ? above : below;
                highest[tone] = negativeAmplitude_[tone] ? below : above;
            }
            const double low = static_cast<double>(Sum(lowest));
            const double high = static_cast<double>(Sum(highest));
            values[begin + i] = low == high && low != 0.0 ? low : std::numeric_limits<double>::quiet_NaN();
        }
    }
}

bool TestSignalEvaluator::NeverFails() const
{
    // |s| <= the sum of the amplitudes, give or take four extended roundings: half the largest
    // double leaves room for those, and the sum itself cannot overflow in extended precision.
    const long double bound = static_cast<long double>(std::fabs(amplitude1_)) + std::fabs(amplitude2_) +
                              std::fabs(amplitude3_) + std::fabs(amplitude4_);
    return bound <= std::numeric_limits<double>::max() / 2;
}

double TestSignal(const Parameters& values, double t)
{
    return TestSignalEvaluator(values)(t);
}

} // namespace distorsia
