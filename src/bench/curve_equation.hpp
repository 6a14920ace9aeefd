#pragma once
// The response curve as a textbook writes it, for a printed page: "y = −0,0258938 + 0,782425·x −
// 0,232071·x² …".
#include "bench/param_set.hpp"

#include <string>

namespace distorsia {

// The polynomial of a0..a6 as the last reading gave them to the computation (an unticked
// coefficient is 0 there), in the display form (core/number_forms.hpp) to 15 significant digits,
// so that a typed "0,782425" shows as typed rather than rounded. Terms whose coefficient is 0 are
// left out, a coefficient of ±1 is not written before its power of x, and a negative coefficient
// after the first term is written as a subtraction; "y = 0" when every coefficient is 0.
std::string CurveEquation(const Parameters& values);

} // namespace distorsia
