#include "bench/signal_formulas.hpp"

#include "core/arithmetic.hpp"
#include "core/extended_trig.hpp"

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
}

double TestSignalEvaluator::operator()(double t) const
{
    // Summed in this order in extended precision, rounded to a double once.
    long double s = amplitude1_ * CosExt(omega1_ * t + phase1_);
    s = s + amplitude2_ * CosExt(omega2_ * t + phase2_);
    s = s + amplitude3_ * CosExt(omega3_ * t);
    s = s + amplitude4_ * CosExt(omega4_ * t);
    return StoreDouble(s);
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
