#pragma once
// The window the samples are weighted by before the transform of the measured spectrum, and the
// arithmetic that goes with it: the weights, the coherent gain that the drawn spectrum is divided
// by (so that a lone cosine on a point reads its amplitude whatever the window), and the
// window's kernel, what a line puts on a point some distance away, that the line measure divides
// by. Every window here is a sum of cosines, w[n] = Σ (−1)^m·a_m·cos(2π·m·n/N), periodic over the
// N samples and 1 at n = N/2, so that its kernel is the same sum of shifted rectangular kernels.
#include <complex>
#include <cstddef>
#include <string>
#include <vector>

namespace distorsia {

enum class AnalysisWindow {
    Rectangular, // no weighting: the exact spectrum of the samples, as the program always drew it
    Hann,        // 0.5 − 0.5·cos: low leakage far from a line, up to 1.42 dB low between two points
    FlatTop,     // five cosines: reads a line's amplitude wherever it falls, at the cost of a wide peak
};

// The French name the interface and the method texts use: "rectangulaire", "Hann", "à sommet plat".
std::string WindowName(AnalysisWindow window);

// w[0 .. size−1]. A size below 2 is refused with the analysis error.
std::vector<long double> WindowWeights(AnalysisWindow window, std::size_t size);

// The mean of the weights, a_0: 1, 0.5 and 0.21557895. The transform of a whole-point cosine is
// that much smaller through the window; the drawn spectrum is divided by it.
long double CoherentGain(AnalysisWindow window);

// The points on each side of a line that its measure adds up: as far as the window spreads most of
// a line (its main lobe is 1, 2 and 5 points wide on each side).
int PointsEachSide(AnalysisWindow window);

// K(x) = (1/N)·Σ w[n]·e^(2πi·x·n/N) / CoherentGain, over the `size` samples: relative to a
// whole-point line, what one half of a cosine puts on a point x points away; K(0) = 1.
std::complex<long double> WindowKernel(AnalysisWindow window, long double x, std::size_t size);

} // namespace distorsia
