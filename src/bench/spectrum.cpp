#include "bench/spectrum.hpp"

#include "core/arithmetic.hpp"

#include <cmath>

namespace distorsia {

long double SpectrumScale(int pointCount)
{
    return std::sqrt(static_cast<long double>(pointCount)) / 2;
}

void LoadTransformInput(const Trace& series3, TZetaFFT& zetaFFT, int pointCount)
{
    for (int i = 0; i < pointCount; ++i) {
        zetaFFT.Mesure1[i] = series3.YValue(i);
        zetaFFT.Mesure2[i] = 0.0L;
    }
}

void RunTransform(const Trace& series3, TZetaFFT& zetaFFT, int pointCount)
{
    LoadTransformInput(series3, zetaFFT, pointCount);
    zetaFFT.Transformer(1, pointCount); // the result flag is not looked at
}

void DrawSpectrum(const TZetaFFT& zetaFFT, double rate, Trace& series4, int pointCount)
{
    const double step = StoreDouble(static_cast<long double>(rate) / pointCount);
    const long double scale = SpectrumScale(pointCount);
    const int spectrumPoints = pointCount / 2;
    series4.Clear();
    series4.Reserve(static_cast<std::size_t>(spectrumPoints));
    for (int i = 0; i < spectrumPoints; ++i)
        series4.Add(StoreDouble(i * static_cast<long double>(step)), StoreDouble(zetaFFT.Module[i] / scale), {},
                    clBlue);
}

} // namespace distorsia
