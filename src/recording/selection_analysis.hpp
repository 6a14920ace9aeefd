#pragma once
// What the "Son réel" window shows of a selection: its spectrum through a Hann window, and its
// fundamental with the harmonics h1 to h10 and the distortion they make, THD_F (relative to the
// fundamental) and THD_R (relative to the r.m.s. of all of them).
#include "recording/fundamental.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace distorsia {

// The most samples of a selection that its spectrum and harmonics are read from (its start).
inline constexpr std::size_t MostAnalysedSamples = 65536;

struct SoundSpectrum {
    double binWidth = 0;             // Hz
    std::vector<float> amplitudes;   // bin k at k·binWidth, 0 Hz to half the rate; full scale 1
};

// A lone sine of amplitude A on a bin reads A; between bins, within the Hann window's 1,42 dB.
// The selection is zero-padded to a power of two of at least 1,024 points.
SoundSpectrum SelectionSpectrum(const std::vector<float>& samples, std::size_t from, std::size_t count, int rate);

struct Harmonic {
    int number = 1;      // h1 is the fundamental
    double frequency = 0; // Hz
    double amplitude = 0; // full scale 1
};

struct HarmonicReport {
    Fundamental fundamental;
    std::vector<Harmonic> harmonics; // h1 .. h10 below half the rate; empty without a fundamental
    std::optional<double> thdF;      // %, relative to h1
    std::optional<double> thdR;      // %, relative to the r.m.s. of h1..h10
};

HarmonicReport AnalyseHarmonics(const std::vector<float>& samples, std::size_t from, std::size_t count, int rate);

// "THD_F 3,2 % · THD_R 3,2 % (h2 à h10)", or the reason there is none.
std::string HarmonicReportText(const HarmonicReport& report);

} // namespace distorsia
