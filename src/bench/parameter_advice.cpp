/*
 * Builds the advice line naming the parameter row behind an error and what to type there.
 * ParameterAdvice classifies the error by its type, then checks the last-read values in a fixed
 * order and returns the first row that accounts for it; the helpers quote a row's label, give its
 * default text as the example and pick the largest input voltage or the heaviest coefficient term.
 */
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

// Row 18's default entry is empty, so its example is PointsText.
std::string Example(int k)
{
    return std::string(k == row::PointCount ? PointsText : ParamDefaults[static_cast<std::size_t>(k)]);
}

// The coefficient whose term weighs most where the curve or the signal reaches furthest, when
// that term is huge.
int HugestCoefficient(const Parameters& values, double signalPeak)
{
    const auto& P = values.ParamValues;
    // edge is at least 1, so each weight is at least the coefficient itself.
    const double edge = std::max({1.0, std::fabs(P[row::CurveHalfRange]), signalPeak});
    int worst = 0;
    double worstWeight = HugeVoltage;
    for (int power = 0; power < 7; ++power) {
        // The term's size at the furthest x: with edge 1,6 and a6 = 20000, 20000·1,6⁶ ≈ 335544,
        // beyond HugeVoltage. Ties go to the higher power; the result is 0 when no term reaches
        // HugeVoltage.
        const double weight = std::fabs(P[static_cast<std::size_t>(row::A0 + power)]) * std::pow(edge, power);
        if (weight >= worstWeight) {
            worst = row::A0 + power;
            worstWeight = weight;
        }
    }
    return worst;
}

// The input voltage row (an amplitude or x max) of largest magnitude, when it is huge.
int HugestInput(const Parameters& values)
{
    const auto& P = values.ParamValues;
    int worst = 0;
    double worstValue = 0.0;
    for (int k : {row::Amplitude1, row::Amplitude2, row::CurveHalfRange}) {
        const double v = std::fabs(P[static_cast<std::size_t>(k)]);
        // Only magnitudes from HugeVoltage up count; on equal ones the earlier row stays.
        if (v >= HugeVoltage && v > worstValue) {
            worst = k;
            worstValue = v;
        }
    }
    return worst;
}

bool Whole(double value, double limit)
{
    // A NaN value compares false here, so it counts as out of range.
    return std::fabs(value) <= limit;
}

constexpr double Int32Max = std::numeric_limits<std::int32_t>::max();
// Beyond this magnitude a double leaves a 64-bit integer when truncated.
constexpr double Int64Limit = 9223372036854775807.0;

} // namespace

std::string TypingAdvice(int k)
{
    return Quoted(k) + " attend un nombre, par exemple " + Example(k) + " (virgule ou point, sans espace).";
}

std::string ParameterAdvice(const Parameters& values, bool fromApply, const std::exception& error)
{
    const auto& P = values.ParamValues;
    if (dynamic_cast<const PointCountRefused*>(&error) != nullptr)
        return Quoted(row::PointCount) + " doit être une puissance de 2 de " + std::to_string(SmallestPointCount) +
               " à " + std::to_string(LargestPointCount) + " (1024, 2048, 4096 … 1048576) : tapez par exemple " +
               Example(row::PointCount) + ".";
    // An apply samples at the sampling rate; otherwise the resampling rate is the one in use.
    const int rate = fromApply ? row::SamplingRate : row::ResamplingRate;
    const std::string rateAdvice = " : tapez par exemple " + Example(rate) + ".";

    if (dynamic_cast<const FloatDivisionByZero*>(&error) != nullptr) {
        // 0,5 truncates to 0 as well: the advice says so rather than deny a 0 the user never typed.
        const auto zero = [](int k) {
            return Quoted(k) + " ne peut pas valoir 0, ni moins de 1 Hz : elle est tronquée à un nombre entier ; "
                               "tapez par exemple " + Example(k) + ".";
        };
        if (P[row::SamplingRate] == 0.0)
            return zero(row::SamplingRate);
        if (!fromApply && P[row::ResamplingRate] == 0.0)
            return zero(row::ResamplingRate);
        // No rate is 0, so no row explains the division.
        return {};
    }
    // These four types all mean a value out of range; any other error gets no advice.
    const bool overflow = dynamic_cast<const FloatOverflow*>(&error) != nullptr ||
                          dynamic_cast<const IntegerOverflow*>(&error) != nullptr ||
                          dynamic_cast<const RangeCheckError*>(&error) != nullptr ||
                          dynamic_cast<const FloatInvalidOperation*>(&error) != nullptr;
    if (!overflow)
        return {};
    // A rate beyond Int64Limit is blamed even when it is not in use, since the reading truncates
    // both.
    for (int k : {row::SamplingRate, row::ResamplingRate})
        if (!Whole(P[static_cast<std::size_t>(k)], Int64Limit))
            return Quoted(k) + " dépasse 2147483647 : tapez par exemple " + Example(k) + ".";
    // Then the sampling rate and the rate in use against 2147483647; the WAV test after this uses
    // floor(2147483647 / 2) = 1073741823 and applies only to an IntegerOverflow.
    for (int k : {row::SamplingRate, rate})
        if (!Whole(P[static_cast<std::size_t>(k)], Int32Max))
            return Quoted(k) + " dépasse 2147483647" + rateAdvice;
    // The WAV header holds twice the rate (bytes per second) in 32 bits too.
    if (dynamic_cast<const IntegerOverflow*>(&error) != nullptr &&
        !Whole(P[static_cast<std::size_t>(rate)], std::floor(Int32Max / 2)))
        return Quoted(rate) + " dépasse 1073741823, le plus grand qu'un fichier Wave accepte" + rateAdvice;
    if (const int k = HugestInput(values); k != 0)
        return Quoted(k) + (k == row::CurveHalfRange ? " est bien trop grand (" : " est bien trop grande (") +
               FloatToText(P[static_cast<std::size_t>(k)]) + ") : une tension reste de l'ordre du volt, par exemple " +
               Example(k) + ".";
    // The curve of an apply receives the signal times the drive.
    const double signalPeak = (fromApply ? values.InputGain : 1.0) *
                              (std::fabs(P[row::Amplitude1]) + std::fabs(P[row::Amplitude2]) +
                               std::fabs(values.AmplitudeF3) + std::fabs(values.AmplitudeF4));
    if (const int k = HugestCoefficient(values, signalPeak); k != 0)
        return Quoted(k) + " est bien trop grand (" + FloatToText(P[static_cast<std::size_t>(k)]) +
               ") : un coefficient reste de l'ordre de l'unité, par exemple " + Example(k) + ".";
    return {};
}

} // namespace distorsia
