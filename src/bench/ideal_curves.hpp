#pragma once
// The ready-made curves ("Fichier → Courbes types"): ideal transfer curves a class talks about
// (soft and hard clipping, rectifiers, crossover distortion, an asymmetric tube-like curve, and
// the Chebyshev polynomials that make one pure harmonic), each with the degree-6 polynomial
// nearest to it on [-x max, x max] and how far the two part there.
//
// Every ideal takes and gives volts and is drawn to the same full scale as its input, x max:
//   soft clipping    x max · tanh(2·x / x max) / tanh 2          (±x max → ±x max)
//   hard clipping    x clipped at ±x max / 2                      (unity gain, then flat)
//   half-wave        max(x, 0)
//   full-wave        |x|
//   crossover        a dead zone of ±x max / 5, then slope 5/4    (±x max → ±x max)
//   tube-like        x max · (g(x / x max)) / max |g| on [-1, 1],  g(t) = tanh(1,5·(t + 0,3)) − tanh(0,45):
//                    slope about 1 near 0, the positive swing flattening well before the negative one
//   Tn (n = 2..6)    x max · Tn(x / x max): a full-scale tone x max·cos θ becomes x max·cos nθ.
//
// The fit is the continuous least-squares one, the polynomial p minimising ∫(f − p)² over the
// range: f is expanded in Legendre polynomials (orthogonal on the range, so each coefficient is
// one integral and no linear system loses digits), the integrals taken by Gauss-Legendre
// quadrature on stretches whose ends include every kink of the ideal. Each stretch's integrand
// is then smooth, and 24 nodes on each of 8 or more stretches leave the quadrature's error below
// the extended rounding. A discrete fit on a grid would weigh the kinks by where the grid falls.
#include "bench/polynomial_fit.hpp"

#include <array>
#include <string_view>

namespace distorsia {

enum class IdealCurve {
    SoftClip,
    HardClip,
    HalfWave,
    FullWave,
    Crossover,
    TubeLike,
    Harmonic2,
    Harmonic3,
    Harmonic4,
    Harmonic5,
    Harmonic6,
};

struct IdealCurveEntry {
    IdealCurve curve;
    std::string_view name; // as the menu shows it, without mnemonic
};

// The ideals in the menu's order.
const std::array<IdealCurveEntry, 11>& IdealCurves();
std::string_view IdealCurveName(IdealCurve curve);

// The ideal's output in volts for an input x in volts, for the half range xMax (> 0).
long double IdealValue(IdealCurve curve, long double x, long double xMax);

struct IdealCurveFit {
    CurveCoefficients a{};     // the degree-6 least-squares polynomial, x in volts
    long double largestGap = 0; // max |ideal − polynomial| over [-xMax, xMax], in volts
    long double gapAt = 0;      // an x where it is reached
};

// The fit of `curve` for the half range xMax (a finite number above 0, else DistorsiaError).
IdealCurveFit FitIdealCurve(IdealCurve curve, long double xMax);

// The largest |ideal − p| over [-xMax, xMax] for given coefficients, and where: the best of a
// grid of 2,000 steps with the ideal's kinks added, refined by golden section within a step
// either side (the gap is smooth between kinks, so its peak lies there).
struct CurveGap {
    long double largest = 0;
    long double at = 0;
};
CurveGap LargestGap(IdealCurve curve, const CurveCoefficients& a, long double xMax);

} // namespace distorsia
