#pragma once
// What the line analysis needs of the parameters: the polynomial, the four tones as the test
// signal adds them, the two rates and the number of points. Filled from the parameters as last read, or directly.
#include "analysis/spectral_line.hpp"
#include "bench/param_set.hpp"

#include <array>

namespace distorsia {

struct Tone {
    int number = 1;          // 1..4, as in "f1".."f4"
    double frequency = 0.0;  // Hz
    double amplitude = 0.0;  // V; 0 for a tone whose box is cleared
    double phase = 0.0;      // radians, as the test signal adds it
};

struct BenchInput {
    std::array<double, 7> coefficients{}; // a0..a6, 0 for a cleared box
    std::array<Tone, ToneCount> tones{{{1}, {2}, {3}, {4}}};
    double samplingRate = 0.0;   // P16, Hz
    double resamplingRate = 0.0; // P17, Hz
    int pointCount = DefaultPointCount; // P18, the samples of the signals and of the transform
};

// The coefficients, the tones with the amplitudes and phases that the test signal uses (tones 3
// and 4 take AmplitudeF3 and AmplitudeF4 and no phase), the rates and the number of points.
BenchInput BenchInputFrom(const Parameters& values);

// What the curve of an apply receives: the tones of `input` with their amplitudes times the
// drive `gain` (Parameters::InputGain), since g·Σ A cos(...) = Σ (g·A) cos(...).
BenchInput DrivenInput(BenchInput input, double gain);

} // namespace distorsia
