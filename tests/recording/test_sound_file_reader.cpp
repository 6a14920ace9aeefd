// Guards the reading of recordings: a format or sample width read at the wrong scale or rate,
// the wrong channel taken, the mean of a stereo file not halved, and files that are not sound or
// only partly sound (a folder, a cut header, no channel or 64, a rate of 1 Hz or 10 MHz, a
// length beyond the limit, NaN samples, a file cut or deleted while it is read) crashing,
// reading garbage or being refused without a reason; a cancelled read going on.
#include "recording/sound_file_reader.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace distorsia {
namespace {

using testing::TemporaryFolder;

// The amplitude of the sine of `frequency` in the samples, by projection on a tenth of a second
// near the middle (away from encoders' start and end): for a rate and frequencies that are
// multiples of 10 Hz, a whole number of periods of each, so that tones do not leak into another.
double AmplitudeAt(const std::vector<float>& x, int rate, double frequency)
{
    const auto period = static_cast<std::size_t>(rate / 10);
    const std::size_t start = x.size() / 2 - period / 2;
    long double c = 0, s = 0;
    for (std::size_t i = 0; i < period; ++i) {
        const long double phase = 2 * std::numbers::pi_v<long double> * frequency * static_cast<long double>(start + i) / rate;
        c += x[start + i] * std::cos(phase);
        s += x[start + i] * std::sin(phase);
    }
    return static_cast<double>(2 * std::sqrt(c * c + s * s) / period);
}

void Sox(const std::string& arguments)
{
    const std::string command = "sox -q -n " + arguments + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

struct FormatCase {
    const char* file;
    const char* soxOptions; // before the file name
    int rate;
    const char* format;
    double tolerance; // of the amplitude read, V for 1 V full scale
};

TEST(SoundFileReader, ReadsEveryFormatAtItsRateAndScale)
{
    TemporaryFolder folder;
    const FormatCase cases[] = {
        {"u8.wav", "-r 8000 -b 8 -e unsigned-integer", 8000, "WAV, 8 bits", 1e-2},
        {"s16.wav", "-r 44100 -b 16", 44100, "WAV, 16 bits", 1e-4},
        {"s24.wav", "-r 96000 -b 24", 96000, "WAV, 24 bits", 1e-5},
        {"s32.wav", "-r 1000 -b 32", 1000, "WAV, 32 bits", 1e-5},
        {"f32.wav", "-r 384000 -b 32 -e floating-point", 384000, "WAV, 32 bits flottants", 1e-5},
        {"s16.flac", "-r 48000 -b 16", 48000, "FLAC, 16 bits", 1e-4},
        {"s24.flac", "-r 22050 -b 24", 22050, "FLAC, 24 bits", 1e-5},
        {"vorbis.ogg", "-r 44100", 44100, "Ogg Vorbis", 2e-2},
        {"layer3.mp3", "-r 44100", 44100, "MP3", 3e-2},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (folder.Path() / c.file).string();
        // 0,5 of full scale, one second, a whole number of samples a period.
        const double frequency = c.rate == 1000 ? 100 : 400;
        Sox(std::string(c.soxOptions) + " -c 1 " + path + " synth 1 sine " + std::to_string(frequency) + " vol 0.5");
        const RecordedSound sound = ReadSoundFile(path, ChannelChoice::Mean);
        EXPECT_EQ(sound.rate, c.rate);
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.format, c.format);
        EXPECT_EQ(sound.note, "");
        // MP3 and Vorbis pad or trim a few frames at the ends.
        EXPECT_NEAR(static_cast<double>(sound.samples.size()), c.rate, c.rate * 0.06);
        EXPECT_NEAR(AmplitudeAt(sound.samples, c.rate, frequency), 0.5, c.tolerance);
    }
}

TEST(SoundFileReader, ReadsOpusWrittenByTheSystemsWriter)
{
    TemporaryFolder folder;
    const std::string path = (folder.Path() / "tone.opus").string();
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_OPUS;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    std::vector<float> tone(48000);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 400 * static_cast<double>(i) / 48000));
    sf_writef_float(out, tone.data(), static_cast<sf_count_t>(tone.size()));
    sf_close(out);

    const RecordedSound sound = ReadSoundFile(path, ChannelChoice::Mean);
    EXPECT_EQ(sound.rate, 48000);
    EXPECT_EQ(sound.format, "Ogg Opus");
    EXPECT_NEAR(AmplitudeAt(sound.samples, 48000, 400), 0.5, 2e-2);
}

