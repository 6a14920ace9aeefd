#pragma once
// The two formulas of the signal bench: the degree-6 nonlinearity and the four-cosine test
// signal. Both read only the parameters, so they may run on several threads at once.
#include "bench/param_set.hpp"

#include <cstddef>

namespace distorsia {

// f(x) = a0 + a1 x + ... + a6 x^6 by Horner's rule, the running value stored as a double
// after each step (the overflow error beyond the double range).
double Polynomial(const Parameters& values, double x);

// ys[i] = Polynomial(values, xs[i]) for i < count where estimates decide it (see
// horner_estimate.hpp), NaN where they do not, for the caller to evaluate. Never throws.
void EstimatePolynomial(const Parameters& values, const double* xs, double* ys, std::size_t count);

// The test signal at t seconds, in volts, with the constants of one parameter set worked out
// once: the producers evaluate it 65,536 times or more per request.
class TestSignalEvaluator {
public:
    explicit TestSignalEvaluator(const Parameters& values);
    double operator()(double t) const;

    // values[i] = (*this)(times[i]) for i < count where estimates of the cosines decide it
    // (see cosine_estimate.hpp), NaN where they do not, for the caller to evaluate: several
    // times faster than evaluating every instant. The times must be finite; never throws.
    void Estimate(const double* times, double* values, std::size_t count) const;

    // True when no finite instant can make the evaluation fail: the cosines of finite
    // arguments never do, and the amplitudes cannot add up beyond the double range.
    bool NeverFails() const;

private:
    long double Sum(const long double (&cosines)[4]) const;

    long double omega1_, omega2_, omega3_, omega4_; // 2*pi*f, extended
    double phase1_, phase2_;                         // radians, stored as doubles
    double amplitudes_[4];
    // For the estimates: the tones whose amplitude is not 0, in order, and the distance that
    // bounds each exact cosine around its estimate (negative where the amplitude is).
    std::size_t audible_[4] = {};
    std::size_t audibleCount_ = 0;
    double distances_[4] = {};
    bool estimatesUsable_;
};

double TestSignal(const Parameters& values, double t);

} // namespace distorsia
