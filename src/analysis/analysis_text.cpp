#include "analysis/analysis_text.hpp"

#include "core/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace distorsia {
namespace {

const std::string Dash = "—";

std::string FigureText(const DistortionFigure& figure)
{
    if (!figure.percent)
        return Dash + " (" + figure.reason + ")";
    std::string text = SignificantText(*figure.percent, 3) + " %";
    if (figure.decibels)
        text += " (" + SignificantText(*figure.decibels, 3) + " dB)";
    return text;
}

std::string Signed(std::string text)
{
    // The real minus sign, as the line names have it.
    if (!text.empty() && text.front() == '-')
        text.replace(0, 1, "−");
    return text;
}

} // namespace

std::string SignificantText(double value, int digits)
{
    if (value == 0.0 || !std::isfinite(value))
        return FloatToText(std::isfinite(value) ? value : 0.0);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, digits - 1 - exponent);
    return Signed(FloatToText(std::round(value * scale) / scale));
}

LineRowTexts LineRow(const SpectralLine& line, const LineMeasure& measure)
{
    LineRowTexts row;
    row.frequency = Signed(FloatToText(std::round(line.frequency * 1000.0) / 1000.0));
    for (const LineOrigin& origin : line.origins)
        row.origin += (row.origin.empty() ? "" : ", ") + origin.name;
    const double predicted = std::abs(line.amplitude);
    row.predicted = SignificantText(predicted, 6);
    row.method = measure.method;
    if (!measure.amplitude) {
        row.measured = row.gap = Dash;
        return row;
    }
    row.measured = SignificantText(*measure.amplitude, 6);
    if (predicted == 0.0 && *measure.amplitude == 0.0)
        row.gap = "0";
    else if (predicted == 0.0)
        row.gap = "+∞";
    else if (*measure.amplitude == 0.0)
        row.gap = "−∞";
    else
        row.gap = SignificantText(20.0 * std::log10(*measure.amplitude / predicted), 3);
    return row;
}

std::vector<std::size_t> ByAmplitude(const std::vector<SpectralLine>& lines)
{
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::abs(lines[a].amplitude) > std::abs(lines[b].amplitude);
    });
    return order;
}

std::string ThdText(const DistortionReport& report)
{
    return "THD (relatif au fondamental / au total) : prévu " + FigureText(report.predicted.thdFundamental) + " / " +
           FigureText(report.predicted.thdTotal) + " ; mesuré " + FigureText(report.measured.thdFundamental) + " / " +
           FigureText(report.measured.thdTotal);
}

std::string ImdText(const DistortionReport& report)
{
    return "IMD : prévu " + FigureText(report.predicted.imd) + " ; mesuré " + FigureText(report.measured.imd);
}

} // namespace distorsia
