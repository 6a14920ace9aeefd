#pragma once
// What "Son réel" shows of a recording through the curve: the outline before and after it, and
// the selection's spectra, harmonics and distortion before and after it, both in "full scale =
// x max" units so that they compare, with the text that sums them up. The window only draws
// these.
#include "recording/curve_on_recording.hpp"
#include "recording/envelope.hpp"
#include "recording/selection_analysis.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace distorsia {

// A selection in samples: [from, from + count) within `total` samples.
struct SampleSpan {
    std::size_t from = 0;
    std::size_t count = 0;
};

// The samples of `length` seconds from `start` at `rate`, kept within the sound.
SampleSpan SelectionSamples(double start, double length, int rate, std::size_t total);

// The outline of `volts` in `columns` columns, over ±x max drawn as ±1.
std::vector<EnvelopeColumn> OutlineOverXMax(const std::vector<float>& volts, double xMax, std::size_t columns);

struct SelectionView {
    SoundSpectrum before, after;              // full scale = x max
    HarmonicReport beforeReport, afterReport; // the same units
    // The harmonics to mark: those of the sound before the curve, or after it when only the
    // output has a fundamental. The lines the curve adds fall on them ("2f", "3f"…).
    std::vector<Harmonic> marked;
    double highest = 0; // Hz: a little beyond the tenth harmonic, or half the rate without a fundamental
    std::string text;   // the fundamental, THD before and after, samples beyond ±x max
};

// At most MostAnalysedSamples of the selection are read, from its start.
SelectionView ViewSelection(const CurveOutput& processed, double xMax, int rate, SampleSpan span);

} // namespace distorsia
