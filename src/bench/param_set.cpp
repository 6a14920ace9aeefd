/*
 * Reads the 19 bench rows into Parameters and writes the rows' texts for the presets.
 * ReadParameters parses every row with the locale's separator saved, truncates the rates, checks
 * the point count, rewrites the texts from the values and applies the boxes last, so the fields
 * show what was read while unticked rows reach the computation as 0.
 */
#include "bench/param_set.hpp"

#include "bench/parameter_advice.hpp"
#include "bench/point_count.hpp"
#include "core/arithmetic.hpp"
#include "core/number_text.hpp"

namespace distorsia {

const std::array<std::string_view, ParamCount + 1> ParamLabels = {
    "",
    "a0", "a1", "a2", "a3", "a4", "a5", "a6",
    "fréquence 1 en Hz", "fréquence 2 en Hz",
    "amplitude 1 en V", "amplitude 2 en V",
    "phase 1 en °", "phase 2 en °",
    "fréquence 3 en Hz", "fréquence 4 en Hz",
    "fréq échantillonnage", "fréq rééchantillonnage",
    "nombre de points", "x max non linéarité",
};

// Row 18's entry is empty: wherever defaults are written, PointsText takes its place.
const std::array<std::string_view, ParamCount + 1> ParamDefaults = {
    "",
    "-0,0258938", "0,782425", "-0,232071", "-0,0336117", "0,0238823", "0,00208194", "-0,00124271",
    "440", "660",
    "0,8", "0,8",
    "0", "0",
    "880", "1320",
    "44100", "44100",
    "", "1,6",
};

ParamTable::ParamTable()
{
    ticked.fill(true);
    PresetDefaults(*this);
}

void ReadParameters(Parameters& values, ParamRows& rows, MessageSink& messages)
{
    // The guard restores the separator on every exit, the throws below included; Saved() is the
    // locale's separator, tried before a point.
    const DecimalSeparatorGuard restoreSeparator;
    const char localeSeparator = restoreSeparator.Saved();
    auto& P = values.ParamValues;

    for (int k = 1; k <= ParamCount; ++k) {
        // A point needed by row 19 stays in force for the whole write-back below.
        ReadTypedField(rows.Text(k), localeSeparator, P[static_cast<std::size_t>(k)],
                       ParamLabels[static_cast<std::size_t>(k)], messages, TypingAdvice(k));
    }

    // Both truncations first: a failing one leaves every value as read above.
    const double samplingRate = static_cast<double>(TruncToInt64(P[row::SamplingRate]));
    const double resamplingRate = static_cast<double>(TruncToInt64(P[row::ResamplingRate]));
    P[row::SamplingRate] = samplingRate;
    P[row::ResamplingRate] = resamplingRate;
    // Refused before the write-back, so that the field still shows what was typed.
    if (!AcceptedPointCount(P[row::PointCount]))
        throw PointCountRefused(P[row::PointCount]);

    // The texts become the values' renderings: a rate typed 44100,7 shows its truncated value,
    // 44100, and a row that failed to read shows the value it kept.
    for (int k = 1; k <= ParamCount; ++k)
        rows.SetText(k, FloatToText(P[static_cast<std::size_t>(k)]));

    // The fields show what was read; the boxes only decide what the computation gets.
    for (int k = row::A0; k < row::A0 + 7; ++k)
        if (!rows.Ticked(k))
            P[static_cast<std::size_t>(k)] = 0.0;
    // An unticked tone is silenced through its amplitude; its frequency stays as read.
    if (!rows.Ticked(row::Frequency1))
        P[row::Amplitude1] = 0.0;
    if (!rows.Ticked(row::Frequency2))
        P[row::Amplitude2] = 0.0;
    // Tones 3 and 4 have no amplitude row and take amplitude 2, already zeroed above when
    // frequency 2 is unticked.
    values.AmplitudeF3 = rows.Ticked(row::Frequency3) ? P[row::Amplitude2] : 0.0;
    values.AmplitudeF4 = rows.Ticked(row::Frequency4) ? P[row::Amplitude2] : 0.0;
}

void KeepShownText(Parameters& values, int k, std::string_view text)
{
    const DecimalSeparatorGuard restoreSeparator;
    SilentMessageSink silent;
    // Testing first keeps the old value for a text that does not read; the silent sink shows
    // nothing.
    if (ReadsAsTypedNumber(text, restoreSeparator.Saved()))
        ReadTypedField(text, restoreSeparator.Saved(), values.ParamValues[static_cast<std::size_t>(k)],
                       ParamLabels[static_cast<std::size_t>(k)], silent);
}

Parameters StartupParameters()
{
    // A fresh table has the default texts and all boxes ticked, as an untouched window has.
    ParamTable startup;
    SilentMessageSink silent; // the start-up texts always read
    Parameters values;
    ReadParameters(values, startup, silent);
    return values;
}

void PresetDefaults(ParamRows& rows)
{
    for (int k = 1; k <= ParamCount; ++k)
        rows.SetText(k, std::string(k == row::PointCount ? PointsText : ParamDefaults[static_cast<std::size_t>(k)]));
}

void PresetLinear(ParamRows& rows)
{
    for (int k = row::A0; k < row::A0 + 7; ++k)
        rows.SetText(k, "0");
    rows.SetText(row::A0 + 1, "1");
}

void PresetAllOnes(ParamRows& rows)
{
    for (int k = row::A0; k < row::A0 + 7; ++k)
        rows.SetText(k, "1");
}

void PresetCoefficients(ParamRows& rows, const CurveCoefficients& a)
{
    for (int k = 0; k < 7; ++k)
        rows.SetText(row::A0 + k, FloatToText(StoreDouble(a[static_cast<std::size_t>(k)])));
}

} // namespace distorsia
