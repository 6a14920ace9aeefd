/*
 * Validates a BenchInput before the line analysis and throws a DistorsiaError with a French
 * message at the first rule it breaks: the rates must be whole and at least 1 Hz, the
 * coefficients, amplitudes and phases must be finite, and each sounding tone must stay below 2^32
 * times the sampling rate.
 */
#include "analysis/analysis_checks.hpp"

#include "analysis/line_names.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"

#include <cmath>
#include <string>

namespace distorsia {
namespace {

constexpr double LargestFrequencyRatio = 4294967296.0; // 2^32

void CheckRate(double rate, const char* what)
{
    // NaN fails the negated first test. Infinity passes the floor comparison, hence the isfinite
    // test. For example, 44100.5 and 0.5 are both refused.
    if (!(rate >= 1.0) || std::floor(rate) != rate || !std::isfinite(rate))
        throw DistorsiaError(std::string("Analyse des raies impossible : la ") + what + " (" + FloatToText(rate) +
                             ") doit être un nombre entier de hertz, au moins 1");
}

} // namespace

void CheckAnalysisInput(const BenchInput& input, bool resampled)
{
    CheckRate(input.samplingRate, "fréquence d'échantillonnage");
    if (resampled)
        CheckRate(input.resamplingRate, "fréquence de rééchantillonnage");
    bool finite = true;
    for (double a : input.coefficients)
        finite = finite && std::isfinite(a);
    for (const Tone& tone : input.tones)
        finite = finite && std::isfinite(tone.amplitude) && std::isfinite(tone.phase);
    if (!finite)
        throw DistorsiaError("Analyse des raies impossible : un coefficient, une amplitude ou une phase n'est pas un nombre fini");
    // A silent tone (amplitude 0) is exempt, and the negated comparison also refuses a NaN
    // frequency.
    for (const Tone& tone : input.tones)
        if (tone.amplitude != 0.0 && !(std::fabs(tone.frequency) < LargestFrequencyRatio * input.samplingRate))
            throw DistorsiaError("Analyse des raies impossible : la fréquence f" + std::to_string(tone.number) +
                                 " dépasse " + GroupedNumberText(LargestFrequencyRatio) +
                                 " fois la fréquence d'échantillonnage");
}

} // namespace distorsia
