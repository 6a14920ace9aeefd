#include "analysis/analysis_text.hpp"

#include "core/number_forms.hpp"

namespace distorsia {
namespace {

constexpr int FigureDigits = 3;    // the distortion figures and the gap, in % and dB
constexpr int AmplitudeDigits = 6; // volts in the table
constexpr int FrequencyDecimals = 3; // hertz in the table: to the millihertz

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

LineRowTexts LineRow(const SpectralLine& line, const LineMeasure& measure)
{
    const LineRowValues values = LineRowOf(line, measure);
    LineRowTexts row;
    row.frequency = DisplayFixed(values.frequency, FrequencyDecimals, TrailingZeros::Dropped);
    row.origin = OriginText(line);
    row.predicted = DisplayNumber(values.predicted, AmplitudeDigits);
    row.measured = values.measured ? DisplayNumber(*values.measured, AmplitudeDigits) : std::string(NoValueText);
    row.gap = GapText(values.gap);
    row.method = measure.method;
    row.cursor = values.cursor ? DisplayNumber(*values.cursor, AmplitudeDigits) : std::string(NoValueText);
    if (values.dominatedBy)
        row.dominatedBy = DisplayFixed(*values.dominatedBy, FrequencyDecimals, TrailingZeros::Dropped) + " Hz";
    return row;
}

std::string ReadingText(AnalysisWindow window)
{
    std::string cursorLoss;
    switch (window) {
    case AnalysisWindow::Rectangular:
        cursorLoss = "jusqu'à 3,92 dB de moins que la raie (la raie s'étale sur ses voisins)";
        break;
    case AnalysisWindow::Hann:
        cursorLoss = "jusqu'à 1,42 dB de moins que la raie";
        break;
    case AnalysisWindow::FlatTop:
        cursorLoss = "à 0,02 dB près l'amplitude de la raie, comme « Mesurée »";
        break;
    }
    return "Fenêtre d'analyse : " + WindowName(window) +
           " (Affichage → Fenêtre d'analyse ; amplitudes corrigées du gain de la fenêtre). « Au curseur » : ce que lit "
           "le curseur du spectre sur le pic de la raie, le point où elle tombe ou le plus haut des deux qui "
           "l'encadrent ; entre deux points, " + cursorLoss +
           ". « Mesurée » : ce même point quand la raie y tombe, sinon l'énergie des points voisins corrigée de la "
           "part que la fenêtre étale au-delà (le détail dans l'info-bulle de chaque valeur). « Fuite » : la raie "
           "plus forte dont la fuite domine la mesure.";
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
