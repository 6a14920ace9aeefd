#pragma once
// Sounds to be played rather than written: the 16-bit samples of a WAV stream with their rate,
// the silence between the two halves of a comparison, the refusal of the rates an output
// cannot take, and what the status line says before a sound plays. Building the stream stays
// with the exports, so that what is heard is byte for byte what they write.
#include "wave/wav_stream.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace distorsia {

// 16-bit mono samples, low byte first, exactly as the data chunk of a WAV stream holds them.
struct SoundClip {
    std::int32_t rate = 0;      // samples per second
    ByteStream samples;         // 2 bytes a sample
    std::int32_t fullScale = 0; // samples at +-32767: clipped, or exactly at the limit
    double gain = 1.0;          // what the volts were multiplied by to be heard unclipped; 1 as exported

    std::int32_t SampleCount() const { return static_cast<std::int32_t>(samples.size() / 2); }
    double Seconds() const; // 0 when the rate is not positive
};

// Clips played one after the other.
using SoundSequence = std::vector<SoundClip>;

// The samples and the rate of a stream as WavHeader and AppendSample build it.
SoundClip ClipOfStream(std::span<const std::uint8_t> stream);

inline constexpr std::int32_t ComparisonGapMilliseconds = 500; // silence between input and output

// Zero samples lasting `milliseconds` at `rate` (whole samples, rounded down).
SoundClip Silence(std::int32_t rate, std::int32_t milliseconds);

// The input, ComparisonGapMilliseconds of silence at the input's rate, then the output: the
// class hears both signals side by side.
SoundSequence InputThenOutput(SoundClip input, SoundClip output);

// The rates an output takes, as its device reports them (samples per second, both included).
struct RateRange {
    std::int32_t lowest = 1;
    std::int32_t highest = 0;
};

// Refuses a rate of 0 or below, or one outside `range`, with an error that names the rate.
void CheckPlayableRate(std::int32_t rate, RateRange range);

// "1,49 s à 44100 Hz, 65536 échantillons dont 12 écrêtés", under the separator in force.
std::string ClipDescription(const SoundClip& clip);

// The listening level of a gain in dB, to 3 significant digits: "niveau d'écoute 0 dB" at 1,
// "niveau d'écoute −6,02 dB pour que rien ne soit écrêté" below.
std::string ListeningLevelText(double gain);

} // namespace distorsia
