#pragma once
// Harmonic and intermodulation distortion, in % and in dB, from the predicted lines and from the
// measured ones. One tone: THD over harmonics 2 to 6, relative to the fundamental and relative
// to the total (fundamental and harmonics), as IEC 60268-3 defines them. Two tones or more: IMD,
// the root-sum-square of every product of two tones or more relative to that of the fundamentals.
#include "analysis/line_measure.hpp"
#include "analysis/spectral_line.hpp"

#include <optional>
#include <string>
#include <vector>

namespace distorsia {

struct DistortionFigure {
    std::optional<double> percent;  // absent where the figure does not apply
    std::optional<double> decibels; // 20·log10 of the ratio; also absent for a ratio of 0
    std::string reason;             // French: why a value is absent (the window shows "—" with it)
};

struct DistortionFigures {
    DistortionFigure thdFundamental; // relative to the fundamental
    DistortionFigure thdTotal;       // relative to fundamental and harmonics together
    DistortionFigure imd;
};

struct DistortionReport {
    DistortionFigures predicted; // from each origin's exact share of its line
    DistortionFigures measured;  // from the measured lines, where the spectrum can tell them apart
};

// Powers are r.m.s. ones: a line of chart amplitude a weighs a²/2, or (a/2)² at 0 Hz and at half
// the rate, where the chart reads twice the value. `measures` is MeasureLines of the same lines.
DistortionReport ComputeDistortion(const LinePrediction& prediction, const std::vector<LineMeasure>& measures);

} // namespace distorsia
