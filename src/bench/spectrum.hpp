#pragma once
// The spectrum pipeline shared by both requests: the N samples of Series3 (N the number of
// points, 65,536 unless row 18 says otherwise) through the forward transform, and the first
// half of the moduli scaled to volts into Series4.
#include "bench/point_count.hpp"
#include "bench/trace.hpp"
#include "transform/UZetaFFT.hpp"
#include "transform/analysis_window.hpp"

namespace distorsia {

// With the 1/sqrt(N) factor of the transform, a cosine of amplitude A on a whole bin gives a
// modulus of A * sqrt(N) / 2 (128 A at 65,536 points): dividing by it reads each line in volts.
// Exact for the even powers of two; for the odd ones the square root is rounded once.
long double SpectrumScale(int pointCount);

// Mesure1[i] <- y of Series3 point i, Mesure2[i] <- 0, for the N points (the list-index error
// where Series3 is shorter); through any window but the rectangular one, y times the window's
// weight i of N.
void LoadTransformInput(const Trace& series3, TZetaFFT& zetaFFT, int pointCount = DefaultPointCount,
                        AnalysisWindow window = AnalysisWindow::Rectangular);

// LoadTransformInput, then the forward transform of the N points.
void RunTransform(const Trace& series3, TZetaFFT& zetaFFT, int pointCount = DefaultPointCount,
                  AnalysisWindow window = AnalysisWindow::Rectangular);

// Series4: N/2 points (i * rate / N Hz, Module[i] / SpectrumScale(N) V); `rate` is the rate at
// which Series3 was sampled. After a window, the moduli are also divided by its coherent gain,
// so that a lone cosine on a point still reads its amplitude.
void DrawSpectrum(const TZetaFFT& zetaFFT, double rate, Trace& series4, int pointCount = DefaultPointCount,
                  AnalysisWindow window = AnalysisWindow::Rectangular);

} // namespace distorsia
