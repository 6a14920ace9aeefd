#pragma once
// The texts of the line table and of the distortion figures, as the analysis window shows them,
// numbers under the program's decimal separator.
#include "analysis/distortion.hpp"
#include "analysis/line_measure.hpp"
#include "analysis/spectral_line.hpp"

#include <optional>
#include <string>
#include <vector>

namespace distorsia {

// `value` rounded to `digits` significant digits: "0,782425", "1,2E-7".
std::string SignificantText(double value, int digits);

// One row of the table: the line's frequency, every name it has, its predicted and measured
// amplitudes in volts and the gap between them in dB ("—" where there is no measure, "−∞"/"+∞"
// where one of the two is 0).
struct LineRowTexts {
    std::string frequency;
    std::string origin;
    std::string predicted;
    std::string measured;
    std::string gap;
    std::string method; // how the measure was read, for a tooltip
};
LineRowTexts LineRow(const SpectralLine& line, const LineMeasure& measure);

// The table's row order: the lines by predicted amplitude, strongest first.
std::vector<std::size_t> ByAmplitude(const std::vector<SpectralLine>& lines);

// "THD : prévu 0,52 % (−45,7 dB) / 0,52 % (…) ; mesuré …" for one tone, "IMD : …" for several;
// "—" with the reason where a figure does not apply.
std::string ThdText(const DistortionReport& report);
std::string ImdText(const DistortionReport& report);

} // namespace distorsia
