#pragma once
// The lines of a predicted spectrum and where each one comes from: plain values in the units of
// the spectrum chart, for the markers and the table that the window draws from them.
#include <array>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

namespace distorsia {

// Tones of the test signal: f1, f2 (rows 8, 9) and f3, f4 (rows 14, 15).
inline constexpr int ToneCount = 4;

// One contribution to a line: a combination n1·f1 + ... + n4·f4 of the tones after an apply, or
// the image f + m·fe of one tone after a resample. Of the two conjugate halves of a real
// cosine, the one of non-negative frequency before folding names it.
struct LineOrigin {
    std::array<int, ToneCount> combination{}; // n1..n4; for an image, +1 or -1 at its tone
    std::int64_t image = 0;                   // m of the image; 0 after an apply
    // |n1| + ... + |n4| after an apply, |m| after a resample: the smaller names the line.
    std::int64_t order = 0;
    double sourceFrequency = 0.0;   // Hz, where this contribution lies before folding
    bool folded = false;            // above half the rate of the samples, folded back
    // A tone's share of a line that is not one of its images: a staircase's holds that come
    // late, at a few points, spread the tone over every frequency (after a resample only).
    bool lateHolds = false;
    std::complex<double> amplitude; // this origin's share of the line, in the chart's units
    // What this contribution reads on its own away from 0 Hz and half the rate: at those two
    // frequencies both conjugate halves meet and |amplitude| depends on the phase, this does not.
    double size = 0.0;
    std::string name;               // "2f2−f1", "f1 + 2·fe", "3f1 replié par fe = 8 192 Hz depuis 13 200 Hz"
};

struct SpectralLine {
    double frequency = 0.0; // Hz, within [0, rate/2]
    // In the chart's units: |amplitude| is what the spectrum reads (a cosine of amplitude A
    // reads A, a constant c reads 2c) and arg(amplitude) the cosine's phase at t = 0.
    std::complex<double> amplitude;
    std::vector<LineOrigin> origins; // never empty; smallest order first
    bool folded = false;             // some of it comes from above half the rate
    // At 0 Hz or half the rate: the spectrum shows twice what the line holds (the mean value,
    // or the amplitude of the samples' alternation), as the two conjugate halves meet there.
    bool doubled = false;

    const std::string& Name() const { return origins.front().name; }
};

enum class SpectrumSource { Apply, Resample };

struct LinePrediction {
    SpectrumSource source = SpectrumSource::Apply;
    double rate = 0.0;  // Hz, of the analysed samples: P16 after an apply, P17 after a resample
    int toneCount = 0;  // tones with an amplitude
    std::vector<SpectralLine> lines; // ascending frequency
    // Pairs whose halves cancel out where they meet, at 0 Hz or half the rate: they leave no
    // line, yet each is a harmonic or product of its own size in the signal before sampling.
    std::vector<LineOrigin> cancelled;
};

} // namespace distorsia
