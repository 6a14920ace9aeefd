#include "analysis/analysis_text.hpp"

#include "analysis/line_origin_summary.hpp"
#include "core/number_forms.hpp"

namespace distorsia {
namespace {

constexpr int FigureDigits = 3;    // the distortion figures and the gap, in % and dB
constexpr int AmplitudeDigits = 6; // volts in the table
constexpr int FrequencyDecimals = 3; // hertz in the table: to the millihertz
// Lines of a tooltip listing the origins: a line at 880 Hz of the default tones has 32.
constexpr std::size_t OriginListLines = 40;

std::string FigureText(const DistortionFigure& figure)
{
    if (!figure.percent)
        return std::string(NoValueText) + " (" + figure.reason + ")";
    std::string text = DisplayNumber(*figure.percent, FigureDigits) + " %";
    if (figure.decibels)
        text += " (" + DisplayNumber(*figure.decibels, FigureDigits) + " dB)";
    return text;
}

} // namespace

std::string GapText(const LineGap& gap)
{
    switch (gap.kind) {
    case LineGap::Kind::None:
        return std::string(NoValueText);
    case LineGap::Kind::MinusInfinity:
        return "−∞";
    case LineGap::Kind::PlusInfinity:
        return "+∞";
    case LineGap::Kind::Finite:
        break;
    }
    return DisplayNumber(gap.decibels, FigureDigits);
}

LineRowTexts LineRow(const SpectralLine& line, const LineMeasure& measure, SpectrumSource source, double rate)
{
    const LineRowValues values = LineRowOf(line, measure);
    LineRowTexts row;
    row.frequency = DisplayFixed(values.frequency, FrequencyDecimals, TrailingZeros::Dropped);
    const OriginSummary summary = SummarizeOrigins(line, source, rate);
    row.origin = OriginSummaryText(line, summary);
    if (summary.entries.size() > 1)
        row.originList = OriginListText(line, summary, false, OriginListLines);
    if (summary.farImages > 0)
        row.originListOpen = OriginListText(line, summary, true, 0);
    row.predicted = DisplayNumber(values.predicted, AmplitudeDigits);
    row.measured = values.measured ? DisplayNumber(*values.measured, AmplitudeDigits) : std::string(NoValueText);
    row.gap = GapText(values.gap);
    row.method = measure.method;
    return row;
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

std::string DoubledLinesNote(const LinePrediction& prediction)
{
    for (const SpectralLine& line : prediction.lines)
        if (line.doubled && line.frequency == 0.0 && std::abs(line.amplitude) > 0.0)
            return "raie à 0 Hz montrée doublée : 2 × la valeur moyenne";
    return {};
}

std::string DistortionSummary(const DistortionReport& report)
{
    if (report.predicted.thdFundamental.percent)
        return "THD prévu " + FigureText(report.predicted.thdFundamental);
    if (report.predicted.imd.percent)
        return "IMD prévu " + FigureText(report.predicted.imd);
    return {};
}

} // namespace distorsia
