#include "bench/spectrum.hpp"

#include "core/arithmetic.hpp"

namespace distorsia {

void LoadTransformInput(const Trace& series3, TZetaFFT& zetaFFT)
{
    for (int i = 0; i < TransformPointCount; ++i) {
        zetaFFT.Mesure1[i] = series3.YValue(i);
        zetaFFT.Mesure2[i] = 0.0L;
    }
}

void RunTransform(const Trace& series3, TZetaFFT& zetaFFT)
{
    LoadTransformInput(series3, zetaFFT);
    zetaFFT.Transformer(1, TransformPointCount); // the result flag is not looked at
}

void DrawSpectrum(const TZetaFFT& zetaFFT, double rate, Trace& series4)
{
    const double step = StoreDouble(static_cast<long double>(rate) / TransformPointCount);
    series4.Clear();
    series4.Reserve(SpectrumPointCount);
    for (int i = 0; i < SpectrumPointCount; ++i)
        series4.Add(StoreDouble(i * static_cast<long double>(step)), StoreDouble(zetaFFT.Module[i] / SpectrumScale),
                    {}, clBlue);
}

} // namespace distorsia
