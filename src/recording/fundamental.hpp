#pragma once
// The fundamental of a stretch of real sound, found from its period, and said plainly when
// there is none: silence, noise, or partials whose common period has none of the lowest
// harmonics (a chord). The period is the first clear dip of the cumulative mean normalised
// difference of the sound with itself delayed (the YIN method of de Cheveigné and Kawahara,
// 2002), refined between samples by a parabola; the harmonics are then read by projection on a
// Hann window, which decides between a note and a chord.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace distorsia {

// The fundamentals looked for, Hz.
inline constexpr double LowestFundamental = 30.0;
inline constexpr double HighestFundamental = 5000.0;

struct Fundamental {
    std::optional<double> frequency; // Hz, absent when there is none
    double clarity = 0;              // 1 − the dip's depth: 1 for a pure period, 0 for none
    std::string text;                // French: how it was found, or why there is none
};

// At most the first 8,192 samples of the stretch are used (a fraction of a second: a note's
// pitch, not its vibrato). `rate` is in Hz.
Fundamental FindFundamental(const float* samples, std::size_t count, int rate);

// The amplitude of the component at `frequency` (same units as the samples) read through a
// Hann window over the stretch: exact for a lone sine on a whole number of periods, within the
// window's 1,42 dB otherwise.
double AmplitudeNear(const float* samples, std::size_t count, int rate, double frequency);

} // namespace distorsia
