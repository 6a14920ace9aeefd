#pragma once
// The spectrogram of a whole recording: the amplitude of each frequency in successive windowed
// stretches, in dB relative to full scale. A stretch of `length` samples (a power of two) is
// weighted, transformed, and read as amplitudes with the weights' sum divided out, so that a
// lone sine on a bin reads its amplitude whatever the window; stretches start every
// length·(1 − overlap) samples.
#include "transform/analysis_window.hpp"

#include <cstddef>
#include <vector>

namespace distorsia {

// The stretch lengths offered, both included.
inline constexpr std::size_t ShortestSpectrogramWindow = 256;
inline constexpr std::size_t LongestSpectrogramWindow = 16384;
// The quietest level kept: a bin of zero reads this rather than minus infinity.
inline constexpr float SpectrogramFloorDb = -160.0f;

struct Spectrogram {
    std::size_t columns = 0;      // stretches
    std::size_t bins = 0;         // length/2 + 1: 0 Hz to half the rate
    std::size_t hop = 0;          // samples from one stretch to the next
    double binWidth = 0;          // Hz
    std::vector<float> decibels;  // column-major: column c, bin k at c·bins + k; dBFS
    float At(std::size_t column, std::size_t bin) const { return decibels[column * bins + bin]; }
};

// `weights` is the window, one weight a sample of the stretch, its size a power of two in
// [ShortestSpectrogramWindow, LongestSpectrogramWindow]; `overlap` in [0, 0.9375]. A sound
// shorter than one stretch gives one stretch padded with zeros. With `mostColumns` (0: no
// limit), a long sound's stretches are spread further apart so that there are no more than that
// many: a screen shows no more columns, and what lies between them is then not transformed.
// Refuses other sizes or overlaps with std::invalid_argument (the window offers only valid ones).
Spectrogram ComputeSpectrogram(const std::vector<float>& samples, int rate, const std::vector<float>& weights,
                               double overlap, std::size_t mostColumns = 0);

// The same through one of the analysis windows, `length` points long.
Spectrogram ComputeSpectrogram(const std::vector<float>& samples, int rate, AnalysisWindow window, std::size_t length,
                               double overlap, std::size_t mostColumns = 0);

// In-place transform of `re` + i·`im`, e^(−2πi·k·n/N), N = re.size() a power of two.
void TransformInPlace(std::vector<float>& re, std::vector<float>& im);

} // namespace distorsia
