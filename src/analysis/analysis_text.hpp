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

// One row of the table: the line's frequency to the millihertz, its dominant origin and how many
// others it has (line_origin_summary.hpp), its predicted and measured amplitudes in volts to 6
// significant digits ("—" where there is no measure) and the gap between them (GapText).
// `source` and `rate` are the prediction's; the far images are grouped after a resample only.
struct LineRowTexts {
    std::string frequency;
    std::string origin;
    std::string originList;     // every origin with its share, the far images as one entry;
                                // empty where the line has one origin
    std::string originListOpen; // the same with the far images one by one; empty without any
    std::string predicted;
    std::string measured;
    std::string gap;
    std::string method; // how the measure was read, for a tooltip
    std::string cursor; // what the cursor reads on the line's peak, like the amplitudes; "—" without
    // "440 Hz": the stronger line whose leakage dominates the measure; empty where none does.
    std::string dominatedBy;
};
LineRowTexts LineRow(const SpectralLine& line, const LineMeasure& measure,
                     SpectrumSource source = SpectrumSource::Apply, double rate = 0.0);

// The distortion figures as the analysis window shows them: one line a measure, with its name,
// what it relates to what and where that definition comes from, then "prévu … ; mesuré …" in %
// and dB. A figure that does not apply shows "—" and a note number "[1]"; each reason is said
// once, in the numbered notes after the figures, however many figures it stops.
std::string DistortionText(const DistortionReport& report);
// The one figure a status line has room for: the predicted THD_F for one tone ("THD_F prévu
// 0,52 % (−45,7 dB)"), else the predicted IMD by the modulation method, else d2 by the
// difference-frequency method, else the predicted mixed products; empty where none applies.
std::string DistortionSummary(const DistortionReport& report);

// Above the table: the window the spectrum went through, what the cursor reads, how "Mesurée"
// is got and when "Fuite" names a line, so that two numbers for one line come with the reason.
std::string ReadingText(AnalysisWindow window);
// The tooltip of the "Fuite" column.
inline constexpr const char* LeakColumnTip =
    "une raie plus forte, telle que la fenêtre d'analyse l'étale, met sur les points de cette mesure au "
    "moins la moitié de l'amplitude de la raie : l'écart vient alors de la fuite et non de la prévision";

// Said on the spectrum when it shows a line at 0 Hz, which it draws at twice the mean value;
// empty otherwise. (Its last point stops short of half the rate.)
std::string DoubledLinesNote(const LinePrediction& prediction);

// The table's header tooltip on its amplitudes.
inline constexpr const char* AmplitudeColumnsTip =
    "amplitude de chaque raie ; à 0 Hz la valeur moyenne et à la moitié de la fréquence "
    "d'échantillonnage l'amplitude des échantillons, que le spectre tracé montre doublées";

} // namespace distorsia
