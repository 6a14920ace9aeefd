#pragma once
// "Affichage → Filtre anti-repliement": a low-pass filter in front of the sampler, acting on the
// distorted signal while it is still continuous, as the analogue filter before a converter does.
// The distorted signal is a finite sum of cosines (a polynomial of a sum of cosines), so the
// filter acts on each of them exactly through its frequency response; nothing is simulated in time.
#include <complex>

namespace distorsia {

enum class AntiAliasFilter {
    None,        // the samples of the distorted signal itself, as always
    Ideal,       // everything up to fe/2 passes untouched, nothing beyond
    Butterworth, // ButterworthOrder poles, -3 dB at ButterworthCutoff·fe
};

inline constexpr int ButterworthOrder = 8;
// The cut-off as a share of the sampling rate: 0.45·fe, where converters put the edge of their
// band (20 kHz of 44.1 kHz is 0.4535). An order-8 filter falls 48 dB an octave beyond it, so the
// lines just above fe/2 still come through weakened (-8 dB at fe/2, -20 dB at 0.6·fe, -55 dB at
// fe): the difference from the ideal filter is the lesson.
inline constexpr double ButterworthCutoff = 0.45;

// H(f) at `frequency` Hz (of either sign: H(-f) is the conjugate of H(f)) for the sampling rate
// `rate`: 1 without a filter; 1 up to rate/2 and 0 beyond for the ideal one; for the
// Butterworth filter 1 / Π (i·f/fc − p_k), p_k = e^(iπ(2k + n − 1)/(2n)), k = 1..n, fc =
// ButterworthCutoff·|rate|, whose modulus is 1/√(1 + (f/fc)^(2n)).
std::complex<long double> AntiAliasResponse(AntiAliasFilter filter, long double frequency, double rate);

} // namespace distorsia
