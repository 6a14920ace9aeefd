#pragma once
// Numbers as the charts' readout shows them: French typography (digits grouped by three with a
// no-break space, a true minus sign) and the program's decimal separator in force.
#include <QString>

namespace distorsia::app {

// `value` with `decimals` digits after the separator: 1100.25, 1 -> "1 100,3".
QString FrenchFixed(double value, int decimals);

// `value` rounded to `digits` significant digits, without trailing zeros: 0.0123456, 3 ->
// "0,0123". Below 0.001 in magnitude it is written as a power of ten ("2,5·10⁻⁶"), where fixed
// notation would be a row of zeros. Non-finite values give "—": nothing shows "nan".
QString FrenchSignificant(double value, int digits);

} // namespace distorsia::app
