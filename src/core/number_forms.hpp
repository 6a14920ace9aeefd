#pragma once
// The two forms a computed number is written in, chosen here once for the whole program:
//
// - The display form, for people: the charts' readout and axis labels, the line table, the
//   distortion figures and the status line. French typography: the whole part in groups of
//   three digits separated by a narrow no-break space (U+202F, the "espace fine insécable" of
//   French typesetting; a point or a comma would read as the decimal separator under one of
//   the program's two separators, and the narrow space is also what the line names and Qt's
//   French locale use, so "13 200" reads the same in a name and in a column beside it), the
//   true minus sign (U+2212), the program's decimal separator in force, and a power of ten
//   written as a textbook writes it, "1,23·10⁻⁴" with superscript digits (plain text, so that
//   it shows the same in a label, a table cell, a tooltip and an accessible description;
//   "1,23E-4" is a program's notation, not a reader's). Nothing shows "nan" or "inf": a value
//   that is not a number shows "—".
//
// - The data form, for programs (spreadsheets, Python's csv and pandas): the fewest digits that
//   read back to the same double, an upper-case "E" exponent, no grouping and the ASCII minus,
//   because a reader parses it: a group space or a superscript would stop the parse, and
//   rounding to a few digits would lose what the file is for. It keeps the decimal separator in
//   force, since the files pair it with the column separator (see csv_text.hpp).
//
// The typed fields and the sentences about written sound files use FloatToText
// (number_text.hpp) instead: the program's original general format, which users type back.
#include <string>
#include <string_view>

namespace distorsia {

// U+202F NARROW NO-BREAK SPACE, in UTF-8.
inline constexpr std::string_view DigitGroupSeparator = "\u202F";
// "—": the display of a value that is not a number, or of none.
inline constexpr std::string_view NoValueText = "\u2014";

// The display form of `value` rounded to `digits` significant digits (1 to 15), without
// trailing zeros: 0.0123456, 3 -> "0,0123"; 12345678, 4 -> "12 350 000". The value is rounded
// first (correctly, ties to even, as printf does) and the notation chosen from the rounded
// value, so that 999.95 at 4 digits is "1 000" and 0.00099996 at 3 is "0,001". Fixed notation
// from 10⁻³ to below 10⁹; outside it a power of ten, "2,5·10⁻⁶", "1,2·10¹²", where fixed
// notation would be a row of zeros around the digits that mean something. Zero of either sign
// is "0"; a value that is not finite is "—".
std::string DisplayNumber(double value, int digits);

// The display form of `value` with `decimals` digits (0 to 15) after the separator, always in
// fixed notation: -6.0206, 1 -> "−6,0", 1100.25, 1 -> "1 100,2" (the binary value of 1100.25
// is exact: ties to even). With TrailingZeros::Dropped the zeros at the end of the decimals go,
// and the separator with them: 1000.5, 3 -> "1 000,5", 1000, 3 -> "1 000". A value that rounds
// to zero shows no sign: "−0,0" would read as another number. Not finite: "—".
enum class TrailingZeros { Kept, Dropped };
std::string DisplayFixed(double value, int decimals, TrailingZeros zeros = TrailingZeros::Kept);

// The data form of `value` under `decimalSeparator`: the shortest text that reads back to the
// same double, "0,5", "1E-05", "-2,5E+20", "65536". Infinities are "inf" and "-inf", which
// Python's float() and pandas read as numbers and a spreadsheet keeps as a visible word; NaN is
// an empty cell, which every reader takes as a missing value.
std::string DataNumber(double value, char decimalSeparator);

// `number` with the run of digits at its start (after an optional sign) in groups of three
// from the right, separated by DigitGroupSeparator; what follows the run (separator, decimals,
// exponent) is kept as it is: "-13200,5" -> "-13 200,5".
std::string WithDigitGroups(std::string_view number);

} // namespace distorsia
