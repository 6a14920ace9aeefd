// Guards the harmonic note against the faults that change its bytes or its file: a sample count
// off by one from rounding p*T to a double or truncating a double instead of the extended
// value; a modulation adjusted to the wrong number of whole envelope periods (m rounded, not
// truncated), or from the rounded rather than the truncated max/min; a sine, envelope or sum
// rounded at the wrong point; rows of amplitude 0 that are not really silent once skipped;
// samples spread over the cores that come back out of order or with the wrong error; the
// extended sine disagreeing with the C library's; a sample kept from the rotating sines
// although their error could change it (sums falling right on a step of the 16-bit sample,
// phases beyond the extended sine's own reduction); the plain note stopped by the modulation
// fields it does not use; a first frequency below 0.2 Hz reported as an overflow or written as
// an empty file; and the numbering, the folder and earlier files after refused and failed
// exports. Files are read back by libsndfile.
#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "harmonics/note_synthesis.hpp"
#include "support/temporary_folder.hpp"
#include "support/wav_reader.hpp"
#include "wave/wav_stream.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace distorsia {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::ReadWav;
using testing::WavContent;

std::int16_t SampleAt(const ByteStream& stream, std::size_t i)
{
    return static_cast<std::int16_t>(stream[WavHeaderSize + 2 * i] | (stream[WavHeaderSize + 2 * i + 1] << 8));
}

std::int32_t Field4(const ByteStream& stream, std::size_t offset)
{
    return static_cast<std::int32_t>(stream[offset] | (stream[offset + 1] << 8) | (stream[offset + 2] << 16) |
                                     (static_cast<std::uint32_t>(stream[offset + 3]) << 24));
}


// The window's defaults: only row 1 sounds, 220 Hz at 0.1 V; modulation 1 Hz, max/min 3.5.
HarmonicValues DefaultTable()
{
    HarmonicValues g;
    for (int k = 1; k <= HarmonicCount; ++k)
        g.HarmonicFrequencies[static_cast<std::size_t>(k)] = 220.0 * k;
    g.HarmonicAmplitudes[1] = 0.1;
    g.ModulationFrequency = 1.0;
    g.ModulationMaxMin = 3.5;
    return g;
}

// ---------------------------------------------------------------------------------------------
// Sample counts and the modulation adjustment, worked out by hand.

TEST(SampleCount, WholePeriodsOfTheFirstHarmonic)
{
    const struct {
        double f1;
        std::int32_t count;
    } cases[] = {
        {0.0, 220500},    // no first harmonic: the full five seconds
        {220.0, 220499},  // p = 1,100; p*T*44100 just below 220,500 in extended precision
        {440.0, 220499},  // p = 2,200
        {100.0, 220059},  // T = 0.01 is a hair above 1/100: p = 499
        {261.63, 220474}, // p = 1,308
        {1.0, 220500},    // p = 5
        {-220.0, 220499}, // a negative frequency counts like its magnitude
        {0.2, 220500},    // one whole period of 5 s
        {0.19, 0},        // not one
    };
    for (const auto& c : cases) {
        HarmonicValues g;
        g.HarmonicFrequencies[1] = c.f1;
        EXPECT_EQ(SampleCount(g), c.count) << c.f1 << " Hz";
    }
}

TEST(SampleCount, FirstFrequencyBeyond32BitPeriodsIsTheRangeError)
{
    HarmonicValues g;
    g.HarmonicFrequencies[1] = 5e8; // p = 2.5e9
    EXPECT_THROW(SampleCount(g), RangeCheckError);
    g.HarmonicFrequencies[1] = -5e8;
    EXPECT_THROW(SampleCount(g), RangeCheckError);
    // Beyond 2^63 periods the truncation still says "out of range".
    g.HarmonicFrequencies[1] = 1e19;
    EXPECT_THROW(SampleCount(g), RangeCheckError);
}

