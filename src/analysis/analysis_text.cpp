/*
 * Turns the analysis results into the French texts of the line table and the distortion report,
 * with every number formatted by DisplayNumber or DisplayFixed. LineRow joins the values of
 * LineRowOf with the origin summary. DistortionText walks the predicted and measured figure pairs
 * in a fixed order and sends each missing figure through a Notes object, which numbers each
 * distinct reason the first time it is met and appends the numbered list at the end.
 * DistortionSummary picks the first predicted figure present, in priority order.
 */
#include "analysis/analysis_text.hpp"

#include "analysis/line_origin_summary.hpp"
#include "core/number_forms.hpp"

#include <algorithm>
#include <vector>

namespace distorsia {
namespace {

constexpr int FigureDigits = 3;    // the distortion figures and the gap, in % and dB
constexpr int AmplitudeDigits = 6; // volts in the table
constexpr int FrequencyDecimals = 3; // hertz in the table: to the millihertz
// Lines of a tooltip listing the origins: a line at 880 Hz of the default tones has 32.
constexpr std::size_t OriginListLines = 40;

std::string FigureText(const DistortionFigure& figure)
{
    // An absent percentage shows the dash with its reason inline. A percentage without decibels (a
    // zero ratio) shows the percentage alone.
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
    // Only a finite gap falls through to the number; the other kinds return fixed symbols.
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
    // The compact list is built only when there is more than one origin, and the open list only
    // when far images were grouped, so each stays empty otherwise.
    if (summary.entries.size() > 1)
        row.originList = OriginListText(line, summary, false, OriginListLines);
    if (summary.farImages > 0)
        row.originListOpen = OriginListText(line, summary, true, 0);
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
    // Only this sentence on the cursor loss depends on the window; the rest of the text is the
    // same for every window.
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

namespace {

// The reasons already given a number, in the order they are first met.
class Notes {
public:
    // A linear search keeps the order in which reasons are first met: a repeated reason gets its
    // earlier number, so reasons A, B, A give the markers [1], [2], [1].
    std::string Marker(const std::string& reason)
    {
        auto found = std::find(reasons_.begin(), reasons_.end(), reason);
        if (found == reasons_.end())
            found = reasons_.insert(reasons_.end(), reason);
        // The distance from the start is the zero-based place, so adding 1 gives the note number
        // counted from 1.
        return std::string(NoValueText) + " [" + std::to_string(found - reasons_.begin() + 1) + "]";
    }
    std::string Text() const
    {
        // Each note begins with a newline, so the list follows the last figure line with one note
        // a line.
        std::string text;
        for (std::size_t k = 0; k < reasons_.size(); ++k)
            text += "\n[" + std::to_string(k + 1) + "] " + reasons_[k];
        return text;
    }

private:
    std::vector<std::string> reasons_;
};

std::string ValueText(const DistortionFigure& figure, Notes& notes)
{
    return figure.percent ? FigureText(figure) : notes.Marker(figure.reason);
}

// True only when no figure has a percentage and all of them share the first figure's reason. The
// calls here pass two or four figures.
bool SameAbsence(std::initializer_list<const DistortionFigure*> figures)
{
    for (const DistortionFigure* f : figures)
        if (f->percent || f->reason != (*figures.begin())->reason)
            return false;
    return true;
}

// "prévu 0,52 % (−45,7 dB) ; mesuré — [2]", or "— [1]" alone where neither applies for one reason.
std::string PairText(const DistortionFigure& predicted, const DistortionFigure& measured, Notes& notes)
{
    // One marker replaces the whole pair when both sides are absent for the same reason. If the
    // reasons differ, each side gets its own marker through ValueText.
    if (SameAbsence({&predicted, &measured}))
        return notes.Marker(predicted.reason);
    std::string text = "prévu " + ValueText(predicted, notes);
    return text + " ; mesuré " + ValueText(measured, notes);
}

} // namespace

std::string DistortionText(const DistortionReport& report)
{
    const DistortionFigures& p = report.predicted;
    const DistortionFigures& m = report.measured;
    Notes notes;
    // One statement a figure: the notes are numbered in the order the text meets them, and the
    // operands of a chain of + may be evaluated in any order.
    std::string text = "THD_F, harmoniques 2 à 6 rapportées au fondamental (CEI 60050) : ";
    text += PairText(p.thdFundamental, m.thdFundamental, notes);
    text += "\nTHD_R, harmoniques 2 à 6 rapportées à la valeur efficace totale (CEI 60268-3) : ";
    text += PairText(p.thdTotal, m.thdTotal, notes);
    text += "\nIMD par modulation, bandes latérales f_aigu ± n·f_grave rapportées au son aigu, grave à 4 fois "
            "l'amplitude de l'aigu (SMPTE RP120) : ";
    text += PairText(p.modulation, m.modulation, notes);
    text += "\nIMD par différence de fréquence, deux sons proches d'égale amplitude, produits rapportés à leur somme "
            "(CEI 60268-3) : ";
    // The d2 and d3 figures collapse into a single marker only when all four are absent for one
    // reason, as when the difference method does not apply at all.
    if (SameAbsence({&p.differenceSecond, &m.differenceSecond, &p.differenceThird, &m.differenceThird}))
        text += notes.Marker(p.differenceSecond.reason);
    else {
        text += "d2 (f_aigu − f_grave) ";
        text += PairText(p.differenceSecond, m.differenceSecond, notes);
        text += " ; d3 (2f_grave − f_aigu et 2f_aigu − f_grave) ";
        text += PairText(p.differenceThird, m.differenceThird, notes);
    }
    text += "\nProduits croisés, tous les produits qui mêlent plusieurs sons rapportés aux fondamentaux, mesure "
            "propre au programme qui peut dépasser 100 % : ";
    text += PairText(p.mixedProducts, m.mixedProducts, notes);
    // The notes are appended only after every figure, so their numbers match the markers already
    // placed in the text.
    return text + notes.Text();
}

std::string DoubledLinesNote(const LinePrediction& prediction)
{
    // Only a doubled line exactly at 0 Hz with a non-zero amplitude brings the note. A doubled
    // line anywhere else leaves the text empty.
    for (const SpectralLine& line : prediction.lines)
        if (line.doubled && line.frequency == 0.0 && std::abs(line.amplitude) > 0.0)
            return "raie à 0 Hz montrée doublée : 2 × la valeur moyenne";
    return {};
}

std::string DistortionSummary(const DistortionReport& report)
{
    const DistortionFigures& p = report.predicted;
    // THD_F comes first, and ComputeDistortion gives it a percentage only for one tone. Then come
    // modulation, d2 and the mixed products, which need two or more tones. d3 is never chosen
    // here.
    if (p.thdFundamental.percent)
        return "THD_F prévu " + FigureText(p.thdFundamental);
    if (p.modulation.percent)
        return "IMD par modulation prévue " + FigureText(p.modulation);
    if (p.differenceSecond.percent)
        return "d2 par différence de fréquence prévu " + FigureText(p.differenceSecond);
    if (p.mixedProducts.percent)
        return "produits croisés prévus " + FigureText(p.mixedProducts);
    return {};
}

} // namespace distorsia
