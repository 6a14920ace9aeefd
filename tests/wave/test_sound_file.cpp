// Guards the writing of a stream to disk against: bytes changed, added or lost on the way
// (checked against the stream itself and through libsndfile as an independent reader),
// the tail of a longer old file surviving, an empty stream not giving a 0-byte file, a
// failure that is silent, names the wrong text, creates something, damages the file being
// replaced (the old delete-then-write order) or leaves a temporary behind.
#include "wave/sound_file.hpp"

#include "core/errors.hpp"
#include "wave/wav_stream.hpp"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace distorsia {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::string AsText(const ByteStream& stream)
{
    return {stream.begin(), stream.end()};
}

// Everything under a folder: relative path -> content ("<dir>" for a folder), so that one
// comparison shows anything created, removed or changed, temporaries included.
std::map<std::string, std::string> Snapshot(const fs::path& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        entries[name] = entry.is_directory() ? "<dir>" : ReadFile(entry.path());
    }
    return entries;
}

// A fresh folder per test, under the system's temporary folder, removed afterwards.
class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "distorsia-wave-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

// A small stream with a header and a few samples, used where only the bytes matter.
ByteStream SmallStream()
{
    ByteStream stream = WavHeader(44100, 8);
    for (double y : {0.5, -1.6, 0.0, 1.6})
        AppendSample(stream, y);
    return stream;
}

// Hand-worked samples first, then a ramp of values k/4096 that scale exactly to 5k.
TEST_F(SoundFileTest, LibsndfileReadsBackTheSamplesWritten)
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
    const fs::path path = folder_ / "son1.wav";
    WriteSoundFile(path.string(), stream);

    EXPECT_EQ(ReadFile(path), AsText(stream));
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

struct WriteCase {
    const char* name;
    const char* target;      // relative to the test folder
    ByteStream stream;
    const char* oldContent;  // nullptr: no file there before
};

const WriteCase writeCases[] = {
    {"NewFile", "son1.wav", SmallStream(), nullptr},
    {"OverLongerFile", "son1.wav", SmallStream(), "an older, longer content that must leave no trace at all, "
                                                  "not even past the end of the new stream........."},
    {"OverShorterFile", "son1.wav", SmallStream(), "short"},
    {"EmptyStream", "son1.wav", ByteStream{}, nullptr},
    {"EmptyStreamOverFile", "son1.wav", ByteStream{}, "old"},
    {"ZeroBytesKept", "son1.wav", ByteStream{0, 0, '\n', '\r', 0, 0x1A, 0}, nullptr},
    {"AccentedFolderAndSpace", "Démonstration/note 1.wav", SmallStream(), nullptr},
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WriteSoundFileTest : public SoundFileTest, public ::testing::WithParamInterface<WriteCase> {};

// The folder afterwards holds what it held before, with the target's content replaced by
// the stream: no temporary, nothing else touched.
TEST_P(WriteSoundFileTest, LeavesExactlyTheStreamAtTheTarget)
{
    const WriteCase& c = GetParam();
    const fs::path target = folder_ / fs::path(reinterpret_cast<const char8_t*>(c.target));
    fs::create_directories(target.parent_path());
    WriteFile(folder_ / "neighbour.wav", "untouched");
    if (c.oldContent != nullptr)
        WriteFile(target, c.oldContent);
    auto expected = Snapshot(folder_);
    expected[fs::relative(target, folder_).string()] = AsText(c.stream);

    WriteSoundFile(target.string(), c.stream);

    EXPECT_EQ(Snapshot(folder_), expected);
    EXPECT_EQ(fs::file_size(target), c.stream.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteSoundFileTest, ::testing::ValuesIn(writeCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A bare file name is written into the working folder, the temporary too.
TEST_F(SoundFileTest, BareFileNameGoesToTheWorkingFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(folder_);
    const ByteStream stream = SmallStream();
    WriteSoundFile("son1.wav", stream);
    fs::current_path(previous);

    const std::map<std::string, std::string> expected{{"son1.wav", AsText(stream)}};
    EXPECT_EQ(Snapshot(folder_), expected);
}

// Lowers the file-size limit for one call, so that writing fails part-way even for root
// (EFBIG instead of the SIGXFSZ signal, which is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

struct FailureCase {
    const char* name;
    std::function<void(const fs::path& folder)> prepare;
    const char* target;      // relative to the test folder
    const char* textPrefix;  // followed by the full target path
    bool limitFileSize = false;
};

const std::string oldSound(200, 'O');

const FailureCase failureCases[] = {
    {"MissingFolder", [](const fs::path&) {}, "absent/son1.wav", "Impossible de créer le fichier "},
    {"ParentIsARegularFile", [](const fs::path& f) { WriteFile(f / "plain", "a file, not a folder"); },
     "plain/son1.wav", "Impossible de créer le fichier "},
    {"TargetIsAFolder",
     [](const fs::path& f) {
         fs::create_directory(f / "son1.wav");
         WriteFile(f / "son1.wav" / "inside", "kept");
     },
     "son1.wav", "Erreur d'écriture du fichier "},
    {"WriteFailsPartWay", [](const fs::path& f) { WriteFile(f / "son1.wav", oldSound); }, "son1.wav",
     "Erreur d'écriture du fichier ", true},
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class WriteSoundFileFailureTest : public SoundFileTest, public ::testing::WithParamInterface<FailureCase> {};

// The error names the path with its French text, and the folder is exactly as before:
// nothing created, the old file intact, no temporary left.
TEST_P(WriteSoundFileFailureTest, FailsAndLeavesTheFolderAsItWas)
{
    const FailureCase& c = GetParam();
    c.prepare(folder_);
    const auto before = Snapshot(folder_);
    const std::string target = (folder_ / c.target).string();
    ByteStream stream = WavHeader(44100, 2000);
    for (int i = 0; i < 1000; ++i)
        AppendSample(stream, 0.25);

    std::string text;
    try {
        if (c.limitFileSize) {
            FileSizeLimit limit(100); // a partial write of 100 bytes, then EFBIG
            WriteSoundFile(target, stream);
        } else {
            WriteSoundFile(target, stream);
        }
    } catch (const FileWriteError& error) {
        text = error.what();
    }
    EXPECT_EQ(text, c.textPrefix + target);
    EXPECT_EQ(Snapshot(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteSoundFileFailureTest, ::testing::ValuesIn(failureCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace distorsia