TEST(ModulationSetup, WholeEnvelopePeriodsAndOffset)
{
    const struct {
        double f1, modulation, maxMin;
        double adjusted, offset;
    } cases[] = {
        {220.0, 1.0, 3.5, 1.0, 2.0},                 // D = 5, m = 5; L = 3, k = 4/2
        {100.0, 1.0, 3.5, 0.8016032064128256, 2.0},  // D = 4.99, m = 4
        {0.0, 1.0, 3.5, 1.0, 2.0},                   // adjusted as for 440 Hz: D = 5
        {220.0, 3.0, 10.0, 3.0, 11.0 / 9.0},         // m = 15; k = 11/9 rounded once
        {220.0, 1.99, 2.999, 1.8, 3.0},              // m = trunc(9.95) = 9; L = 2, not 3 rounded
        {220.0, -1.0, -3.0, -1.0, 0.5},              // negative: m = -5; L = -3, k = -2/-4
    };
    for (const auto& c : cases) {
        HarmonicValues g;
        g.HarmonicFrequencies[1] = c.f1;
        g.ModulationFrequency = c.modulation;
        g.ModulationMaxMin = c.maxMin;
        const ModulationAdjustment m = ModulationSetup(g);
        EXPECT_EQ(m.AdjustedModulationFrequency, c.adjusted) << c.f1 << " Hz, " << c.modulation << " Hz";
        EXPECT_EQ(m.ModulationOffset, c.offset) << c.maxMin;
    }
}

// ---------------------------------------------------------------------------------------------
// The default note.

TEST(DefaultNote, StreamBytesAsWorkedOut)
{
    const ByteStream stream = NoteStream(DefaultTable(), NoteKind::Plain);
    ASSERT_EQ(stream.size(), 441078u);
    EXPECT_EQ(std::string(stream.begin(), stream.begin() + 4), "RIFF");
    EXPECT_EQ(Field4(stream, 4), 441070);  // file size - 8
    EXPECT_EQ(Field4(stream, 24), 44100);  // samples per second
    EXPECT_EQ(Field4(stream, 28), 88200);  // bytes per second
    EXPECT_EQ(std::string(stream.begin() + 72, stream.begin() + 76), "data");
    EXPECT_EQ(Field4(stream, 76), 440998); // 220,499 samples of 2 bytes

    const std::int16_t first[] = {0, 64, 128, 192, 256, 319, 382, 445};
    for (std::size_t i = 0; i < std::size(first); ++i)
        EXPECT_EQ(SampleAt(stream, i), first[i]) << i;
    std::int16_t highest = 0;
    std::int16_t lowest = 0;
    for (std::size_t i = 0; i < 220499; ++i) {
        highest = std::max(highest, SampleAt(stream, i));
        lowest = std::min(lowest, SampleAt(stream, i));
    }
    EXPECT_EQ(highest, 2047); // 0.1 V * 20480 = 2048, never quite reached
    EXPECT_EQ(lowest, -2047);
}

TEST(DefaultNote, ModulatedEnvelopeRunsFiveWholePeriodsBetweenAThirdAndOne)
{
    testing::TemporaryFolder folder;
    HarmonicGenerator g{DefaultTable()};
    g.NoteExport(folder.WithSeparator(), NoteKind::Plain);
    g.NoteExport(folder.WithSeparator(), NoteKind::Modulated);
    const WavContent plain = ReadWav(folder.Path() / "note 1.wav");
    const WavContent modulated = ReadWav(folder.Path() / "note 2.wav");
    ASSERT_EQ(modulated.samples.size(), 220499u);
    ASSERT_EQ(plain.samples.size(), 220499u);

    // With L = 3 and k = 2 the envelope is (sin(2*pi*1*t) + 2)/3: one third to one, five
    // periods in the five seconds. Where the plain sample is large the ratio shows it to
    // about 1/1500.
    double smallest = 1.0;
    double largest = 0.0;
    int compared = 0;
    for (std::size_t i = 0; i < plain.samples.size(); ++i) {
        if (std::abs(plain.samples[i]) < 1500)
            continue;
        const double t = static_cast<double>(i) / 44100.0;
        const double envelope = (std::sin(2.0 * M_PI * t) + 2.0) / 3.0;
        const double ratio = static_cast<double>(modulated.samples[i]) / plain.samples[i];
        ASSERT_NEAR(ratio, envelope, 2e-3) << "sample " << i;
        smallest = std::min(smallest, ratio);
        largest = std::max(largest, ratio);
        ++compared;
    }
    EXPECT_GT(compared, 50000);
    EXPECT_NEAR(smallest, 1.0 / 3.0, 2e-3);
    EXPECT_NEAR(largest, 1.0, 2e-3);
    EXPECT_EQ(g.lastModulation.AdjustedModulationFrequency, 1.0);
}

