#pragma once
// The texts of the line table and of the distortion figures, as the analysis window shows them:
// every number in the display form of core/number_forms.hpp, the values from line_table.hpp.
#include "analysis/distortion.hpp"
#include "analysis/line_measure.hpp"
#include "analysis/line_table.hpp"
#include "analysis/spectral_line.hpp"

#include <string>

namespace distorsia {

// The gap as the table shows it, to 3 significant digits: "−3,01", "0", "−∞", "+∞", and "—"
// without a measure.
std::string GapText(const LineGap& gap);

// One row of the table: the line's frequency to the millihertz, every name it has, its
// predicted and measured amplitudes in volts to 6 significant digits ("—" where there is no
// measure) and the gap between them (GapText).
struct LineRowTexts {
    std::string frequency;
    std::string origin;
    std::string predicted;
    std::string measured;
    std::string gap;
    std::string method; // how the measure was read, for a tooltip
    std::string cursor; // what the cursor reads on the line's peak, like the amplitudes; "—" without
    // "440 Hz": the stronger line whose leakage dominates the measure; empty where none does.
    std::string dominatedBy;
};
LineRowTexts LineRow(const SpectralLine& line, const LineMeasure& measure);

// Above the table: the window the spectrum went through, what the cursor reads, how "Mesurée"
// is got and when "Fuite" names a line, so that two numbers for one line come with the reason.
std::string ReadingText(AnalysisWindow window);
// The tooltip of the "Fuite" column.
inline constexpr const char* LeakColumnTip =
    "une raie plus forte, telle que la fenêtre d'analyse l'étale, met sur les points de cette mesure au "
    "moins la moitié de l'amplitude de la raie : l'écart vient alors de la fuite et non de la prévision";

// "THD : prévu 0,52 % (−45,7 dB) / 0,52 % (…) ; mesuré …" for one tone, "IMD : …" for several;
// "—" with the reason where a figure does not apply.
std::string ThdText(const DistortionReport& report);
std::string ImdText(const DistortionReport& report);
// The one figure a status line has room for: the predicted THD relative to the fundamental for
// one tone ("THD prévu 0,52 % (−45,7 dB)"), the predicted IMD for several; empty where neither
// applies.
// Said on the spectrum when it shows a line at 0 Hz, which it draws at twice the mean value;
// empty otherwise. (Its last point stops short of half the rate.)
std::string DoubledLinesNote(const LinePrediction& prediction);

// The table's header tooltip on its amplitudes.
inline constexpr const char* AmplitudeColumnsTip =
    "amplitude de chaque raie ; à 0 Hz la valeur moyenne et à la moitié de la fréquence "
    "d'échantillonnage l'amplitude des échantillons, que le spectre tracé montre doublées";

std::string DistortionSummary(const DistortionReport& report);

} // namespace distorsia
