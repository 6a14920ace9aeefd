#include "core/number_forms.hpp"

#include "core/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace distorsia {
namespace {

constexpr std::string_view MinusSign = "\u2212";
constexpr std::string_view TimesTenTo = "\u00B7" "10"; // middle dot, then the base
constexpr int MostDigits = 15;           // beyond, a double has no more digits to give
constexpr int SmallestFixedExponent = -3; // 0.001 is the smallest value shown in fixed notation
constexpr int LargestFixedExponent = 8;   // 999 999 999 the largest

// "⁻¹²": the exponent in superscript digits, with the superscript minus.
std::string Superscript(int exponent)
{
    static constexpr std::string_view Digits[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                                  "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
    std::string text = exponent < 0 ? "\u207B" : "";
    for (char c : std::to_string(std::abs(exponent)))
        text += Digits[c - '0'];
    return text;
}

// "0,0120" -> "0,012", "12,0" -> "12"; a text without the separator keeps its zeros.
void DropTrailingZeros(std::string& text, char separator)
{
    if (text.find(separator) == std::string::npos)
        return;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == separator)
        text.pop_back();
}

// The digits of a non-negative value in C notation ("1100.25") with the separator in force and
// the whole part grouped.
std::string Typeset(std::string_view cDigits, char separator)
{
    std::string text(cDigits);
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text[point] = separator;
    return WithDigitGroups(text);
}

std::string WithSign(bool negative, std::string text)
{
    return negative ? std::string(MinusSign) + text : text;
}

} // namespace

std::string WithDigitGroups(std::string_view number)
{
    const std::size_t first = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    std::size_t end = first;
    while (end < number.size() && number[end] >= '0' && number[end] <= '9')
        ++end;
    std::string grouped(number.substr(0, first));
    for (std::size_t i = first; i < end; ++i) {
        if (i > first && (end - i) % 3 == 0)
            grouped += DigitGroupSeparator;
        grouped += number[i];
    }
    grouped += number.substr(end);
    return grouped;
}

std::string DisplayNumber(double value, int digits)
{
    if (!std::isfinite(value))
        return std::string(NoValueText);
    if (value == 0.0)
        return "0";
    digits = std::clamp(digits, 1, MostDigits);
    // Rounded once, to the digits shown, in scientific notation "d.ddde±x"; the notation is then
    // chosen from the rounded exponent, so that a carry (9.9996 -> 10) is written as what it is.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific,
                                       digits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string mantissa; // the significant digits alone: "1230"
    mantissa += scientific[0];
    if (e > 1)
        mantissa.append(scientific.substr(2, e - 2));
    int exponent = 0;
    const std::size_t exponentStart = e + (scientific[e + 1] == '+' ? 2 : 1);
    std::from_chars(scientific.data() + exponentStart, scientific.data() + scientific.size(), exponent);

    const char separator = DecimalSeparator();
    std::string text;
    if (exponent < SmallestFixedExponent || exponent > LargestFixedExponent) {
        text = mantissa.substr(0, 1);
        if (mantissa.size() > 1)
            text += separator + mantissa.substr(1);
        DropTrailingZeros(text, separator);
        text += TimesTenTo;
        text += Superscript(exponent);
    } else if (exponent < 0) {
        text = "0";
        text += separator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += mantissa;
        DropTrailingZeros(text, separator);
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= whole) {
            text = mantissa + std::string(whole - mantissa.size(), '0');
        } else {
            text = mantissa.substr(0, whole) + separator + mantissa.substr(whole);
            DropTrailingZeros(text, separator);
        }
        text = WithDigitGroups(text);
    }
    return WithSign(value < 0.0, std::move(text));
}

std::string DisplayFixed(double value, int decimals, TrailingZeros zeros)
{
    if (!std::isfinite(value))
        return std::string(NoValueText);
    decimals = std::clamp(decimals, 0, MostDigits);
    // Room for the 309 whole digits of the largest double, the point and the decimals.
    char buffer[340];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
    const std::string_view digits(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const bool allZero = digits.find_first_not_of("0.") == std::string_view::npos;
    const char separator = DecimalSeparator();
    std::string text = Typeset(digits, separator);
    if (zeros == TrailingZeros::Dropped)
        DropTrailingZeros(text, separator);
    return WithSign(value < 0.0 && !allZero, std::move(text));
}

std::string DataNumber(double value, char decimalSeparator)
{
    if (std::isnan(value))
        return {};
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest round trip
    std::string text(buffer, written.ptr);
    for (char& c : text) {
        if (c == '.')
            c = decimalSeparator;
        else if (c == 'e')
            c = 'E';
    }
    return text;
}

} // namespace distorsia
