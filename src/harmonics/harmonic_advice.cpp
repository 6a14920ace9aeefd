/*
 * Builds the French second lines of the harmonic window's messages. Typing advice names a column
 * and row, or a modulation field, with its default text as the example. After a synthesis error,
 * the advice comes from rerunning the note's steps on the same values (SampleCount, then
 * ModulationSetup on a copy) and seeing which one throws. Only division-by-zero, range-check and
 * integer-overflow errors can lead to advice; any other error gives an empty string.
 */
#include "harmonics/harmonic_advice.hpp"

#include "core/errors.hpp"
#include "harmonics/harmonic_table.hpp"

#include <cmath>

namespace distorsia {
namespace {

std::string ModulationQuoted(int field)
{
    return "« " + std::string(ModulationFieldNames[static_cast<std::size_t>(field)]) + " » de la modulation";
}

// Whether `step` ends on an error.
template <typename Step>
bool Fails(const Step& step)
{
    try {
        step();
    } catch (const std::exception&) {
        return true;
    }
    return false;
}

} // namespace

std::string HarmonicTypingAdvice(HarmonicColumn column, int k)
{
    const bool frequency = column == HarmonicColumn::Frequency;
    return std::string("Colonne « ") + (frequency ? "Fréquence" : "Amplitude") + " », ligne " + std::to_string(k) +
           " : tapez un nombre, par exemple " + (frequency ? DefaultFrequencyText(k) : DefaultAmplitudeText()) +
           " (virgule ou point, sans espace).";
}

std::string ModulationTypingAdvice(int field)
{
    return ModulationQuoted(field) + " : tapez un nombre, par exemple " + DefaultModulationText(field) +
           " (virgule ou point, sans espace).";
}

std::string HarmonicAdvice(const HarmonicValues& values, NoteKind kind, const std::exception& error)
{
    const bool divisionByZero = dynamic_cast<const FloatDivisionByZero*>(&error) != nullptr;
    const bool outOfRange = dynamic_cast<const RangeCheckError*>(&error) != nullptr ||
                            dynamic_cast<const IntegerOverflow*>(&error) != nullptr;
    if (!divisionByZero && !outOfRange)
        return {};
    // Only whether the rerun throws counts; its result is discarded. A failure here blames row 1's
    // frequency, whatever the kind of error.
    if (Fails([&] { static_cast<void>(SampleCount(values)); }))
        return "Colonne « Fréquence », ligne 1 : la fréquence est bien trop grande ; tapez par exemple " +
               DefaultFrequencyText(1) + ".";
    if (kind == NoteKind::Modulated) {
        const double wholeMaxMin = std::trunc(values.ModulationMaxMin);
        // With Max / min set to 2, the offset (L + 1)/(L − 1) is 3/1 = 3. Any failure that remains
        // must come from the modulation frequency's whole periods, or from a division by m = 0.
        HarmonicValues validRatio = values;
        validRatio.ModulationMaxMin = 2.0;
        if (Fails([&] { static_cast<void>(ModulationSetup(validRatio)); })) {
            if (divisionByZero)
                return ModulationQuoted(ModulationFrequencyField) +
                       " doit faire au moins une période entière sur la note : tapez par exemple " +
                       DefaultModulationText(ModulationFrequencyField) + ".";
            return ModulationQuoted(ModulationFrequencyField) + " est bien trop grande : tapez par exemple " +
                   DefaultModulationText(ModulationFrequencyField) + ".";
        }
        // When L truncates to 1, L − 1 is zero in the offset's division. When L truncates to 0,
        // the offset is 1/(−1) = −1, so the envelope's 1/(k + 1) divides by zero.
        if (divisionByZero && wholeMaxMin == 1.0)
            return ModulationQuoted(ModulationMaxMinField) +
                   " ne peut pas être entre 1 et 2 (2 exclu) : tapez par exemple " +
                   DefaultModulationText(ModulationMaxMinField) + ".";
        if (divisionByZero && wholeMaxMin == 0.0)
            return ModulationQuoted(ModulationMaxMinField) +
                   " ne peut pas être entre −1 et 1 (exclus) : tapez par exemple " +
                   DefaultModulationText(ModulationMaxMinField) + ".";
    }
    // At this point the first frequency and the modulation have both passed. A range or overflow
    // error can then only come from scaling the samples to 32 bits, so the amplitudes are blamed.
    if (outOfRange)
        return "Colonne « Amplitude » : la somme des amplitudes est bien trop grande ; tapez par exemple " +
               DefaultAmplitudeText() + ".";
    return {};
}

} // namespace distorsia