TEST(DefaultNote, FilesReadBackAndNumbered)
{
    testing::TemporaryFolder home;
    const std::string folder = home.WithSeparator() + "Ondelys/Sons/Démonstration/";
    HarmonicGenerator g{DefaultTable()};
    const ByteStream stream = NoteStream(g.values, NoteKind::Plain);

    EXPECT_EQ(g.NoteExport(folder, NoteKind::Plain).path, folder + "note 1.wav");
    EXPECT_EQ(g.NoteName(), "note 1");
    EXPECT_EQ(g.NoteExport(folder, NoteKind::Plain).path, folder + "note 2.wav");
    EXPECT_EQ(g.NoteFileNumber, 2);
    const fs::path first = fs::u8path(folder + "note 1.wav");
    EXPECT_EQ(FileBytes(first), std::string(stream.begin(), stream.end()));
    EXPECT_EQ(FileBytes(fs::u8path(folder + "note 2.wav")), FileBytes(first));

    const WavContent wav = ReadWav(first);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    ASSERT_EQ(wav.samples.size(), 220499u);
    for (std::size_t i = 0; i < wav.samples.size(); ++i)
        ASSERT_EQ(wav.samples[i], SampleAt(stream, i)) << i;
}

// ---------------------------------------------------------------------------------------------
// The failure list: what stops which export, with which text, and what it leaves.

struct ExportCase {
    const char* name;
    std::function<void(HarmonicGenerator&)> change; // of the values or the number
    bool modulated;
    const char* error; // the error box's text; nullptr: note 1.wav is written
};

const std::string TooLowFirst =
    "Le fichier Wave n'a pas été créé : la fréquence de l'harmonique 1 (%s Hz) doit valoir au moins 0,2 Hz en "
    "valeur absolue, pour qu'au moins une période entière tienne dans les 5 secondes de la note.";

std::string TooLowText(const std::string& frequency)
{
    std::string text = TooLowFirst;
    return text.replace(text.find("%s"), 2, frequency);
}

class ExportFailure : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportFailure, RefusedExportsLeaveNoTrace)
{
    SetDecimalSeparator(',');
    const ExportCase& c = GetParam();
    testing::TemporaryFolder home;
    const std::string folder = home.WithSeparator() + "Sons/";
    HarmonicGenerator g{DefaultTable()};
    c.change(g);
    const std::int32_t number = g.NoteFileNumber;
    std::string error;
    try {
        g.NoteExport(folder, c.modulated ? NoteKind::Modulated : NoteKind::Plain);
    } catch (const std::exception& e) {
        error = ErrorBoxText(e);
    }
    if (c.error == nullptr) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(ReadWav(fs::u8path(folder) / ("note " + std::to_string(number + 1) + ".wav")).samples.size(),
                  static_cast<std::size_t>(SampleCount(g.values)));
        return;
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(g.NoteFileNumber, number) << "the number does not advance";
    EXPECT_FALSE(fs::exists(fs::u8path(folder))) << "nothing is created, not even the folder";
}

const std::string TooLow01 = TooLowText("0,1");
const std::string TooLowNegative = TooLowText("-0,15");
const std::string TooLowTiny = TooLowText("9,99988867182683E-321");

