#pragma once
// The two formulas of the signal bench: the degree-6 nonlinearity and the four-cosine test
// signal. Both read only the parameters, so they may run on several threads at once.
#include "bench/param_set.hpp"

namespace distorsia {

// f(x) = a0 + a1 x + ... + a6 x^6 by Horner's rule, the running value stored as a double
// after each step (the overflow error beyond the double range).
double Polynomial(const Parameters& values, double x);

// The test signal at t seconds, in volts, with the constants of one parameter set worked out
// once: the producers evaluate it 65,536 times or more per request.
class TestSignalEvaluator {
public:
    explicit TestSignalEvaluator(const Parameters& values);
    double operator()(double t) const;

    // True when no finite instant can make the evaluation fail: the cosines of finite
    // arguments never do, and the amplitudes cannot add up beyond the double range.
    bool NeverFails() const;

private:
    long double omega1_, omega2_, omega3_, omega4_; // 2*pi*f, extended
    double phase1_, phase2_;                         // radians, stored as doubles
    double amplitude1_, amplitude2_, amplitude3_, amplitude4_;
};

double TestSignal(const Parameters& values, double t);

} // namespace distorsia
