#pragma once
// The curve's seven coefficients a0..a6 fitted to points: the polynomial through them where
// they define one, the least-squares one otherwise. The handles on the response curve refit
// the curve through this, and the ready-made curves share its types.
#include <array>
#include <span>

namespace distorsia {

// a0..a6 of f(x) = a0 + a1·x + ... + a6·x⁶, x in volts.
using CurveCoefficients = std::array<long double, 7>;

// f(x) by Horner's rule in extended precision.
long double EvaluateCurve(const CurveCoefficients& a, long double x);

// The polynomial of degree min(6, n - 1) nearest to the n points (xs[i], ys[i]) in least
// squares: with n ≤ 7 distinct abscissas that is the interpolant through all of them (7 points
// give the degree-6 one), with more it is the least-squares fit of degree 6. `xMax` (> 0) is
// the curve's half range: the abscissas are solved for as x / xMax, so that the powers stay
// near 1 and the system keeps its digits. Refused (DistorsiaError): no point, lengths that
// differ, a value that is not finite, xMax not above 0, or two points at the same x where the
// fit would have to pass through both.
CurveCoefficients FitCurveThrough(std::span<const long double> xs, std::span<const long double> ys, long double xMax);

} // namespace distorsia
