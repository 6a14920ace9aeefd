// Guards the atomic writing of bytes to disk (sounds, lessons, CSV tables, pictures) against:
// bytes changed, added or lost on the way, the tail of a longer old file surviving, an empty
// stream not giving a 0-byte file, a failure that is silent, names the wrong text, creates
// something, damages the file being replaced (the old delete-then-write order) or leaves a
// temporary behind.
#include "core/atomic_file.hpp"

#include "core/errors.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <sys/resource.h>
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

using ByteStream = std::vector<std::uint8_t>;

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
class AtomicFileTest : public ::testing::Test {
protected:
    const testing::TemporaryFolder temporary_;
    const fs::path folder_ = temporary_.Path();
};

// A small stream of every byte value from 0 to 255 and back, where only the bytes matter.
ByteStream SmallStream()
{
    ByteStream stream;
    for (int i = 0; i < 512; ++i)
        stream.push_back(static_cast<std::uint8_t>(i < 256 ? i : 511 - i));
    return stream;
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

class WriteFileAtomicallyTest : public AtomicFileTest, public ::testing::WithParamInterface<WriteCase> {};

// The folder afterwards holds what it held before, with the target's content replaced by
// the stream: no temporary, nothing else touched.
TEST_P(WriteFileAtomicallyTest, LeavesExactlyTheStreamAtTheTarget)
{
    const WriteCase& c = GetParam();
    const fs::path target = folder_ / fs::path(reinterpret_cast<const char8_t*>(c.target));
    fs::create_directories(target.parent_path());
    WriteFile(folder_ / "neighbour.wav", "untouched");
    if (c.oldContent != nullptr)
        WriteFile(target, c.oldContent);
    auto expected = Snapshot(folder_);
    expected[fs::relative(target, folder_).string()] = AsText(c.stream);

    WriteFileAtomically(target.string(), c.stream);

    EXPECT_EQ(Snapshot(folder_), expected);
    EXPECT_EQ(fs::file_size(target), c.stream.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFileAtomicallyTest, ::testing::ValuesIn(writeCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A bare file name is written into the working folder, the temporary too.
TEST_F(AtomicFileTest, BareFileNameGoesToTheWorkingFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(folder_);
    const ByteStream stream = SmallStream();
    WriteFileAtomically("son1.wav", stream);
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

class WriteFileAtomicallyFailureTest : public AtomicFileTest, public ::testing::WithParamInterface<FailureCase> {};

// The error names the path with its French text, and the folder is exactly as before:
// nothing created, the old file intact, no temporary left.
TEST_P(WriteFileAtomicallyFailureTest, FailsAndLeavesTheFolderAsItWas)
{
    const FailureCase& c = GetParam();
    c.prepare(folder_);
    const auto before = Snapshot(folder_);
    const std::string target = (folder_ / c.target).string();
    const ByteStream stream(2080, 0x40);

    std::string text;
    try {
        if (c.limitFileSize) {
            FileSizeLimit limit(100); // a partial write of 100 bytes, then EFBIG
            WriteFileAtomically(target, stream);
        } else {
            WriteFileAtomically(target, stream);
        }
    } catch (const FileWriteError& error) {
        text = error.what();
    }
    EXPECT_EQ(text, c.textPrefix + target);
    EXPECT_EQ(Snapshot(folder_), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFileAtomicallyFailureTest, ::testing::ValuesIn(failureCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace distorsia
