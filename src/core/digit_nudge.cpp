/*
 * Moves the last typed digit of a decimal number by a count of steps, working on the digit string
 * so that no binary rounding enters. NudgeLastDigit splits the text into sign, digits, one
 * separator and an exponent. It adds or subtracts the step as decimal strings through Add, Less
 * and Subtract, then rebuilds the text with the same separator, number of decimals and exponent.
 */
#include "core/digit_nudge.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace distorsia {
namespace {

bool Digit(char c)
{
    // The cast keeps negative char values out of isdigit, whose argument must fit unsigned char.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// a + b for non-negative decimal strings.
std::string Add(const std::string& a, const std::string& b)
{
    std::string sum;
    int carry = 0;
    // The loop goes on while a carry remains, so the sum can be one digit longer: 99 + 1 gives
    // 100.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()) || carry != 0; ++i) {
        const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
        const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
        const int d = da + db + carry;
        sum.push_back(static_cast<char>('0' + d % 10));
        carry = d / 10;
    }
    std::reverse(sum.begin(), sum.end());
    return sum;
}

// Numeric a < b: leading zeros are stripped (an all-zero string becomes empty), then the longer
// string is larger and equal lengths compare digit by digit.
bool Less(const std::string& a, const std::string& b)
{
    const auto strip = [](const std::string& s) { return s.substr(std::min(s.find_first_not_of('0'), s.size())); };
    const std::string x = strip(a);
    const std::string y = strip(b);
    return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// a - b for non-negative decimal strings with a >= b.
std::string Subtract(const std::string& a, const std::string& b)
{
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        int d = (i < a.size() ? a[a.size() - 1 - i] - '0' : 0) - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0 ? 1 : 0;
        // A negative digit borrows ten from the next one. The result keeps the longer length with
        // its leading zeros: 6 - 005 gives 001.
        difference.push_back(static_cast<char>('0' + d + 10 * borrow));
    }
    std::reverse(difference.begin(), difference.end());
    return difference;
}

} // namespace

std::optional<std::string> NudgeLastDigit(std::string_view text, int steps)
{
    // Leading and trailing blanks, sign, digits with at most one separator, optional exponent.
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::string_view body = text.substr(first, last - first + 1);
    std::size_t i = 0;
    bool negative = false;
    if (i < body.size() && (body[i] == '-' || body[i] == '+'))
        negative = body[i++] == '-';
    std::string digits;
    std::size_t decimals = 0;
    char separator = 0;
    for (; i < body.size() && (Digit(body[i]) || body[i] == ',' || body[i] == '.'); ++i) {
        if (Digit(body[i])) {
            digits.push_back(body[i]);
            // decimals counts only the digits after the separator; a second separator refuses the
            // text.
            decimals += separator != 0 ? 1 : 0;
        } else if (separator == 0) {
            separator = body[i];
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty())
        return std::nullopt;
    const std::string_view exponent = body.substr(i);
    if (!exponent.empty()) {
        std::size_t j = 1;
        if (exponent[0] != 'E' && exponent[0] != 'e')
            return std::nullopt;
        if (j < exponent.size() && (exponent[j] == '-' || exponent[j] == '+'))
            ++j;
        if (j == exponent.size() || !std::all_of(exponent.begin() + static_cast<std::ptrdiff_t>(j), exponent.end(), Digit))
            return std::nullopt;
    }

    // The signed mantissa in units of its last digit, moved by `steps`.
    const std::string step = std::to_string(std::abs(steps));
    const bool stepNegative = steps < 0;
    std::string magnitude;
    // With equal signs the magnitudes add. Otherwise the smaller is taken from the larger, and the
    // result takes the sign of the larger.
    if (negative == stepNegative) {
        magnitude = Add(digits, step);
    } else if (Less(digits, step)) {
        magnitude = Subtract(step, digits);
        negative = stepNegative;
    } else {
        magnitude = Subtract(digits, step);
    }
    // Back to the same number of decimals, a zero before the separator, no other leading zeros.
    if (magnitude.size() <= decimals)
        magnitude.insert(0, decimals + 1 - magnitude.size(), '0');
    const std::size_t whole = magnitude.size() - decimals;
    // At least one digit stays before the separator, even when all are zeros. For 0,05 and -6 the
    // magnitude is 001, with decimals 2, whole 1 and keep 0, which gives 0 then ,01.
    const std::size_t keep = std::min(magnitude.find_first_not_of('0'), whole - 1);
    std::string mantissa = magnitude.substr(keep, whole - keep);
    if (separator != 0)
        mantissa += separator + magnitude.substr(whole);
    // A zero result drops the minus sign: -0,1 with +1 gives 0,0.
    const bool zero = magnitude.find_first_not_of('0') == std::string::npos;
    return (negative && !zero ? "-" : "") + mantissa + std::string(exponent);
}

} // namespace distorsia
