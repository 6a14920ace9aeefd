#pragma once
// The mouse wheel over a numeric field in live mode: the field's last typed digit goes up or
// down, the rest of the text kept as typed (its separator, its number of decimals, its
// exponent). Whole-text arithmetic on the digits, so 0,1 + 0,1 + 0,1 gives 0,3 exactly.
#include <optional>
#include <string>
#include <string_view>

namespace distorsia {

// `text` with its mantissa moved by `steps` units of its last digit: "440" +1 "441", "0,8" +2
// "1,0", "0,05" -6 "-0,01", "2,5E-3" +1 "2,6E-3". Either separator is taken. Nothing when the
// text is not a number as the fields read them.
std::optional<std::string> NudgeLastDigit(std::string_view text, int steps);

} // namespace distorsia
