#pragma once
// From the complex exponentials of the analysed samples to the lines of their spectrum: each
// exponential folded into [0, rate/2] at the rate of the samples, those that meet at one
// frequency added as complex numbers, and the origins of each line named. Shared by the apply
// and the resample predictions.
#include "analysis/spectral_line.hpp"

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

namespace distorsia {

// c·e^(2πiνt), one half of a real cosine, and the combination or image it belongs to. Its
// conjugate half (-ν, conj(c), negated combination and image) must be given as well.
struct LineComponent {
    long double frequency = 0.0L;               // ν, Hz, signed, before folding
    std::complex<long double> coefficient;      // c, in volts
    std::array<int, ToneCount> combination{};   // n1..n4 of this half
    std::int64_t image = 0;                     // m of this half
    // A staircase's share of a tone on another tone's line through the holds that come late.
    bool lateHolds = false;
};

// The lines, ascending in frequency, of at least relativeFloor times the largest (0 keeps all);
// a line whose contributions cancel out is left out. Origins are named as `source` names them.
// A pair whose two halves cancel out at 0 Hz or half the rate (a sine sampled at its zeros)
// leaves no line and no origin, but goes to `cancelled` when given, with its own size.
std::vector<SpectralLine> GatherLines(const std::vector<LineComponent>& components, double rate,
                                      SpectrumSource source, double relativeFloor,
                                      std::vector<LineOrigin>* cancelled = nullptr);

} // namespace distorsia
