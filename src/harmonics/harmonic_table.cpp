/*
 * Fills a default table, reads any HarmonicRows into HarmonicValues and writes its texts back, and
 * implements the two buttons on top of that reading. ReadHarmonicTable reads every field through
 * ReadTypedField, with the separator in force as the locale's. It writes the frequencies and
 * amplitudes back under the separator of the last attempt, and its guard restores the separator on
 * return. Both buttons read first, so their rewrites start from the values just read.
 */
#include "harmonics/harmonic_table.hpp"

#include "core/arithmetic.hpp"
#include "core/number_text.hpp"
#include "harmonics/harmonic_advice.hpp"

namespace distorsia {

std::string DefaultFrequencyText(int k)
{
    // k becomes a double before the product, so row 35 gives 7700, written under the separator in
    // force.
    return FloatToText(k * FirstDefaultFrequency);
}

std::string DefaultAmplitudeText()
{
    return FloatToText(DefaultAmplitude);
}

std::string DefaultModulationText(int field)
{
    return FloatToText(DefaultModulation[static_cast<std::size_t>(field)]);
}

HarmonicTable::HarmonicTable()
{
    for (int k = 1; k <= HarmonicCount; ++k) {
        frequencies[Row(k)] = DefaultFrequencyText(k);
        amplitudes[Row(k)] = DefaultAmplitudeText();
        enabled[Row(k)] = k == 1;
        positive[Row(k)] = true;
    }
    for (int field : {ModulationFrequencyField, ModulationMaxMinField})
        modulation[static_cast<std::size_t>(field)] = DefaultModulationText(field);
}

void ReadHarmonicTable(HarmonicValues& values, HarmonicRows& rows, MessageSink& messages)
{
    // The guard captures the separator before any ReadTypedField can switch it to the point.
    // Saved() is therefore the locale's, and the caller finds it unchanged afterwards, even on an
    // exception.
    const DecimalSeparatorGuard restoreSeparator;
    const char localeSeparator = restoreSeparator.Saved();
    auto& frequencies = values.HarmonicFrequencies;
    auto& amplitudes = values.HarmonicAmplitudes;

    for (int k = 1; k <= HarmonicCount; ++k)
        ReadTypedField(rows.FrequencyText(k), localeSeparator, frequencies[static_cast<std::size_t>(k)], rows.RowCaption(k),
                       messages, HarmonicTypingAdvice(HarmonicColumn::Frequency, k));
    for (int k = 1; k <= HarmonicCount; ++k)
        ReadTypedField(rows.AmplitudeText(k), localeSeparator, amplitudes[static_cast<std::size_t>(k)], rows.RowCaption(k),
                       messages, HarmonicTypingAdvice(HarmonicColumn::Amplitude, k));
    ReadTypedField(rows.ModulationText(ModulationFrequencyField), localeSeparator, values.ModulationFrequency,
                   ModulationFieldNames[ModulationFrequencyField], messages,
                   ModulationTypingAdvice(ModulationFrequencyField));
    // When this field needs the point, the point stays in force for the whole write-back.
    ReadTypedField(rows.ModulationText(ModulationMaxMinField), localeSeparator, values.ModulationMaxMin,
                   ModulationFieldNames[ModulationMaxMinField], messages,
                   ModulationTypingAdvice(ModulationMaxMinField));

    // The fields show what was read; the enable box only decides what the synthesis gets.
    // The modulation fields are not written back.
    for (int k = 1; k <= HarmonicCount; ++k) {
        const auto row = static_cast<std::size_t>(k);
        // The texts are written back before disabled rows are zeroed, so a disabled row still
        // shows the amplitude read from it.
        rows.SetFrequencyText(k, FloatToText(frequencies[row]));
        rows.SetAmplitudeText(k, FloatToText(amplitudes[row]));
        if (!rows.Enabled(k))
            amplitudes[row] = 0.0;
    }
}

HarmonicValues StartupHarmonicValues()
{
    HarmonicTable startup;
    SilentMessageSink silent; // the start-up texts always read
    HarmonicValues values;
    ReadHarmonicTable(values, startup, silent);
    return values;
}

void FillHarmonicFrequencies(HarmonicValues& values, HarmonicRows& rows, MessageSink& messages)
{
    ReadHarmonicTable(values, rows, messages);
    const double first = values.HarmonicFrequencies[1];
    for (int k = 1; k <= HarmonicCount; ++k)
        rows.SetFrequencyText(k, FloatToText(StoreDouble(k * static_cast<long double>(first))));
}

void CopyFirstAmplitude(HarmonicValues& values, HarmonicRows& rows, MessageSink& messages)
{
    ReadHarmonicTable(values, rows, messages);
    // Its sign is kept: a negative first amplitude makes the ticked rows negative.
    const double first = values.HarmonicAmplitudes[1];
    for (int k = 1; k <= HarmonicCount; ++k)
        rows.SetAmplitudeText(k, FloatToText(rows.Positive(k) ? first : -first));
}

} // namespace distorsia