INSTANTIATE_TEST_SUITE_P(
    Harmonics, ExportFailure,
    ::testing::Values(
        // The plain note does not use the modulation fields: they cannot stop it.
        ExportCase{"modulation0Plain", [](HarmonicGenerator& g) { g.values.ModulationFrequency = 0.0; }, false, nullptr},
        ExportCase{"modulation0Modulated", [](HarmonicGenerator& g) { g.values.ModulationFrequency = 0.0; }, true,
                   "Division par zéro en virgule flottante."},
        ExportCase{"modulationBelowOnePeriodModulated", [](HarmonicGenerator& g) { g.values.ModulationFrequency = 0.19; },
                   true, "Division par zéro en virgule flottante."},
        ExportCase{"maxMin1_5Plain", [](HarmonicGenerator& g) { g.values.ModulationMaxMin = 1.5; }, false, nullptr},
        ExportCase{"maxMin1_5Modulated", [](HarmonicGenerator& g) { g.values.ModulationMaxMin = 1.5; }, true,
                   "Division par zéro en virgule flottante."},
        ExportCase{"maxMin0_5Plain", [](HarmonicGenerator& g) { g.values.ModulationMaxMin = 0.5; }, false, nullptr},
        ExportCase{"maxMin0_5Modulated", [](HarmonicGenerator& g) { g.values.ModulationMaxMin = 0.5; }, true,
                   "Division par zéro en virgule flottante."},
        ExportCase{"modulationBeyond32BitsPlain", [](HarmonicGenerator& g) { g.values.ModulationFrequency = 1e10; }, false,
                   nullptr},
        ExportCase{"modulationBeyond32BitsModulated", [](HarmonicGenerator& g) { g.values.ModulationFrequency = 1e10; }, true,
                   "Erreur de vérification d'étendue."},
        // Counts of 2^63 and more are out of range too, not invalid operations.
        ExportCase{"modulationBeyond64BitsModulated", [](HarmonicGenerator& g) { g.values.ModulationFrequency = 1e19; },
                   true, "Erreur de vérification d'étendue."},
        ExportCase{"firstBeyond64BitPeriods", [](HarmonicGenerator& g) { g.values.HarmonicFrequencies[1] = 1.9e18; },
                   false, "Erreur de vérification d'étendue."},
        // No whole period of the first harmonic: refused, plain or modulated, saying why.
        ExportCase{"firstBelow0_2Plain", [](HarmonicGenerator& g) { g.values.HarmonicFrequencies[1] = 0.1; }, false,
                   TooLow01.c_str()},
        ExportCase{"firstBelow0_2Modulated", [](HarmonicGenerator& g) { g.values.HarmonicFrequencies[1] = 0.1; }, true,
                   TooLow01.c_str()},
        ExportCase{"firstNegativeBelow0_2", [](HarmonicGenerator& g) { g.values.HarmonicFrequencies[1] = -0.15; }, true,
                   TooLowNegative.c_str()},
        ExportCase{"firstTinyWhose1OverFOverflows", [](HarmonicGenerator& g) { g.values.HarmonicFrequencies[1] = 1e-320; },
                   false, TooLowTiny.c_str()},
        ExportCase{"firstFrequency0", [](HarmonicGenerator& g) { g.values.HarmonicFrequencies[1] = 0.0; }, true, nullptr},
        ExportCase{"firstBeyond32BitPeriods", [](HarmonicGenerator& g) { g.values.HarmonicFrequencies[1] = 5e8; }, false,
                   "Erreur de vérification d'étendue."},
        // 2e5 V is 4.1e9 sample units: beyond the 32 bits a sample is truncated to.
        ExportCase{"sampleBeyond32Bits", [](HarmonicGenerator& g) { g.values.HarmonicAmplitudes[1] = 2e5; }, false,
                   "Erreur de vérification d'étendue."},
        ExportCase{"sampleClamped", [](HarmonicGenerator& g) { g.values.HarmonicAmplitudes[1] = 3.0; }, false, nullptr},
        ExportCase{"sumBeyondDoubles",
                   [](HarmonicGenerator& g) {
                       g.values.HarmonicAmplitudes[1] = 1.7e308;
                       g.values.HarmonicAmplitudes[2] = 1.7e308;
                   },
                   true, "Débordement en virgule flottante."},
        ExportCase{"numberBeyond32Bits",
                   [](HarmonicGenerator& g) { g.NoteFileNumber = std::numeric_limits<std::int32_t>::max(); }, false,
                   "Débordement d'entier."}),
    [](const ::testing::TestParamInfo<ExportCase>& c) { return std::string(c.param.name); });

