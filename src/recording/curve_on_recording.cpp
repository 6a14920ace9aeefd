#include "recording/curve_on_recording.hpp"

#include "bench/signal_formulas.hpp"
#include "core/errors.hpp"
#include "core/parallel_chunks.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace distorsia {

double GainFactor(double decibels)
{
    return std::pow(10.0, decibels / 20);
}

CurveOutput ApplyCurveToRecording(const Parameters& values, const std::vector<float>& samples, double gainDecibels)
{
    CurveOutput out;
    ApplyCurveToRecording(values, samples, gainDecibels, out);
    return out;
}

void ApplyCurveToRecording(const Parameters& values, const std::vector<float>& samples, double gainDecibels,
                           CurveOutput& out)
{
    const double xMax = values.ParamValues[row::CurveHalfRange];
    if (!(xMax > 0) || !std::isfinite(xMax))
        throw DistorsiaError("x max doit être positif pour passer un son par la courbe");
    const double scale = xMax * GainFactor(gainDecibels);
    out.input.resize(samples.size());
    out.volts.resize(samples.size());
    // In blocks: the estimates decide most samples several times faster than Horner's rule
    // with its checks, which takes the rest. The samples do not depend on one another: each
    // core takes a stretch of blocks (a slider or a gain typed in waits on this).
    constexpr std::size_t Block = 4096;
    std::atomic<std::size_t> beyond = 0;
    RunInChunks(samples.size(), [&](std::size_t begin, std::size_t end) {
        std::vector<double> xs(Block), ys(Block);
        std::size_t outside = 0;
        for (std::size_t start = begin; start < end; start += Block) {
            const std::size_t count = std::min(Block, end - start);
            for (std::size_t i = 0; i < count; ++i) {
                xs[i] = samples[start + i] * scale;
                out.input[start + i] = static_cast<float>(xs[i]);
            }
            EstimatePolynomial(values, xs.data(), ys.data(), count);
            for (std::size_t i = 0; i < count; ++i) {
                const double y = std::isnan(ys[i]) ? Polynomial(values, xs[i]) : ys[i];
                out.volts[start + i] = static_cast<float>(y);
                if (y > xMax || y < -xMax)
                    ++outside;
            }
        }
        beyond += outside;
    });
    out.beyond = beyond;
}

} // namespace distorsia
