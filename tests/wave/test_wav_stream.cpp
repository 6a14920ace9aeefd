// Guards the bytes of the WAV stream against: two's-complement bytes for negative 4-byte
// values (they must follow the sign-of-remainder rule: -300 is D4 FF 00 00), a swapped byte
// order, rounding instead of truncation of samples, a clamp to -32768 instead of -32767, a
// missing or wrong error for samples outside 32 bits, at 2^63 or beyond the double range,
// a header field at the wrong offset, a tag without its final space, unchecked 32-bit size
// arithmetic, a sample half-appended when it fails, and a file that an independent reader
// (libsndfile) does not read back as the rate and samples written.
#include "wave/wav_stream.hpp"

#include "core/atomic_file.hpp"
#include "core/errors.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace distorsia {
namespace {

using Bytes4 = std::array<std::uint8_t, 4>;

// Expected bytes worked out by hand: each byte is (remainder by 256, sign of v) & 0xFF.
struct Le4Case {
    const char* name;
    std::int32_t value;
    Bytes4 bytes;
};

const Le4Case le4Cases[] = {
    {"Rate44100", 44100, {0x44, 0xAC, 0x00, 0x00}},
    {"BytesPerSecond88200", 88200, {0x88, 0x58, 0x01, 0x00}},
    {"RiffSize131144", 131144, {0x48, 0x00, 0x02, 0x00}},
    {"Zero", 0, {0x00, 0x00, 0x00, 0x00}},
    {"Int32Max", 2147483647, {0xFF, 0xFF, 0xFF, 0x7F}},
    {"MinusOne", -1, {0xFF, 0x00, 0x00, 0x00}},
    {"Minus300", -300, {0xD4, 0xFF, 0x00, 0x00}}, // two's complement would be D4 FE FF FF
    {"Minus256", -256, {0x00, 0xFF, 0x00, 0x00}},
    {"Minus65536", -65536, {0x00, 0x00, 0xFF, 0x00}},
    {"MinusInt32Max", -2147483647, {0x01, 0x01, 0x01, 0x81}},
    {"Int32Min", std::numeric_limits<std::int32_t>::min(), {0x00, 0x00, 0x00, 0x80}},
};

void PrintTo(const Le4Case& c, std::ostream* os) { *os << c.name; }

class LittleEndian4Test : public ::testing::TestWithParam<Le4Case> {};

TEST_P(LittleEndian4Test, GivesTheBytesOfTheSignOfRemainderRule)
{
    EXPECT_EQ(LittleEndian4(GetParam().value), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Values, LittleEndian4Test, ::testing::ValuesIn(le4Cases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

enum class Outcome { Bytes, RangeError, Overflow, Invalid };

struct SampleCase {
    const char* name;
    double y;
    Outcome outcome;
    std::uint8_t low = 0;
    std::uint8_t high = 0;
};

// Products worked out in exact rational arithmetic and rounded to the nearest double by
// hand; the hexadecimal inputs are the doubles either side of each boundary.
const SampleCase sampleCases[] = {
    {"Half", 0.5, Outcome::Bytes, 0x00, 0x28},     // 10240
    {"One", 1.0, Outcome::Bytes, 0x00, 0x50},      // 20480
    {"MinusOne", -1.0, Outcome::Bytes, 0x00, 0xB0}, // -20480 = 0xB000
    {"Zero", 0.0, Outcome::Bytes, 0x00, 0x00},
    {"NegativeZero", -0.0, Outcome::Bytes, 0x00, 0x00},
    {"TruncatedNotRounded", -0.0001, Outcome::Bytes, 0xFE, 0xFF}, // -2.048 -> -2
    {"SmallNegativeToZero", -0.00004, Outcome::Bytes, 0x00, 0x00}, // -0.8192 -> 0
    {"OneUnit", 0x1.999999999999ap-15, Outcome::Bytes, 0x01, 0x00}, // 1/20480 -> exactly 1
    {"JustBelowOneUnit", 0x1.9999999999999p-15, Outcome::Bytes, 0x00, 0x00}, // 0.999... -> 0
    {"MinusOneUnit", -0x1.999999999999ap-15, Outcome::Bytes, 0xFF, 0xFF}, // -1
    // 32767/20480 scales to exactly 32767; the double below it to 32766.99999... -> 32766.
    {"Scale32767", 0x1.9996666666666p+0, Outcome::Bytes, 0xFF, 0x7F},
    {"JustBelow32767", 0x1.9996666666665p+0, Outcome::Bytes, 0xFE, 0x7F},
    {"ScaleMinus32767", -0x1.9996666666666p+0, Outcome::Bytes, 0x01, 0x80},
    {"JustAboveMinus32767", -0x1.9996666666665p+0, Outcome::Bytes, 0x02, 0x80},
    {"ClampedHigh", 1.6, Outcome::Bytes, 0xFF, 0x7F},   // 32768 -> 32767
    {"ClampedLow", -1.6, Outcome::Bytes, 0x01, 0x80},   // -32768 -> -32767, never 00 80
    {"FarClampedLow", -100.0, Outcome::Bytes, 0x01, 0x80},
    // 104,857.6 scales to exactly 2^31: the first value above that leaves 32 bits.
    {"LastInside32Bits", 0x1.9999999999999p+16, Outcome::Bytes, 0xFF, 0x7F},
    {"First2Pow31", 104857.6, Outcome::RangeError},
    {"Minus2Pow31StillInside", -104857.6, Outcome::Bytes, 0x01, 0x80},
    {"TruncatesToMinus2Pow31", -0x1.9999999cccccbp+16, Outcome::Bytes, 0x01, 0x80}, // -2147483648.9999995
    {"FirstBelowMinus2Pow31", -0x1.9999999ccccccp+16, Outcome::RangeError}, // -2147483649
    {"TwoHundredThousand", 200000.0, Outcome::RangeError},
    // Around 2^63: below it truncation works and the 32-bit check rejects; from it on the
    // truncation itself is invalid. -2^63 still truncates, so it is the range error.
    {"JustBelow2Pow63", 0x1.9999999999999p+48, Outcome::RangeError},
    {"Exactly2Pow63", 0x1.999999999999ap+48, Outcome::RangeError},
    {"ExactlyMinus2Pow63", -0x1.999999999999ap+48, Outcome::RangeError},
    {"BelowMinus2Pow63", -0x1.999999999999bp+48, Outcome::RangeError},
    // Around the double range: the largest product that rounds to DBL_MAX, then overflow.
    {"ScalesToDoubleMax", 0x1.9999999999999p+1009, Outcome::RangeError},
    {"BeyondDoubleRange", 0x1.999999999999ap+1009, Outcome::Overflow},
    {"BeyondDoubleRangeNegative", -1e305, Outcome::Overflow},
    {"Infinity", std::numeric_limits<double>::infinity(), Outcome::Overflow},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), Outcome::Invalid},
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class SampleBytesTest : public ::testing::TestWithParam<SampleCase> {};

// SampleBytes and AppendSample together: the stream gets the same two bytes, or stays as
// it was when the value is refused.
TEST_P(SampleBytesTest, EncodesOrRefusesTheValue)
{
    const SampleCase& c = GetParam();
    ByteStream stream{0xA5}; // a byte already there, which must stay first and alone on failure
    switch (c.outcome) {
    case Outcome::Bytes: {
        const std::array<std::uint8_t, 2> expected{c.low, c.high};
        EXPECT_EQ(SampleBytes(c.y), expected);
        AppendSample(stream, c.y);
        EXPECT_EQ(stream, (ByteStream{0xA5, c.low, c.high}));
        return;
    }
    case Outcome::RangeError:
        EXPECT_THROW(SampleBytes(c.y), RangeCheckError);
        EXPECT_THROW(AppendSample(stream, c.y), RangeCheckError);
        break;
    case Outcome::Overflow:
        EXPECT_THROW(SampleBytes(c.y), FloatOverflow);
        EXPECT_THROW(AppendSample(stream, c.y), FloatOverflow);
        break;
    case Outcome::Invalid:
        EXPECT_THROW(SampleBytes(c.y), FloatInvalidOperation);
        EXPECT_THROW(AppendSample(stream, c.y), FloatInvalidOperation);
        break;
    }
    EXPECT_EQ(stream, ByteStream{0xA5});
}

INSTANTIATE_TEST_SUITE_P(Values, SampleBytesTest, ::testing::ValuesIn(sampleCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WavHeaderTest, HeaderFor44100HzAnd65536SamplesByteForByte)
{
    const ByteStream expected{
        'R', 'I', 'F', 'F', 0x48, 0x00, 0x02, 0x00, // 131072 + 72
        'W', 'A', 'V', 'E',
        'f', 'm', 't', ' ', 0x10, 0x00, 0x00, 0x00, // 16-byte format payload
        0x01, 0x00, 0x01, 0x00,                     // PCM, one channel
        0x44, 0xAC, 0x00, 0x00,                     // 44100 samples/s
        0x88, 0x58, 0x01, 0x00,                     // 88200 bytes/s
        0x02, 0x00, 0x10, 0x00,                     // 2-byte frames, 16 bits
        'f', 'a', 'c', 't', 0x1C, 0x00, 0x00, 0x00, // 28-byte fact payload
        'B', 'r', 'e', 'v', 'a', 'l', 't', ' ', 'Q', 'u', 'i', 'n', 's', 'o', 'r', ' ',
        'w', 'a', 'v', 'e', 't', 'a', 'g', ' ',
        0x01, 0x00, 0x00, 0x00,
        'd', 'a', 't', 'a', 0x00, 0x00, 0x02, 0x00, // 131072 bytes of samples
    };
    ASSERT_EQ(expected.size(), 80u);
    EXPECT_EQ(WavHeader(44100, 131072), expected);
}

// The four variable fields, at their offsets, for sizes and rates away from the usual ones;
// every other byte must match the usual header.
struct HeaderCase {
    const char* name;
    std::int32_t rate;
    std::int32_t dataSize;
    Bytes4 riffSize;       // offset 4
    Bytes4 rateBytes;      // offset 24
    Bytes4 bytesPerSecond; // offset 28
    Bytes4 dataBytes;      // offset 76
};

const HeaderCase headerCases[] = {
    {"NoteOf220499Samples", 44100, 440998, {0xEE, 0xBA, 0x06, 0x00}, {0x44, 0xAC, 0x00, 0x00},
     {0x88, 0x58, 0x01, 0x00}, {0xA6, 0xBA, 0x06, 0x00}}, // 441070 = 0x6BAEE, 440998 = 0x6BAA6
    {"NegativeRate", -300, 131072, {0x48, 0x00, 0x02, 0x00}, {0xD4, 0xFF, 0x00, 0x00},
     {0xA8, 0xFE, 0x00, 0x00}, {0x00, 0x00, 0x02, 0x00}}, // 2R = -600
    {"LargestRate", 1073741823, 0, {0x48, 0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF, 0x3F},
     {0xFE, 0xFF, 0xFF, 0x7F}, {0x00, 0x00, 0x00, 0x00}},
    {"SmallestRate", -1073741824, 0, {0x48, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0xC0},
     {0x00, 0x00, 0x00, 0x80}, {0x00, 0x00, 0x00, 0x00}}, // 2R = -2^31 exactly
    {"LargestDataSize", 1, 2147483647 - 72, {0xFF, 0xFF, 0xFF, 0x7F}, {0x01, 0x00, 0x00, 0x00},
     {0x02, 0x00, 0x00, 0x00}, {0xB7, 0xFF, 0xFF, 0x7F}},
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class WavHeaderFieldsTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WavHeaderFieldsTest, PutsEachFieldAtItsOffset)
{
    const HeaderCase& c = GetParam();
    ByteStream expected = WavHeader(44100, 131072);
    const auto put = [&expected](std::size_t offset, const Bytes4& bytes) {
        std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    put(4, c.riffSize);
    put(24, c.rateBytes);
    put(28, c.bytesPerSecond);
    put(76, c.dataBytes);
    EXPECT_EQ(WavHeader(c.rate, c.dataSize), expected);
}

INSTANTIATE_TEST_SUITE_P(Values, WavHeaderFieldsTest, ::testing::ValuesIn(headerCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WavHeaderTest, SizeArithmeticLeaving32BitsIsTheOverflowError)
{
    const struct {
        std::int32_t rate;
        std::int32_t dataSize;
    } cases[] = {
        {1073741824, 131072},       // 2R = 2^31
        {-1073741825, 131072},      // 2R = -2^31 - 2
        {std::numeric_limits<std::int32_t>::max(), 131072},
        {44100, 2147483647 - 71},   // D + 72 = 2^31
        {44100, std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& c : cases)
        EXPECT_THROW(WavHeader(c.rate, c.dataSize), IntegerOverflow) << c.rate << ", " << c.dataSize;
}

// The exports append 65,536 or 220,500 samples one by one after the header.
TEST(WavHeaderTest, AppendingTheAnnouncedSamplesDoesNotReallocate)
{
    constexpr std::int32_t samples = 220500;
    ByteStream stream = WavHeader(44100, 2 * samples);
    const std::uint8_t* const start = stream.data();
    for (std::int32_t i = 0; i < samples; ++i)
        AppendSample(stream, 0.5);
    EXPECT_EQ(stream.data(), start);
    ASSERT_EQ(stream.size(), WavHeaderSize + 2 * samples);
    EXPECT_EQ(stream[WavHeaderSize], 0x00);
    EXPECT_EQ(stream.back(), 0x28);
}

// The stream written to a file and read back by libsndfile, an independent reader: the header
// it announces and every sample: hand-worked samples first, then a ramp of values k/4096 that
// scale exactly to 5k.
TEST(WavFileTest, LibsndfileReadsBackTheSamplesWritten)
{
    struct {
        double y;
        short sample;
    } const handCases[] = {
        {0.5, 10240}, {1.6, 32767}, {-1.6, -32767}, {-0.0001, -2}, {-0.00004, 0},
        {1.0, 20480}, {-1.0, -20480}, {0.0, 0}, {-250.0, -32767}, {250.0, 32767},
    };
    std::vector<short> expected;
    std::vector<double> values;
    for (const auto& c : handCases) {
        values.push_back(c.y);
        expected.push_back(c.sample);
    }
    for (int i = 0; i < 65536; ++i) {
        const int k = i % 13107 - 6553;
        values.push_back(k / 4096.0);
        expected.push_back(static_cast<short>(5 * k));
    }

    const auto count = static_cast<std::int32_t>(values.size());
    ByteStream stream = WavHeader(22050, 2 * count);
    for (double y : values)
        AppendSample(stream, y);
    const testing::TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "son1.wav";
    WriteFileAtomically(path.string(), stream);

    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(ByteStream(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), stream);
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.samplerate, 22050);
    EXPECT_EQ(info.channels, 1);
    EXPECT_EQ(info.frames, count);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::vector<short> read(values.size() + 1, 0x5A5A); // one guard past the end
    EXPECT_EQ(sf_read_short(file, read.data(), static_cast<sf_count_t>(read.size())), count);
    sf_close(file);
    EXPECT_EQ(read.back(), 0x5A5A);
    read.pop_back();
    EXPECT_EQ(read, expected);
}

} // namespace
} // namespace distorsia
