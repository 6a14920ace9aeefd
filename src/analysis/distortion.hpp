#pragma once
// Harmonic and intermodulation distortion, in % and in dB, from the predicted lines and from the
// measured ones.
// - One tone: THD_F, harmonics 2 to 6 relative to the fundamental, and THD_R, the same relative
//   to the r.m.s. value of fundamental and harmonics together.
// - Two tones, the two standard methods, each only where the tones are the ones it prescribes:
//   the modulation method (a low tone at 4 times the amplitude of a high one; the sidebands
//   f_high ± n·f_low, the two of each order added, root-sum-square over the orders, relative to
//   the high tone) and the difference-frequency method (two close tones of equal amplitude; d2
//   from f2 − f1 and d3 from 2f1 − f2 and 2f2 − f1, relative to the sum of the two tones).
// - Two tones or more: the program's own "mixed products" figure, the root-sum-square of every
//   product of two tones or more relative to that of the fundamentals. No standard defines it,
//   and it can pass 100 %.
#include "analysis/bench_input.hpp"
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
    DistortionFigure thdFundamental;   // THD_F
    DistortionFigure thdTotal;         // THD_R
    DistortionFigure modulation;       // two-tone IMD, modulation method
    DistortionFigure differenceSecond; // two-tone IMD, difference-frequency method, d2
    DistortionFigure differenceThird;  // the same method, d3
    DistortionFigure mixedProducts;    // the program's own figure over all products
};

struct DistortionReport {
    DistortionFigures predicted; // from each origin's exact share of its line
    DistortionFigures measured;  // from the measured lines, where the spectrum can tell them apart
};

// What the two-tone methods ask of the tones (see TwoToneRules in distortion.cpp).
inline constexpr double ModulationAmplitudeRatio = 4.0;   // low tone / high tone
inline constexpr double ModulationFrequencyRatio = 11.0;  // f_high must exceed 11·f_low
inline constexpr double DifferenceSpacingFraction = 0.2;  // f_high − f_low below f_low / 5

// Powers are r.m.s. ones: a line of chart amplitude a weighs a²/2, or (a/2)² at 0 Hz and at half
// the rate, where the chart reads twice the value. `measures` is MeasureLines of the same lines;
// `input` the tones the prediction was made from (the two-tone methods depend on their
// amplitudes, which the lines no longer tell).
DistortionReport ComputeDistortion(const BenchInput& input, const LinePrediction& prediction,
                                   const std::vector<LineMeasure>& measures);

} // namespace distorsia
