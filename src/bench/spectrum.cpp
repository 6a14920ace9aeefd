#include "bench/spectrum.hpp"

#include "core/arithmetic.hpp"

#include <cmath>

namespace distorsia {

long double SpectrumScale(int pointCount)
{
    return std::sqrt(static_cast<long double>(pointCount)) / 2;
}

void LoadTransformInput(const Trace& series3, TZetaFFT& zetaFFT, int pointCount, AnalysisWindow window)
{
    for (int i = 0; i < pointCount; ++i) {
        zetaFFT.Mesure1[i] = series3.YValue(i);
        zetaFFT.Mesure2[i] = 0.0L;
    }
    // The rectangular window leaves the samples as they are, not multiplied by 1.
    if (window == AnalysisWindow::Rectangular)
        return;
    const std::vector<long double> weights = WindowWeights(window, static_cast<std::size_t>(pointCount));
    for (int i = 0; i < pointCount; ++i)
        zetaFFT.Mesure1[i] = zetaFFT.Mesure1[i] * weights[static_cast<std::size_t>(i)];
}

void RunTransform(const Trace& series3, TZetaFFT& zetaFFT, int pointCount, AnalysisWindow window)
{
    LoadTransformInput(series3, zetaFFT, pointCount, window);
    zetaFFT.Transformer(1, pointCount); // the result flag is not looked at
}

void DrawSpectrum(const TZetaFFT& zetaFFT, double rate, Trace& series4, int pointCount, AnalysisWindow window)
{
    const double step = StoreDouble(static_cast<long double>(rate) / pointCount);
    // Rectangular: the same division as ever, so that the chart and its exports keep every byte.
    const long double scale = window == AnalysisWindow::Rectangular ? SpectrumScale(pointCount)
                                                                    : SpectrumScale(pointCount) * CoherentGain(window);
    const int spectrumPoints = pointCount / 2;
    series4.Clear();
    series4.Reserve(static_cast<std::size_t>(spectrumPoints));
    for (int i = 0; i < spectrumPoints; ++i)
        series4.Add(StoreDouble(i * static_cast<long double>(step)), StoreDouble(zetaFFT.Module[i] / scale), {},
                    clBlue);
}

} // namespace distorsia
