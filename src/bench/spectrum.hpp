#pragma once
// The spectrum pipeline shared by both requests: the 65,536 samples of Series3 through the
// forward transform, and the first half of the moduli scaled to volts into Series4.
#include "bench/trace.hpp"
#include "transform/UZetaFFT.hpp"
#include "transform/analysis_window.hpp"

namespace distorsia {

inline constexpr int TransformPointCount = 65536;
inline constexpr int SpectrumPointCount = 32768;

// With the 1/sqrt(N) factor of the transform, a cosine of amplitude A on a whole bin gives a
// modulus of A * sqrt(65536) / 2 = 128 A: dividing by 128 reads each line in volts.
inline constexpr long double SpectrumScale = 128.0L;

// Mesure1[i] <- y of Series3 point i, Mesure2[i] <- 0, for the 65,536 points; through any
// window but the rectangular one, y times the window's weight i.
void LoadTransformInput(const Trace& series3, TZetaFFT& zetaFFT, AnalysisWindow window = AnalysisWindow::Rectangular);

// LoadTransformInput, then the forward transform of the 65,536 points.
void RunTransform(const Trace& series3, TZetaFFT& zetaFFT, AnalysisWindow window = AnalysisWindow::Rectangular);

// Series4: 32,768 points (i * rate / 65,536 Hz, Module[i] / 128 V); `rate` is the rate at
// which Series3 was sampled. After a window, the moduli are also divided by its coherent gain,
// so that a lone cosine on a point still reads its amplitude.
void DrawSpectrum(const TZetaFFT& zetaFFT, double rate, Trace& series4,
                  AnalysisWindow window = AnalysisWindow::Rectangular);

} // namespace distorsia
