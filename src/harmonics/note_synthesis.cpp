#include "harmonics/note_synthesis.hpp"

#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "core/extended_trig.hpp"
#include "core/number_text.hpp"
#include "core/parallel_chunks.hpp"
#include "wave/numbered_sound_file.hpp"

#include <cmath>
#include <vector>

namespace distorsia {
namespace {

// A row that adds something to the sum. A row of amplitude 0 adds sin * 0 = +-0: the sum
// keeps its value (at most a zero sum changes its sign, and both zeros give the sample 0), so
// leaving such rows out changes no byte of the note.
struct SoundingRow {
    long double angularFrequency; // 2*pi*f, rounded once in extended precision as the sum has it
    double amplitude;
};

std::vector<SoundingRow> SoundingRows(const HarmonicValues& g)
{
    std::vector<SoundingRow> rows;
    rows.reserve(HarmonicCount);
    for (int h = 1; h <= HarmonicCount; ++h) {
        const auto k = static_cast<std::size_t>(h);
        if (g.HarmonicAmplitudes[k] != 0.0)
            rows.push_back({TwoPi * g.HarmonicFrequencies[k], g.HarmonicAmplitudes[k]});
    }
    return rows;
}

// s = sin((2*pi*f) * t) * a + s, row after row in order, each sum rounded to a double.
[[gnu::always_inline]] inline double SumAt(const std::vector<SoundingRow>& rows, double t)
{
    double s = 0.0;
    for (const SoundingRow& row : rows)
        s = StoreDouble(SinExt(row.angularFrequency * t) * row.amplitude + s);
    return s;
}

// The envelope's parts that do not depend on t. 1/(k + 1) is the same extended value at
// every sample, so it is divided once: k = -1 then fails before the first sample, which is
// where it fails anyway (the sum at t = 0 is 0 and cannot fail before it).
struct Envelope {
    long double angularFrequency; // 2*pi*AdjustedModulationFrequency
    double offset;                // k
    long double scale;            // 1/(k + 1)
};

Envelope EnvelopeOf(const ModulationAdjustment& m)
{
    return {TwoPi * m.AdjustedModulationFrequency, m.ModulationOffset, Divide(1.0L, m.ModulationOffset + 1.0L)};
}

[[gnu::always_inline]] inline double ModulatedAt(const Envelope& envelope, double s, double t)
{
    const double e = StoreDouble((SinExt(envelope.angularFrequency * t) + envelope.offset) * envelope.scale);
    return StoreDouble(static_cast<long double>(e) * s);
}

// The whole periods of a frequency f within NoteDuration: T = 1/f as a double, p = 5/T
// truncated (range error outside 32 bits).
struct WholePeriods {
    double period; // T, seconds
    std::int32_t count; // p
};

WholePeriods WholePeriodsOf(double f)
{
    const double period = StoreDouble(Divide(1.0L, f));
    return {period, TruncToInt32(Divide(NoteDuration, period))};
}

// Below this magnitude 1/f may leave the double range; no whole period of such an f fits in
// the note anyway, so it is refused without computing one.
constexpr double SurelyTooLowFrequency = 0.1; // Hz

// The refusal of a first frequency that leaves no whole period within the note.
void CheckFirstFrequency(const HarmonicValues& values)
{
    const double f1 = values.HarmonicFrequencies[1];
    if (f1 != 0.0 && (std::fabs(f1) < SurelyTooLowFrequency || SampleCount(values) == 0))
        throw DistorsiaError("Le fichier Wave n'a pas été créé : la fréquence de l'harmonique 1 (" + FloatToText(f1) +
                             " Hz) doit valoir au moins " + FloatToText(0.2) +
                             " Hz en valeur absolue, pour qu'au moins une période entière tienne dans les " +
                             FloatToText(NoteDuration) + " secondes de la note");
}

// The stream of a checked table, under `envelope` when there is one.
ByteStream BuildNoteStream(const HarmonicValues& values, const ModulationAdjustment* envelopeOf)
{
    const std::int32_t n = SampleCount(values);
    const std::vector<SoundingRow> rows = SoundingRows(values);
    const bool modulated = envelopeOf != nullptr;
    const Envelope envelope = modulated ? EnvelopeOf(*envelopeOf) : Envelope{};

    ByteStream stream = WavHeader(NoteSampleRate, MulInt32(2, n)); /* 2 bytes a sample, mono 16-bit */
    const std::size_t first = stream.size();
    stream.resize(first + 2 * static_cast<std::size_t>(n));
    // Samples do not depend on each other: each core fills its own run of bytes. A chunk stops
    // at its first failing sample and the lowest failing chunk's error is the one raised, so
    // the error is that of the earliest failing sample, as one after the other. SampleBytes
    // runs here rather than after the loop for the same reason.
    RunInChunks(static_cast<std::size_t>(n), [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const double t = StoreDouble(static_cast<long double>(i) * NoteSampleStep); // i*dt rounded to a double
            const double s = SumAt(rows, t);
            const double y = modulated ? ModulatedAt(envelope, s, t) : s;
            const std::array<std::uint8_t, 2> bytes = SampleBytes(y);
            stream[first + 2 * i] = bytes[0];
            stream[first + 2 * i + 1] = bytes[1];
        }
    });
    return stream;
}

} // namespace

