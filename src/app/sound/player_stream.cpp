/*
 * Writes a sequence of clips as WAV streams laid end to end, and reads such a stream back one clip
 * at a time. PlayerStream appends, for each clip, the WavHeader bytes followed by its sample
 * bytes. ReadPlayerClip pulls one fixed-size header through the caller's ReadExactly, checks its
 * tags and fields, then reads exactly the number of sample bytes the header gives. A reader calls
 * it once per clip, in order.
 */
#include "sound/player_stream.hpp"

#include <cstring>
#include <limits>

namespace distorsia::app {
namespace {

std::uint32_t LittleEndianAt(const ByteStream& bytes, std::size_t at)
{
    // Byte `at` is the lowest, so the bytes 0x44, 0xAC, 0, 0 give 0xAC44, which is 44100.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool TextAt(const ByteStream& bytes, std::size_t at, const char (&text)[5])
{
    // Only four bytes are compared, so the terminating null of `text` is ignored.
    return std::memcmp(bytes.data() + at, text, 4) == 0;
}

} // namespace

ByteStream PlayerStream(const SoundSequence& sequence)
{
    ByteStream stream;
    for (const SoundClip& clip : sequence) {
        // The header's data size is the byte count of the samples, which tells a reader how much
        // follows.
        const ByteStream header = WavHeader(clip.rate, static_cast<std::int32_t>(clip.samples.size()));
        stream.insert(stream.end(), header.begin(), header.end());
        stream.insert(stream.end(), clip.samples.begin(), clip.samples.end());
    }
    return stream;
}

std::optional<SoundClip> ReadPlayerClip(const ReadExactly& read)
{
    ByteStream header(WavHeaderSize);
    if (!read(header.data(), header.size()))
        return std::nullopt;
    // Offsets of WavHeader: 0 "RIFF", 8 "WAVE", 12 "fmt ", 22 channels, 24 rate, 34 bits,
    // 72 "data", 76 the data size.
    const auto channels = header[22] | header[23] << 8;
    const auto bits = header[34] | header[35] << 8;
    const std::uint32_t rate = LittleEndianAt(header, 24);
    const std::uint32_t size = LittleEndianAt(header, 76);
    // Sizes must be even because each 16-bit sample takes two bytes. Rate and size must also fit
    // an int32 for the casts below.
    if (!TextAt(header, 0, "RIFF") || !TextAt(header, 8, "WAVE") || !TextAt(header, 12, "fmt ") ||
        !TextAt(header, 72, "data") || channels != 1 || bits != 16 || rate == 0 ||
        rate > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) || size % 2 != 0 ||
        size > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    SoundClip clip;
    clip.rate = static_cast<std::int32_t>(rate);
    clip.samples.resize(size);
    // An empty clip reads no further input.
    if (size > 0 && !read(clip.samples.data(), size))
        return std::nullopt;
    return clip;
}

} // namespace distorsia::app
