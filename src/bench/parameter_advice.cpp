#include "bench/parameter_advice.hpp"

#include "core/errors.hpp"
#include "core/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace distorsia {
namespace {

std::string Quoted(int k)
{
    return "« " + std::string(ParamLabels[static_cast<std::size_t>(k)]) + " »";
}

std::string Example(int k)
{
    return std::string(k == row::PointCount ? PointsText : ParamDefaults[static_cast<std::size_t>(k)]);
}

// A coefficient beyond this makes the output leave any voltage a sound card or a chart shows.
constexpr double HugeCoefficient = 1e6;

// The coefficient that weighs most where the curve or the signal reaches furthest, when it is huge.
int HugestCoefficient(const Parameters& values)
{
    const auto& P = values.ParamValues;
    const double signalPeak = std::fabs(P[row::Amplitude1]) + std::fabs(P[row::Amplitude2]) +
                              std::fabs(values.AmplitudeF3) + std::fabs(values.AmplitudeF4);
    const double edge = std::max({1.0, std::fabs(P[row::CurveHalfRange]), signalPeak});
    int worst = 0;
    double worstWeight = HugeCoefficient;
    for (int power = 0; power < 7; ++power) {
        const double weight = std::fabs(values.ParamValues[static_cast<std::size_t>(row::A0 + power)]) *
                              std::pow(edge, power);
        if (weight >= worstWeight) {
            worst = row::A0 + power;
            worstWeight = weight;
        }
    }
    return worst;
}

bool Whole32(double rate)
{
    return std::fabs(rate) <= static_cast<double>(std::numeric_limits<std::int32_t>::max());
}

} // namespace

std::string TypingAdvice(int k)
{
    return Quoted(k) + " attend un nombre, par exemple " + Example(k) + " (virgule ou point, sans espace).";
}

std::string ParameterAdvice(const Parameters& values, bool fromApply, const std::exception& error)
{
    const auto& P = values.ParamValues;
    const int rate = fromApply ? row::SamplingRate : row::ResamplingRate;
    const std::string rateAdvice = " : tapez par exemple " + Example(rate) + ".";

    if (dynamic_cast<const FloatDivisionByZero*>(&error) != nullptr) {
        if (P[row::SamplingRate] == 0.0)
            return Quoted(row::SamplingRate) + " ne peut pas valoir 0 : tapez par exemple " +
                   Example(row::SamplingRate) + ".";
        if (!fromApply && P[row::ResamplingRate] == 0.0)
            return Quoted(row::ResamplingRate) + " ne peut pas valoir 0 : tapez par exemple " +
                   Example(row::ResamplingRate) + ".";
        return {};
    }
    const bool overflow = dynamic_cast<const FloatOverflow*>(&error) != nullptr ||
                          dynamic_cast<const IntegerOverflow*>(&error) != nullptr ||
                          dynamic_cast<const RangeCheckError*>(&error) != nullptr ||
                          dynamic_cast<const FloatInvalidOperation*>(&error) != nullptr;
    if (!overflow)
        return {};
    for (int k : {row::SamplingRate, rate})
        if (!Whole32(P[static_cast<std::size_t>(k)]))
            return Quoted(k) + " dépasse 2147483647" + rateAdvice;
    if (const int k = HugestCoefficient(values); k != 0)
        return Quoted(k) + " est bien trop grand (" + FloatToText(P[static_cast<std::size_t>(k)]) +
               ") : un coefficient reste de l'ordre de l'unité, par exemple " + Example(k) + ".";
    return {};
}

} // namespace distorsia
