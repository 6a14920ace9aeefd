#pragma once
// The harmonic sound generator's note: about five seconds at 44,100 samples per second, the
// sum of 35 sines, optionally under a slow sinusoidal envelope, written as "note <n>.wav" in
// the sound folder. The harmonic window reads its table into HarmonicValues and asks for the
// note.
#include "wave/numbered_sound_file.hpp"
#include "wave/wav_stream.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace distorsia {

inline constexpr int HarmonicCount = 35;
inline constexpr double NoteDuration = 5.0;                 // seconds
inline constexpr std::int32_t NoteSampleRate = 44100;       // samples per second
inline constexpr double NoteSampleStep = 1.0 / 44100.0;     // dt in seconds, held as a double
inline constexpr std::int32_t NoteLongestSampleCount = 220500; // 5 s at 44,100 samples per second

// The harmonic table as read: entry k is row k, k = 1..35 (entry 0 unused). Amplitudes are
// signed, and 0 for a disabled row.
struct HarmonicValues {
    std::array<double, HarmonicCount + 1> HarmonicFrequencies{}; // Hz
    std::array<double, HarmonicCount + 1> HarmonicAmplitudes{};  // signal volts
    double ModulationFrequency = 0.0; // Hz, as requested
    double ModulationMaxMin = 0.0;    // requested ratio of the envelope's largest to smallest value
};

enum class NoteKind { Plain, Modulated };

// The envelope of a modulated note, worked out from the requested modulation.
struct ModulationAdjustment {
    double AdjustedModulationFrequency = 0.0; // Hz, a whole number of periods within the note
    double ModulationOffset = 0.0;            // k: the envelope swings between 1/L and 1
};

// Samples in the note: the whole periods of the first harmonic within NoteDuration (220,500
// when the first frequency is 0, and 0 below 0.2 Hz in magnitude). The range error when a
// truncation leaves 32 bits.
std::int32_t SampleCount(const HarmonicValues& values);

// Adjusts the modulation frequency to whole envelope periods within the whole periods of the
// first harmonic, and sets the envelope's offset from the max/min ratio. Division by zero when
// the modulation frequency leaves no whole period (0 included) or when the max/min ratio
// truncates to 1.
ModulationAdjustment ModulationSetup(const HarmonicValues& values);

// The whole WAV stream of the note. A first frequency that leaves no whole period within the
// note is refused with an error that says so; the plain note never looks at the modulation
// fields. Changes nothing.
ByteStream NoteStream(const HarmonicValues& values, NoteKind kind);

// The harmonic window's generator: the table as last read, the envelope of the last modulated
// note, and the numbering of this run's notes.
class HarmonicGenerator {
public:
    HarmonicGenerator() = default;
    explicit HarmonicGenerator(const HarmonicValues& read) : values(read) {}

    HarmonicValues values;                // written by the reading of the table
    ModulationAdjustment lastModulation;  // kept, never read: the envelope of the last modulated note
    std::int32_t NoteFileNumber = 0;      // number of the last note built in this run

    // "note <n>", n being NoteFileNumber.
    std::string NoteName() const;

    // Builds the stream and writes it as the next "note <n>.wav" of soundFolder (which ends
    // with a separator). A failure while building leaves the number, the folder and every file
    // as they were; a failed write has already advanced the number. Says what was written.
    WrittenSound NoteExport(const std::string& soundFolder, NoteKind kind);
};

} // namespace distorsia