TEST(NoteExport, EarliestFailingSampleGivesTheError)
{
    // One period of 5 s at 1e15 V: sample 1 is already beyond 32 bits (the range error), and
    // from about sample 16,000 on beyond 2^63 (the invalid operation), so in every later chunk.
    // Spread over the cores, the error must still be the earliest sample's.
    HarmonicValues g = DefaultTable();
    g.HarmonicFrequencies[1] = 0.2;
    g.HarmonicAmplitudes[1] = 1e15;
    EXPECT_THROW(NoteStream(g, NoteKind::Plain), RangeCheckError);
    // A failure late in the note only: row 2 at 0.08 Hz peaks at t = 3.125 s, where 1.1e5 V
    // leaves the 32-bit range (from 104,857.6 V); 1e5 V stays within it, clamped.
    g.HarmonicAmplitudes[1] = 0.1;
    g.HarmonicFrequencies[2] = 0.08;
    g.HarmonicAmplitudes[2] = 1.1e5;
    EXPECT_THROW(NoteStream(g, NoteKind::Plain), RangeCheckError);
    g.HarmonicAmplitudes[2] = 1e5;
    EXPECT_NO_THROW(NoteStream(g, NoteKind::Plain));
}

TEST(NoteExport, FailuresKeepEarlierFilesAndAFailedWriteAdvancesTheNumber)
{
    testing::TemporaryFolder home;
    const std::string folder = home.WithSeparator();
    HarmonicGenerator g{DefaultTable()};
    g.NoteExport(folder, NoteKind::Plain);
    const std::string first = FileBytes(home.Path() / "note 1.wav");

    g.values.HarmonicAmplitudes[1] = 2e5; // refused while building
    EXPECT_THROW(g.NoteExport(folder, NoteKind::Plain), RangeCheckError);
    EXPECT_EQ(g.NoteFileNumber, 1);
    EXPECT_FALSE(fs::exists(home.Path() / "note 2.wav"));

    // A folder where note 2.wav should go makes the write fail after the number advanced.
    g.values.HarmonicAmplitudes[1] = 0.1;
    fs::create_directory(home.Path() / "note 2.wav");
    EXPECT_THROW(g.NoteExport(folder, NoteKind::Plain), FileWriteError);
    EXPECT_EQ(g.NoteFileNumber, 2);
    EXPECT_EQ(g.NoteName(), "note 2");
    EXPECT_EQ(FileBytes(home.Path() / "note 1.wav"), first);

    // A new run numbers after the files already there and replaces none of them.
    fs::remove(home.Path() / "note 2.wav");
    HarmonicGenerator nextRun{DefaultTable()};
    nextRun.values.HarmonicAmplitudes[1] = 0.2;
    EXPECT_EQ(nextRun.NoteExport(folder, NoteKind::Plain).path, folder + "note 2.wav");
    EXPECT_EQ(FileBytes(home.Path() / "note 1.wav"), first);
    EXPECT_EQ(ReadWav(home.Path() / "note 2.wav").samples[1], 128);
}

// ---------------------------------------------------------------------------------------------
// The note against the plain loop: every row summed with the C library's sinl, one sample
// after the other on one thread, with no row skipped.

struct PlainReference {
    std::vector<std::int16_t> samples;
};

PlainReference PlainLoop(const HarmonicValues& g, bool modulated)
{
    const std::int32_t n = SampleCount(g);
    const ModulationAdjustment m = modulated ? ModulationSetup(g) : ModulationAdjustment{};
    const long double scale = 1.0L / (m.ModulationOffset + 1.0L);
    ByteStream stream;
    PlainReference reference;
    for (std::int32_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(static_cast<long double>(i) * (1.0 / 44100.0));
        double s = 0.0;
        for (int h = 1; h <= HarmonicCount; ++h) {
            const auto k = static_cast<std::size_t>(h);
            s = static_cast<double>(sinl((TwoPi * g.HarmonicFrequencies[k]) * t) * g.HarmonicAmplitudes[k] + s);
        }
        double y = s;
        if (modulated) {
            const double e = static_cast<double>((sinl((TwoPi * m.AdjustedModulationFrequency) * t) + m.ModulationOffset) * scale);
            y = static_cast<double>(static_cast<long double>(e) * s);
        }
        stream.clear();
        AppendSample(stream, y);
        reference.samples.push_back(static_cast<std::int16_t>(stream[0] | (stream[1] << 8)));
    }
    return reference;
}

