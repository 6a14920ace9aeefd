/*
 * Reads and writes typed numbers under one program-wide decimal separator, held in a file-level
 * variable that Normalise and FloatToText both read at call time. Parsing checks the grammar in
 * Normalise, rewrites the text with a point and converts it under a fixed C locale, refusing
 * overflow to infinity. ReadTypedField and ReadsAsTypedNumber try the locale's separator, then the
 * point. The first leaves the separator at the last one tried; the second restores it through
 * DecimalSeparatorGuard.
 */
#include "core/number_text.hpp"

#include "core/errors.hpp"

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace distorsia {
namespace {

char currentSeparator = ',';

// The C library's conversions read the decimal point of a locale; this one never changes.
locale_t ClassicLocale()
{
    // Created on the first call and kept; with it the conversions read a point whatever locale the
    // process is in.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Checks the grammar and rewrites the number with a point for the C conversions.
bool Normalise(std::string_view text, std::string& out)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Only spaces are trimmed, and only at the ends; a tab or an inner space is left for the final
    // check to reject.
    while (i < n && text[i] == ' ')
        ++i;
    std::size_t end = n;
    while (end > i && text[end - 1] == ' ')
        --end;
    out.clear();
    if (i < end && (text[i] == '+' || text[i] == '-'))
        out += text[i++];
    std::size_t digits = 0;
    bool separatorSeen = false;
    for (; i < end; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            out += c;
            ++digits;
        } else if (c == currentSeparator && !separatorSeen) {
            out += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    // Digits on either side of the separator count: ",5" and "5," pass, while "", "-" or "," alone
    // do not.
    if (digits == 0)
        return false;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        out += 'e';
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            out += text[i++];
        std::size_t exponentDigits = 0;
        for (; i < end && IsDigit(text[i]); ++i) {
            out += text[i];
            ++exponentDigits;
        }
        // An exponent mark needs at least one digit: "1,5E" and "1,5E-" fail.
        if (exponentDigits == 0)
            return false;
    }
    // Anything left unread, such as "12 kHz", makes the whole text invalid.
    return i == end;
}

} // namespace

char DecimalSeparator() { return currentSeparator; }

void SetDecimalSeparator(char separator) { currentSeparator = separator; }

DecimalSeparatorGuard::DecimalSeparatorGuard() : saved_(currentSeparator) {}

DecimalSeparatorGuard::~DecimalSeparatorGuard() { currentSeparator = saved_; }

bool TryTextToFloat(std::string_view text, long double& value)
{
    std::string normal;
    if (!Normalise(text, normal))
        return false;
    const long double parsed = strtold_l(normal.c_str(), nullptr, ClassicLocale());
    // Overflow comes back as infinity and is refused; an underflow to zero or a subnormal is kept.
    if (std::isinf(parsed))
        return false;
    value = parsed;
    return true;
}

bool TryTextToDouble(std::string_view text, double& value)
{
    std::string normal;
    if (!Normalise(text, normal))
        return false;
    // Parsed straight to double: one correct rounding, not a rounding through extended.
    const double parsed = strtod_l(normal.c_str(), nullptr, ClassicLocale());
    if (std::isinf(parsed))
        return false;
    value = parsed;
    return true;
}

void ReadTypedField(std::string_view text, char localeSeparator, double& value, std::string_view name,
                    MessageSink& messages, std::string_view advice)
{
    // With localeSeparator ',' the text "1.5" fails the first try and reads as 1.5 on the second;
    // after two failures value keeps what it held before the message.
    SetDecimalSeparator(localeSeparator);
    if (TryTextToDouble(text, value))
        return;
    SetDecimalSeparator('.');
    if (!TryTextToDouble(text, value))
        messages.ShowAdvisedMessage("erreur de frappe dans " + std::string(name), std::string(advice));
}

bool ReadsAsTypedNumber(std::string_view text, char localeSeparator)
{
    const DecimalSeparatorGuard restore;
    double ignored = 0.0;
    SetDecimalSeparator(localeSeparator);
    if (TryTextToDouble(text, ignored))
        return true;
    SetDecimalSeparator('.');
    return TryTextToDouble(text, ignored);
}

bool IsUnfinishedNumber(std::string_view text)
{
    // A blank text counts as unfinished, and both ',' and '.' count as a pending separator
    // whatever the one in force.
    const std::size_t end = text.find_last_not_of(" \t");
    if (end == std::string_view::npos)
        return true;
    const char last = text[end];
    if (last == ',' || last == '.' || last == 'E' || last == 'e')
        return true;
    if (last == '+' || last == '-') // a lone sign, or the sign of an exponent still to come
        return true;
    return false;
}

long double TextToFloat(std::string_view text)
{
    long double value = 0.0L;
    if (!TryTextToFloat(text, value))
        throw ConversionError(text);
    return value;
}

std::string FloatToText(double value)
{
    // Zero, NaN and both infinities all write as "0".
    if (value == 0.0 || !std::isfinite(value))
        return "0";
    // 15 significant digits, correctly rounded: d.dddddddddddddde[+-]x
    char buffer[40];
    // Precision 14 after the point gives 15 significant digits; a carry such as 9.999999999999999
    // to 1.00000000000000e+01 is already in the exponent read below.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 14);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = sci.find('e');
    std::string digits;
    digits += sci[0];
    digits.append(sci.substr(2, ePos - 2));
    int exponent = 0;
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    if (value < 0)
        text += '-';
    // Fixed notation for exponents -4 to 14: 0.00012 has digits "12" and exponent -4, giving
    // "0,00012" under ','; 1234.5 gives "1234,5", without grouping.
    if (exponent >= -4 && exponent < 15) {
        if (exponent >= 0) {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                text += digits;
                text.append(whole - digits.size(), '0');
            } else {
                text.append(digits, 0, whole);
                text += currentSeparator;
                text.append(digits, whole);
            }
        } else {
            text += '0';
            text += currentSeparator;
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            text += digits;
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += currentSeparator;
            text.append(digits, 1);
        }
        // The exponent has no plus sign or padding: 1e20 writes "1E20", 2.5e-6 "2,5E-6".
        text += 'E';
        text += std::to_string(exponent);
    }
    return text;
}

} // namespace distorsia
