// Guards the numbering of both exports: a new run that replaces yesterday's son1.wav, a name
// that merely looks numbered ("sonabc.wav", "son1.wav.bak", "son-3.wav") taken for a number,
// a huge number that wraps, and a stem that matches the other export's files.
#include "core/errors.hpp"
#include "support/temporary_folder.hpp"
#include "wave/numbered_sound_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace distorsia {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path)
{
    std::ofstream(path) << "x";
}

TEST(NumberedSoundFile, NumbersFollowTheHighestFileAlreadyThere)
{
    const struct {
        const char* name;
        std::vector<const char*> present;
        const char* stem;
        std::int32_t lastNumber; // within this run
        const char* written;
    } cases[] = {
        {"empty folder", {}, "son", 0, "son1.wav"},
        {"earlier run", {"son1.wav", "son2.wav", "son7.wav"}, "son", 0, "son8.wav"},
        {"look-alikes ignored", {"sonabc.wav", "son1.wav.bak", "son-3.wav", "son.wav", "son 4.wav", "son5.WAV"}, "son", 0,
         "son1.wav"},
        {"beyond 32 bits ignored", {"son99999999999.wav", "son2.wav"}, "son", 0, "son3.wav"},
        {"this run is further", {"son2.wav"}, "son", 5, "son6.wav"},
        {"notes apart from sons", {"son9.wav", "note 3.wav"}, "note ", 0, "note 4.wav"},
        {"leading zeros", {"son007.wav"}, "son", 0, "son8.wav"},
    };
    for (const auto& c : cases) {
        testing::TemporaryFolder home;
        for (const char* name : c.present)
            Touch(home.Path() / name);
        std::int32_t number = c.lastNumber;
        const std::vector<std::uint8_t> bytes = {1, 2, 3};
        EXPECT_EQ(WriteNumberedSoundFile(home.WithSeparator(), c.stem, number, bytes).path, home.WithSeparator() + c.written)
            << c.name;
        for (const char* name : c.present)
            EXPECT_EQ(fs::file_size(home.Path() / name), 1u) << c.name << ": " << name << " untouched";
    }
}

TEST(NumberedSoundFile, TheLastNumberOnDiskOverflowsBeforeAnythingIsWritten)
{
    testing::TemporaryFolder home;
    Touch(home.Path() / "son2147483647.wav");
    std::int32_t number = 0;
    const std::vector<std::uint8_t> bytes = {1};
    EXPECT_THROW(WriteNumberedSoundFile(home.WithSeparator(), "son", number, bytes), IntegerOverflow);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(HighestNumberedFile(home.WithSeparator() + "missing/", "son"), 0);
    // Only files count: a folder that happens to bear a sound's name is no earlier export.
    testing::TemporaryFolder other;
    fs::create_directory(other.Path() / "son9.wav");
    EXPECT_EQ(HighestNumberedFile(other.WithSeparator(), "son"), 0);
}

} // namespace
} // namespace distorsia