// Harmonics of f1, amplitudes loudness/k with alternating signs: a sawtooth-like note; at
// loudness 0.8 its sum stays within the sample range, so that no sample is clamped.
HarmonicValues Sawtooth(double firstFrequency, double loudness = 0.8, int silentRows = 0)
{
    HarmonicValues g;
    for (int k = 1; k <= HarmonicCount; ++k) {
        const auto row = static_cast<std::size_t>(k);
        g.HarmonicFrequencies[row] = k * (firstFrequency == 0.0 ? 220.0 : firstFrequency);
        g.HarmonicAmplitudes[row] = k <= silentRows ? 0.0 : (k % 2 == 1 ? loudness : -loudness) / k;
    }
    g.HarmonicFrequencies[1] = firstFrequency;
    g.ModulationFrequency = 1.3;
    g.ModulationMaxMin = 4.0;
    return g;
}

// Rows at a quarter and at half the rate, at 0 Hz and at 441 Hz (the first), with amplitudes
// of few bits: sines of exactly +-1 and 0 make sums that fall right on a step of the 16-bit
// sample, where the slightest error of a faster sine would change it.
HarmonicValues ExactSteps()
{
    HarmonicValues g;
    const double frequencies[] = {441.0, 11025.0, 22050.0, 0.0, -11025.0};
    for (int k = 1; k <= HarmonicCount; ++k) {
        const auto row = static_cast<std::size_t>(k);
        g.HarmonicFrequencies[row] = frequencies[(k - 1) % 5];
        g.HarmonicAmplitudes[row] = k == 1 ? 0.0625 : 0.03125 * (k % 3 == 0 ? -1.0 : 1.0);
    }
    g.ModulationFrequency = 2.0;
    g.ModulationMaxMin = 3.0; // k = 2: an envelope of (sin + 2)/3
    return g;
}

struct ReferenceCase {
    const char* name;
    bool modulated;
    HarmonicValues (*table)();
};

class AgainstPlainLoop : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(AgainstPlainLoop, EverySampleEqualsTheSinlLoop)
{
    const ReferenceCase& c = GetParam();
    const HarmonicValues g = c.table();
    const ByteStream stream = NoteStream(g, c.modulated ? NoteKind::Modulated : NoteKind::Plain);
    const PlainReference reference = PlainLoop(g, c.modulated);
    ASSERT_EQ(stream.size(), WavHeaderSize + 2 * reference.samples.size());

    std::ostringstream differing;
    int count = 0;
    int worst = 0;
    for (std::size_t i = 0; i < reference.samples.size(); ++i) {
        const int difference = SampleAt(stream, i) - reference.samples[i];
        if (difference != 0) {
            differing << " sample " << i << ": " << difference << ";";
            ++count;
            worst = std::max(worst, std::abs(difference));
        }
    }
    EXPECT_EQ(count, 0) << "differing samples:" << differing.str();
    EXPECT_LE(worst, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Harmonics, AgainstPlainLoop,
    ::testing::Values(ReferenceCase{"all35At220Plain", false, [] { return Sawtooth(220.0); }},
                      ReferenceCase{"all35At261_63Modulated", true, [] { return Sawtooth(261.63); }},
                      // A silent first row still sets the count (220,059) and the adjustment.
                      ReferenceCase{"firstRowsSilentAt100Modulated", true, [] { return Sawtooth(100.0, 0.8, 3); }},
                      // f1 = 0: 220,500 samples, the modulation adjusted as for 440 Hz.
                      ReferenceCase{"firstFrequency0Modulated", true, [] { return Sawtooth(0.0); }},
                      ReferenceCase{"exactStepsPlain", false, ExactSteps},
                      // Rows up to -105 kHz, far beyond half the rate and turning the other way.
                      ReferenceCase{"negativeBeyondHalfTheRatePlain", false, [] { return Sawtooth(-3000.0); }},
                      // Loud enough that most samples are clamped to +-32,767.
                      ReferenceCase{"clampedModulated", true, [] { return Sawtooth(220.0, 4.0); }},
                      // Rows up to 700 kHz: phases beyond 2^24 radians, where the extended sine
                      // hands over to sinl, for seeds and samples alike.
                      ReferenceCase{"phasesBeyond2To24Plain", false, [] { return Sawtooth(20000.0); }}),
    [](const ::testing::TestParamInfo<ReferenceCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace distorsia