TEST(SoundFileReader, StereoGivesTheChosenChannelOrTheMean)
{
    TemporaryFolder folder;
    const std::string path = (folder.Path() / "stereo.wav").string();
    // Left 450 Hz at 0,8, right 700 Hz at 0,8.
    Sox("-r 44100 -b 24 -c 2 " + path + " synth 1 sine 450 sine 700 vol 0.8");
    const struct {
        ChannelChoice channel;
        double atLeft, atRight;
    } cases[] = {
        {ChannelChoice::Left, 0.8, 0},
        {ChannelChoice::Right, 0, 0.8},
        {ChannelChoice::Mean, 0.4, 0.4},
    };
    for (const auto& c : cases) {
        const RecordedSound sound = ReadSoundFile(path, c.channel);
        EXPECT_EQ(sound.channels, 2);
        EXPECT_EQ(sound.samples.size(), 44100u);
        EXPECT_NEAR(AmplitudeAt(sound.samples, 44100, 450), c.atLeft, 1e-4);
        EXPECT_NEAR(AmplitudeAt(sound.samples, 44100, 700), c.atRight, 1e-4);
    }
}

// A canonical 44-byte WAV header of 16-bit PCM, then `frames` of silence, with every field of the
// header given, so that a test can lie in any of them.
std::string WavBytes(std::uint16_t channels, std::uint32_t rate, std::uint32_t frames, std::uint32_t declaredData)
{
    std::string b;
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    const std::uint16_t align = static_cast<std::uint16_t>(channels * 2);
    b += "RIFF";
    u32(36 + declaredData);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * align);
    u16(align);
    u16(16);
    b += "data";
    u32(declaredData);
    b.append(static_cast<std::size_t>(frames) * align, '\x10');
    return b;
}

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void WriteFloatWav(const std::filesystem::path& path, const std::vector<float>& samples)
{
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr);
    sf_writef_float(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
}

