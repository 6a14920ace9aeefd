#include "harmonics/note_synthesis.hpp"

#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "core/extended_trig.hpp"
#include "core/number_text.hpp"
#include "core/parallel_chunks.hpp"
#include "harmonics/sine_bank.hpp"
#include "wave/numbered_sound_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace distorsia {
namespace {

// The rows that add something to the sum. A row of amplitude 0 adds sin * 0 = +-0: the sum
// keeps its value (at most a zero sum changes its sign, and both zeros give the sample 0), so
// leaving such rows out changes no byte of the note.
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

// e = (sin(w t) + k) / (k + 1) rounded to a double, from the sine.
[[gnu::always_inline]] inline double EnvelopeOfSine(const Envelope& envelope, long double sine)
{
    return StoreDouble((sine + envelope.offset) * envelope.scale);
}

[[gnu::always_inline]] inline double EnvelopeAt(const Envelope& envelope, double t)
{
    return EnvelopeOfSine(envelope, SinExt(envelope.angularFrequency * t));
}

[[gnu::always_inline]] inline double Modulated(double e, double s)
{
    return StoreDouble(static_cast<long double>(e) * s);
}

[[gnu::always_inline]] inline double ModulatedAt(const Envelope& envelope, double s, double t)
{
    return Modulated(EnvelopeAt(envelope, t), s);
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

// The note's sample at i, computed exactly: the sum row after row, then the envelope.
[[gnu::always_inline]] inline double ExactSampleAt(const std::vector<SoundingRow>& rows, const Envelope* envelope,
                                                   std::size_t i)
{
    const double t = StoreDouble(static_cast<long double>(i) * NoteSampleStep); // i*dt rounded to a double
    const double s = SumAt(rows, t);
    return envelope != nullptr ? ModulatedAt(*envelope, s, t) : s;
}

// Beyond this magnitude (volts) the sample may leave 32 bits once scaled (from 104,857.6 V):
// such a sample is left to the exact sum, which raises the error where the note has one.
constexpr double SafeSampleMagnitude = 1e5;

// The bytes of the sample whose exact value lies within `bound` of y, or nothing when the
// bound reaches a step of the 16-bit sample (or its range) and only the exact sum can tell.
// The sample is a monotonic function of y, so equal ends leave no other value between them.
std::optional<std::array<std::uint8_t, 2>> SureSampleBytes(double y, double bound)
{
    const double low = y - bound;
    const double high = y + bound;
    if (!(std::fabs(low) < SafeSampleMagnitude && std::fabs(high) < SafeSampleMagnitude))
        return std::nullopt;
    const std::array<std::uint8_t, 2> bytes = SampleBytes(low);
    if (bytes != SampleBytes(high))
        return std::nullopt;
    return bytes;
}

// Fills samples [begin, end) of the stream from `first` on. The rows' sums, and the envelope's
// sine, come from banks of rotating sines; a sample that they do not make sure of (about one
// in 100,000 with full tables, every one of some tables built on exact values) is computed
// again row after row, so every byte is the one of the exact sum.
void FillSamples(ByteStream& stream, std::size_t first, std::size_t begin, std::size_t end,
                 const std::vector<SoundingRow>& rows, const Envelope* envelope, const SineBank& bank,
                 const SineBank& envelopeBank)
{
    const auto put = [&](std::size_t i, const std::array<std::uint8_t, 2>& bytes) {
        stream[first + 2 * i] = bytes[0];
        stream[first + 2 * i + 1] = bytes[1];
    };
    const bool bankedEnvelope = envelope != nullptr && envelopeBank.Usable();
    if (!bank.Usable() || (envelope != nullptr && !bankedEnvelope)) {
        for (std::size_t i = begin; i < end; ++i)
            put(i, SampleBytes(ExactSampleAt(rows, envelope, i)));
        return;
    }
    std::array<double, SineBank::ReseedInterval> sums;
    std::array<double, SineBank::ReseedInterval> envelopeSines;
    const double sumBound = bank.ErrorBound();
    const double envelopeScale = envelope != nullptr ? static_cast<double>(std::fabs(envelope->scale)) : 0.0;
    for (std::size_t block = begin; block < end; block += SineBank::ReseedInterval) {
        const std::size_t count = std::min(SineBank::ReseedInterval, end - block);
        bank.Sums(block, std::span(sums.data(), count));
        if (bankedEnvelope)
            envelopeBank.Sums(block, std::span(envelopeSines.data(), count));
        for (std::size_t j = 0; j < count; ++j) {
            double y = sums[j];
            double bound = sumBound;
            if (bankedEnvelope) {
                // With e within de of the exact envelope and s within ds of the exact sum,
                // e*s is within |e| ds + (|s| + ds) de; each side's rounding of e (4 units)
                // and of the product (2 units of y) is added, and the whole doubled.
                const double e = EnvelopeOfSine(*envelope, envelopeSines[j]);
                const double envelopeBound = envelopeScale * envelopeBank.ErrorBound() * 1.01 +
                                             4.0 * DoubleRounding * std::fabs(e);
                const double s = y;
                y = Modulated(e, s);
                bound = 2.0 * (std::fabs(e) * sumBound + (std::fabs(s) + sumBound) * envelopeBound +
                               4.0 * DoubleRounding * std::fabs(y));
            }
            const std::optional<std::array<std::uint8_t, 2>> sure = SureSampleBytes(y, bound);
            put(block + j, sure ? *sure : SampleBytes(ExactSampleAt(rows, envelope, block + j)));
        }
    }
}

// The stream of a checked table, under `envelope` when there is one.
ByteStream BuildNoteStream(const HarmonicValues& values, const ModulationAdjustment* envelopeOf)
{
    const std::int32_t n = SampleCount(values);
    const std::vector<SoundingRow> rows = SoundingRows(values);
    const Envelope envelope = envelopeOf != nullptr ? EnvelopeOf(*envelopeOf) : Envelope{};
    const SineBank bank(rows, NoteSampleStep, static_cast<std::size_t>(n));
    const SoundingRow envelopeRow{envelope.angularFrequency, 1.0};
    const SineBank envelopeBank(std::span(&envelopeRow, envelopeOf != nullptr ? 1 : 0), NoteSampleStep,
                                static_cast<std::size_t>(n));

    ByteStream stream = WavHeader(NoteSampleRate, MulInt32(2, n)); /* 2 bytes a sample, mono 16-bit */
    const std::size_t first = stream.size();
    stream.resize(first + 2 * static_cast<std::size_t>(n));
    // Samples do not depend on each other: each core fills its own run of bytes. A chunk stops
    // at its first failing sample and the lowest failing chunk's error is the one raised, so
    // the error is that of the earliest failing sample, as one after the other. SampleBytes
    // runs here rather than after the loop for the same reason.
    RunInChunks(static_cast<std::size_t>(n), [&](std::size_t begin, std::size_t end) {
        FillSamples(stream, first, begin, end, rows, envelopeOf != nullptr ? &envelope : nullptr, bank,
                    envelopeBank);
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