std::int32_t SampleCount(const HarmonicValues& values)
{
    const double f1 = values.HarmonicFrequencies[1];
    if (f1 == 0.0)
        return NoteLongestSampleCount;
    const WholePeriods whole = WholePeriodsOf(f1);
    // p * T and its product with the rate stay in extended precision: rounding p * T to a
    // double first would give 220,500 instead of 220,499 at 220 Hz.
    return TruncToInt32(static_cast<long double>(whole.count) * whole.period * NoteSampleRate);
}

ModulationAdjustment ModulationSetup(const HarmonicValues& values)
{
    const double f = values.HarmonicFrequencies[1] == 0.0 ? 440.0 : values.HarmonicFrequencies[1];
    const WholePeriods whole = WholePeriodsOf(f);
    const double d = StoreDouble(static_cast<long double>(whole.count) * whole.period); // D, seconds
    const std::int32_t m = TruncToInt32(d * static_cast<long double>(values.ModulationFrequency));
    // 1/(D/m) with its two extended roundings, kept as it is rather than simplified to m/D.
    const double adjusted = StoreDouble(Divide(1.0L, Divide(d, m)));
    const double wholeMaxMin = std::trunc(values.ModulationMaxMin); // L, exact, with no 32-bit limit
    const double offset = StoreDouble(Divide(wholeMaxMin + 1.0L, wholeMaxMin - 1.0L));
    return {adjusted, offset};
}

ByteStream NoteStream(const HarmonicValues& values, NoteKind kind)
{
    CheckFirstFrequency(values);
    if (kind == NoteKind::Plain)
        return BuildNoteStream(values, nullptr);
    const ModulationAdjustment modulation = ModulationSetup(values);
    return BuildNoteStream(values, &modulation);
}

std::string HarmonicGenerator::NoteName() const
{
    return "note " + std::to_string(NoteFileNumber);
}

WrittenSound HarmonicGenerator::NoteExport(const std::string& soundFolder, NoteKind kind)
{
    // The stream comes first, so that a refused note leaves no trace, not even a folder.
    CheckFirstFrequency(values);
    ByteStream stream;
    if (kind == NoteKind::Plain) {
        stream = BuildNoteStream(values, nullptr);
    } else {
        lastModulation = ModulationSetup(values);
        stream = BuildNoteStream(values, &lastModulation);
    }
    return WriteNumberedSoundFile(soundFolder, "note ", NoteFileNumber, stream);
}

} // namespace distorsia
