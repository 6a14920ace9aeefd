/*
 * Builds the French text the window shows for lines: a tone combination as signed terms, an image
 * as ±f<tone> with a rate multiple added or taken away, a frequency in hertz with grouped digits,
 * and the suffix saying what rate folded a contribution and from where. CombinationName and
 * ImageName build their text from AppendTerm and RateMultiple; HertzText and FoldedFromText both
 * go through GroupedNumberText.
 */
#include "analysis/line_names.hpp"

#include "core/number_forms.hpp"
#include "core/number_text.hpp"

#include <string_view>

namespace distorsia {
namespace {

constexpr std::string_view MinusSign = "\u2212";
constexpr std::string_view MiddleDot = "\u00B7";

// "3f2": built by appending, since an apply names hundreds of origins.
void AppendTerm(std::string& text, int coefficient, int tone)
{
    // Callers pass a positive coefficient (the negative pass negates it first), so only a
    // coefficient of exactly 1 is dropped: "f2", not "1f2".
    if (coefficient != 1)
        text += std::to_string(coefficient);
    text += 'f';
    text += std::to_string(tone);
}

// "fe", "2·fe"
std::string RateMultiple(std::int64_t m)
{
    return m == 1 ? std::string("fe") : std::to_string(m) + std::string(MiddleDot) + "fe";
}

} // namespace

std::string CombinationName(const std::array<int, ToneCount>& combination)
{
    std::string name;
    name.reserve(24);
    // Two passes so that the name opens on a positive term with no sign: {−1, 2, 0, 0} gives "2f2"
    // here and then "−f1" in the second loop, making "2f2−f1".
    for (int j = 0; j < ToneCount; ++j) {
        const int n = combination[static_cast<std::size_t>(j)];
        if (n > 0) {
            if (!name.empty())
                name += '+';
            AppendTerm(name, n, j + 1);
        }
    }
    for (int j = 0; j < ToneCount; ++j) {
        const int n = combination[static_cast<std::size_t>(j)];
        if (n < 0) {
            name += MinusSign;
            AppendTerm(name, -n, j + 1);
        }
    }
    // Every coefficient zero leaves the name empty, which reads as the DC line.
    return name.empty() ? "DC" : name;
}

std::string ImageName(int tone, int sign, std::int64_t image)
{
    const std::string f = "f" + std::to_string(tone);
    const std::string minus = " " + std::string(MinusSign) + " ";
    // Any sign that is not positive is taken as a negated tone: sign −1 with image 2 gives "2·fe −
    // f1", and with image −1 gives "−f1 − fe".
    if (sign > 0) {
        if (image > 0)
            return f + " + " + RateMultiple(image);
        if (image < 0)
            return f + minus + RateMultiple(-image);
        return f;
    }
    if (image > 0)
        return RateMultiple(image) + minus + f;
    if (image < 0)
        return std::string(MinusSign) + f + minus + RateMultiple(-image);
    return std::string(MinusSign) + f;
}

std::string HertzText(double frequency)
{
    return GroupedNumberText(frequency) + " Hz";
}

std::string FoldedFromText(double frequency, SpectrumSource source, double rate)
{
    // Only an apply names its rate "fe"; every other source uses "fr".
    const char* rateName = source == SpectrumSource::Apply ? "fe" : "fr";
    return std::string(" replié par ") + rateName + " = " + HertzText(rate) + " depuis " + HertzText(frequency);
}

std::string GroupedNumberText(double value)
{
    const std::string plain = FloatToText(value);
    // Beyond 10^15 the general format switches to an exponent, which is left as it is.
    if (plain.find('E') != std::string::npos)
        return plain;
    return WithDigitGroups(plain);
}

} // namespace distorsia
