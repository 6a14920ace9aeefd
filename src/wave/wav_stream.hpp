#pragma once
// The WAV stream shared by both sound exports: an 80-byte header (RIFF, "fmt ", a "fact"
// chunk carrying the program's tag, "data") followed by 16-bit mono samples. The whole
// file is built here in memory; core/atomic_file.hpp writes it to disk.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace distorsia {

// A whole WAV file in memory. Bytes, not characters: zero bytes occur anywhere.
using ByteStream = std::vector<std::uint8_t>;

inline constexpr double SampleScale = 20480.0; // signal volts to 16-bit sample units (1.6 V -> 32768)
inline constexpr std::int32_t SampleLimit = 32767; // samples are clamped to +-32767; -32768 never occurs

// Written byte for byte, without length or terminator; the last character is a space.
inline constexpr std::string_view WavTag = "Brevalt Quinsor wavetag ";
static_assert(WavTag.size() == 24);

inline constexpr std::size_t WavHeaderSize = 80; // bytes before the first sample

// The four bytes of value, low byte first. Each byte is the low 8 bits of the remainder of
// value by 256 (which carries the sign of value), then value is divided by 256 toward zero:
// for value >= 0 the plain little-endian form, but -300 gives D4 FF 00 00, not D4 FE FF FF.
std::array<std::uint8_t, 4> LittleEndian4(std::int32_t value);

// The 80-byte header for sampleRate samples per second and dataSize bytes of samples.
// dataSize + 72 and 2 * sampleRate are 32-bit arithmetic: IntegerOverflow beyond it.
// The result already has room for dataSize more bytes (up to 16 MiB), so appending the
// samples does not reallocate.
ByteStream WavHeader(std::int32_t sampleRate, std::int32_t dataSize);

// The two bytes of the sample of signal value y, low byte first. y * SampleScale is stored
// as a double (FloatOverflow beyond the double range), truncated toward zero (RangeCheckError
// outside 32 bits, that is from 104,857.6 up or below -104,857.6, however large), then
// clamped to +-32767.
std::array<std::uint8_t, 2> SampleBytes(double y);

// Appends SampleBytes(y) to stream; on failure the stream is left unchanged.
void AppendSample(ByteStream& stream, double y);

// What a finished stream holds, as a person would want it said: its rate, its samples, and
// how many of them sit at full scale (+-32767: clipped, or exactly at the limit).
struct SoundSummary {
    std::int32_t rate = 0;        // samples per second, from the header
    std::int32_t samples = 0;     // after the header
    std::int32_t fullScale = 0;
};
SoundSummary Summarize(std::span<const std::uint8_t> stream);

} // namespace distorsia
