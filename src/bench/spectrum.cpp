#include "bench/spectrum.hpp"

#include "core/arithmetic.hpp"

namespace distorsia {

void LoadTransformInput(const Trace& series3, TZetaFFT& zetaFFT, AnalysisWindow window)
{
    for (int i = 0; i < TransformPointCount; ++i) {
        zetaFFT.Mesure1[i] = series3.YValue(i);
        zetaFFT.Mesure2[i] = 0.0L;
    }
    // The rectangular window leaves the samples as they are, not multiplied by 1.
    if (window == AnalysisWindow::Rectangular)
        return;
    const std::vector<long double> weights = WindowWeights(window, TransformPointCount);
    for (int i = 0; i < TransformPointCount; ++i)
        zetaFFT.Mesure1[i] = zetaFFT.Mesure1[i] * weights[static_cast<std::size_t>(i)];
}

void RunTransform(const Trace& series3, TZetaFFT& zetaFFT, AnalysisWindow window)
{
    LoadTransformInput(series3, zetaFFT, window);
    zetaFFT.Transformer(1, TransformPointCount); // the result flag is not looked at
}

void DrawSpectrum(const TZetaFFT& zetaFFT, double rate, Trace& series4, AnalysisWindow window)
{
    // Rectangular: the same division as ever, so that the chart and its exports keep every byte.
    const long double scale = window == AnalysisWindow::Rectangular ? SpectrumScale : SpectrumScale * CoherentGain(window);
    const double step = StoreDouble(static_cast<long double>(rate) / TransformPointCount);
    series4.Clear();
    series4.Reserve(SpectrumPointCount);
    for (int i = 0; i < SpectrumPointCount; ++i)
        series4.Add(StoreDouble(i * static_cast<long double>(step)), StoreDouble(zetaFFT.Module[i] / scale),
                    {}, clBlue);
}

} // namespace distorsia
