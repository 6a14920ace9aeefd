/*
 * Builds the analysis input from the parameter rows and scales the tone amplitudes for a driven
 * curve.
 */
#include "analysis/bench_input.hpp"

#include "core/arithmetic.hpp"

namespace distorsia {

BenchInput BenchInputFrom(const Parameters& values)
{
    const auto& P = values.ParamValues;
    BenchInput input;
    // The coefficients a0 to a6 come from consecutive rows starting at row::A0.
    for (std::size_t k = 0; k < input.coefficients.size(); ++k)
        input.coefficients[k] = P[row::A0 + k];
    // The phases rounded as TestSignalEvaluator rounds them: (pi * degrees) / 180, stored.
    input.tones[0] = {1, P[row::Frequency1], P[row::Amplitude1], StoreDouble(Pi * P[row::Phase1] / 180.0L)};
    input.tones[1] = {2, P[row::Frequency2], P[row::Amplitude2], StoreDouble(Pi * P[row::Phase2] / 180.0L)};
    input.tones[2] = {3, P[row::Frequency3], values.AmplitudeF3, 0.0};
    input.tones[3] = {4, P[row::Frequency4], values.AmplitudeF4, 0.0};
    input.samplingRate = P[row::SamplingRate];
    input.resamplingRate = P[row::ResamplingRate];
    input.pointCount = values.PointCount();
    return input;
}

BenchInput DrivenInput(BenchInput input, double gain)
{
    // A gain of exactly 1 leaves the copy untouched, so its amplitudes stay bit-identical to those
    // of the undriven input.
    if (gain != 1.0)
        for (Tone& tone : input.tones)
            tone.amplitude *= gain;
    return input;
}

} // namespace distorsia
