#pragma once
// Sine and cosine of extended-precision arguments, several times faster than sinl/cosl and
// rounding like them: the signal producers sum such values and round the sums to doubles,
// and those doubles must not depend on which of the two was called.
//
// Arguments below 2^24 in magnitude (about 1.7e7 radians, far beyond the 1e6 the program
// reaches) are reduced here; larger ones go to sinl/cosl. A NaN or an infinite argument is
// the invalid-operation error, so that no NaN reaches a result. Pure functions: safe to call
// from several threads at once.

namespace distorsia {

long double SinExt(long double x);
long double CosExt(long double x);

} // namespace distorsia
