#include "wave/wav_stream.hpp"

#include "core/arithmetic.hpp"

#include <algorithm>

namespace distorsia {

namespace {

void AppendText(ByteStream& stream, std::string_view text)
{
    stream.insert(stream.end(), text.begin(), text.end());
}

void AppendLittleEndian4(ByteStream& stream, std::int32_t value)
{
    const std::array<std::uint8_t, 4> bytes = LittleEndian4(value);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
}

} // namespace

std::array<std::uint8_t, 4> LittleEndian4(std::int32_t value)
{
    std::array<std::uint8_t, 4> bytes{};
    for (std::uint8_t& byte : bytes) {
        // C++ % and / truncate toward zero, so the remainder keeps the sign of value; a
        // negative value deliberately does not give its two's-complement bytes.
        byte = static_cast<std::uint8_t>((value % 256) & 0xFF);
        value /= 256;
    }
    return bytes;
}

ByteStream WavHeader(std::int32_t sampleRate, std::int32_t dataSize)
{
    // Both checked before anything is built, so a failure leaves nothing behind.
    const std::int32_t riffSize = AddInt32(dataSize, 72); /* 72 = 80-byte header - 8 ("RIFF" and this field) */
    const std::int32_t bytesPerSecond = MulInt32(2, sampleRate); /* 2 = bytes per sample frame, mono 16-bit */

    ByteStream header;
    // Room for the samples the caller announces, so that appending them never reallocates;
    // capped so that a size field built from user input cannot claim gigabytes up front.
    constexpr std::int32_t ReserveLimit = 1 << 24; // bytes; the largest export needs about 441,000
    header.reserve(WavHeaderSize + static_cast<std::size_t>(std::clamp(dataSize, 0, ReserveLimit)));
    AppendText(header, "RIFF");
    AppendLittleEndian4(header, riffSize);
    AppendText(header, "WAVE");
    AppendText(header, "fmt ");
    AppendLittleEndian4(header, 16); /* 16 = format (2) + channels (2) + rate (4) + bytes/s (4) + frame (2) + bits (2) */
    header.insert(header.end(), {0x01, 0x00}); // format 1: PCM
    header.insert(header.end(), {0x01, 0x00}); // one channel
    AppendLittleEndian4(header, sampleRate);
    AppendLittleEndian4(header, bytesPerSecond);
    header.insert(header.end(), {0x02, 0x00}); // 2 bytes per sample frame
    header.insert(header.end(), {0x10, 0x00}); // 16 bits per sample
    AppendText(header, "fact");
    AppendLittleEndian4(header, 28); /* 28 = 24-byte tag + 4-byte value 1, not the usual sample count */
    AppendText(header, WavTag);
    AppendLittleEndian4(header, 1);
    AppendText(header, "data");
    AppendLittleEndian4(header, dataSize);
    return header;
}

std::array<std::uint8_t, 2> SampleBytes(double y)
{
    // The product is exact in extended precision (20480 has three significant bits), so
    // storing it rounds once, as a double product would, but overflow is an error here.
    const double scaled = StoreDouble(static_cast<long double>(y) * SampleScale);
    std::int32_t sample = TruncToInt32(scaled);
    if (sample > SampleLimit)
        sample = SampleLimit;
    if (sample < -SampleLimit)
        sample = -SampleLimit;
    // Two's complement of the 16-bit sample: 65536 + sample when negative.
    const auto bits = static_cast<std::uint16_t>(sample < 0 ? 65536 + sample : sample);
    return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

void AppendSample(ByteStream& stream, double y)
{
    const std::array<std::uint8_t, 2> bytes = SampleBytes(y);
    stream.insert(stream.end(), bytes.begin(), bytes.end());
}

SoundSummary Summarize(std::span<const std::uint8_t> stream)
{
    SoundSummary summary;
    if (stream.size() < WavHeaderSize)
        return summary;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(stream[i]); };
    summary.rate = static_cast<std::int32_t>(byte(24) | byte(25) << 8 | byte(26) << 16 | byte(27) << 24);
    const std::size_t samples = (stream.size() - WavHeaderSize) / 2;
    summary.samples = static_cast<std::int32_t>(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const auto value = static_cast<std::int16_t>(byte(WavHeaderSize + 2 * i) | byte(WavHeaderSize + 2 * i + 1) << 8);
        if (value == SampleLimit || value == -SampleLimit)
            ++summary.fullScale;
    }
    return summary;
}

} // namespace distorsia