TEST(SoundFileReader, RefusesWhatIsNotSoundAndSaysWhy)
{
    TemporaryFolder folder;
    const std::filesystem::path dir = folder.Path();
    std::filesystem::create_directory(dir / "lesson.wav");
    Write(dir / "cut.wav", WavBytes(1, 44100, 100, 200).substr(0, 20));
    Write(dir / "text.wav", "Ceci n'est pas un son.\n");
    Write(dir / "none.wav", WavBytes(0, 44100, 100, 200));
    Write(dir / "slow.wav", WavBytes(1, 1, 100, 200));
    Write(dir / "fast.wav", WavBytes(1, 10'000'000, 100, 200));
    Write(dir / "empty.wav", WavBytes(1, 44100, 0, 0));
    {
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 64;
        info.format = SF_FORMAT_WAVEX | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open((dir / "many.wav").c_str(), SFM_WRITE, &info);
        ASSERT_NE(out, nullptr);
        std::vector<short> frames(64 * 10, 0);
        sf_writef_short(out, frames.data(), 10);
        sf_close(out);
    }
    // A header announcing 4 GB of data over a sparse file of that size: refused before reading.
    {
        Write(dir / "huge.wav", WavBytes(2, 44100, 0, 0xFFFFFF00u));
        std::filesystem::resize_file(dir / "huge.wav", 44 + std::uintmax_t{0xFFFFFF00u});
    }
    WriteFloatWav(dir / "nan-first.wav", {NAN, 0.5f, 0.5f});

    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"missing.wav", "Impossible d'ouvrir le fichier"},
        {"lesson.wav", "« lesson.wav » est un dossier : choisissez un fichier son"},
        {"cut.wav", "« cut.wav » n'est pas un son que Distorsia sait lire"},
        {"text.wav", "« text.wav » n'est pas un son que Distorsia sait lire"},
        {"none.wav", "« none.wav »"},
        {"many.wav", "« many.wav » a 64 canaux : Distorsia lit les sons mono ou stéréo"},
        {"slow.wav", "« slow.wav » est échantillonné à 1 Hz : Distorsia lit les sons de 1 000 à 384 000 Hz"},
        {"fast.wav", "« fast.wav » est échantillonné à 10\u202F000\u202F000 Hz"},
        {"empty.wav", "« empty.wav » ne contient aucun échantillon"},
        {"huge.wav", "« huge.wav » dure 405,8 min : Distorsia lit au plus 134\u202F217\u202F728 échantillons"},
        {"nan-first.wav", "« nan-first.wav » commence par un échantillon qui n'est pas un nombre"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            ReadSoundFile((dir / c.file).string(), ChannelChoice::Mean);
            ADD_FAILURE() << "read";
        } catch (const DistorsiaError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(SoundFileReader, ReadsAsFarAsItIsSound)
{
    TemporaryFolder folder;
    const std::filesystem::path dir = folder.Path();
    // A header announcing twice the data there is.
    Write(dir / "short.wav", WavBytes(1, 8000, 4000, 16000));
    const RecordedSound shortFile = ReadSoundFile((dir / "short.wav").string(), ChannelChoice::Mean);
    EXPECT_EQ(shortFile.samples.size(), 4000u);

    std::vector<float> samples(1000, 0.25f);
    samples[640] = INFINITY;
    WriteFloatWav(dir / "inf.wav", samples);
    const RecordedSound cut = ReadSoundFile((dir / "inf.wav").string(), ChannelChoice::Mean);
    EXPECT_EQ(cut.samples.size(), 640u);
    EXPECT_EQ(cut.note, "Un échantillon qui n'est pas un nombre arrive à 0,08 s : seul ce qui le précède est lu.");
}

TEST(SoundFileReader, FileDeletedOrCutWhileReadAndCancelling)
{
    TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "long.wav";
    Sox("-r 44100 -b 16 -c 1 " + path.string() + " synth 10 sine 440 vol 0.5");

    // Deleted after the first block: the open file is still read whole.
    bool deleted = false;
    const RecordedSound whole = ReadSoundFile(path.string(), ChannelChoice::Mean, [&](double) {
        if (!deleted)
            deleted = std::filesystem::remove(path);
        return true;
    });
    EXPECT_TRUE(deleted);
    EXPECT_EQ(whole.samples.size(), 441000u);

    // Cut to a quarter after the first block: what is left is read, and the note says so.
    Sox("-r 44100 -b 16 -c 1 " + path.string() + " synth 10 sine 440 vol 0.5");
    bool cutDone = false;
    const RecordedSound cut = ReadSoundFile(path.string(), ChannelChoice::Mean, [&](double share) {
        if (share > 0 && !cutDone) {
            std::filesystem::resize_file(path, 44 + 2 * 110250);
            cutDone = true;
        }
        return true;
    });
    EXPECT_TRUE(cutDone);
    EXPECT_LT(cut.samples.size(), 441000u);
    EXPECT_GE(cut.samples.size(), 110250u);
    EXPECT_NE(cut.note.find("au lieu des 10 s annoncées"), std::string::npos) << cut.note;

    // Cancelled: the read stops with its own exception, never a half-read sound.
    int calls = 0;
    EXPECT_THROW(ReadSoundFile(path.string(), ChannelChoice::Mean, [&](double) { return ++calls < 3; }),
                 SoundReadCancelled);
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace distorsia
