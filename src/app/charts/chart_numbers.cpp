#include "charts/chart_numbers.hpp"

#include "core/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace distorsia::app {
namespace {

const QChar NoBreakSpace(0x00A0);
const QChar MinusSign(0x2212);
constexpr int MostDecimals = 15; // beyond, a double has no more digits to give
constexpr double SmallestFixed = 1.0e-3;

// The digits of |value| in C notation ("1100.25"), then grouped and given the separator.
QString Typeset(double value, int decimals)
{
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    const QString digits = QString::fromLatin1(buffer);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? digits : digits.left(point);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += NoBreakSpace;
        grouped += whole[i];
    }
    if (point >= 0)
        grouped += QLatin1Char(DecimalSeparator()) + digits.mid(point + 1);
    // A value that rounds to zero shows no sign: "−0" would read as a different number.
    const bool allZero = std::all_of(digits.begin(), digits.end(),
                                     [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); });
    return (value < 0 && !allZero) ? MinusSign + grouped : grouped;
}

// "0,0120" -> "0,012", "12,0" -> "12"; a whole number keeps its zeros.
QString WithoutTrailingZeros(QString text)
{
    if (!text.contains(QLatin1Char(DecimalSeparator())))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(DecimalSeparator())))
        text.chop(1);
    return text;
}

QString Superscript(int exponent)
{
    static const char16_t digits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text = exponent < 0 ? QString(QChar(0x207B)) : QString();
    for (QChar c : QString::number(std::abs(exponent)))
        text += QChar(digits[c.digitValue()]);
    return text;
}

} // namespace

QString FrenchFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString(QChar(0x2014));
    return Typeset(value, std::clamp(decimals, 0, MostDecimals));
}

QString FrenchSignificant(double value, int digits)
{
    if (!std::isfinite(value))
        return QString(QChar(0x2014));
    digits = std::clamp(digits, 1, MostDecimals);
    if (value == 0.0)
        return QStringLiteral("0");
    int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (std::fabs(value) < SmallestFixed) {
        double mantissa = value / std::pow(10.0, exponent);
        // Rounding may carry the mantissa to 10 (9.996 -> 10.0): move it to the next power.
        const double scale = std::pow(10.0, digits - 1);
        if (std::fabs(std::round(mantissa * scale) / scale) >= 10.0) {
            ++exponent;
            mantissa /= 10.0;
        }
        return WithoutTrailingZeros(Typeset(mantissa, digits - 1)) + QChar(0x00B7) + QStringLiteral("10") + Superscript(exponent);
    }
    if (exponent >= digits) { // the digits end before the units: round the whole part too
        const double unit = std::pow(10.0, exponent - digits + 1);
        value = std::round(value / unit) * unit;
    }
    return WithoutTrailingZeros(Typeset(value, std::max(0, digits - 1 - exponent)));
}

} // namespace distorsia::app
