#include "recording/curve_on_recording.hpp"

#include "bench/signal_formulas.hpp"
#include "core/errors.hpp"

#include <algorithm>
#include <cmath>

namespace distorsia {

double GainFactor(double decibels)
{
    return std::pow(10.0, decibels / 20);
}

CurveOutput ApplyCurveToRecording(const Parameters& values, const std::vector<float>& samples, double gainDecibels)
{
    const double xMax = values.ParamValues[row::CurveHalfRange];
    if (!(xMax > 0) || !std::isfinite(xMax))
        throw DistorsiaError("x max doit être positif pour passer un son par la courbe");
    const double scale = xMax * GainFactor(gainDecibels);
    CurveOutput out;
    out.input.resize(samples.size());
    out.volts.resize(samples.size());
    // In blocks: the estimates decide most samples several times faster than Horner's rule
    // with its checks, which takes the rest.
    constexpr std::size_t Block = 4096;
    std::vector<double> xs(Block), ys(Block);
    for (std::size_t start = 0; start < samples.size(); start += Block) {
        const std::size_t count = std::min(Block, samples.size() - start);
        for (std::size_t i = 0; i < count; ++i) {
            xs[i] = samples[start + i] * scale;
            out.input[start + i] = static_cast<float>(xs[i]);
        }
        EstimatePolynomial(values, xs.data(), ys.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const double y = std::isnan(ys[i]) ? Polynomial(values, xs[i]) : ys[i];
            out.volts[start + i] = static_cast<float>(y);
            if (y > xMax || y < -xMax)
                ++out.beyond;
        }
    }
    return out;
}

} // namespace distorsia
