/*
 * Picks the next number for a numbered WAV file and writes it. HighestNumberedFile scans one
 * folder for regular files named stem, then decimal digits, then ".wav", and keeps the largest
 * number that fits in 32 bits. WriteNumberedSoundFile starts one past the larger of that scan and
 * the caller's lastNumber, makes the folder, stores the new number back into lastNumber before
 * writing, and returns the path with the stream's summary.
 */
#include "wave/numbered_sound_file.hpp"

#include "core/arithmetic.hpp"
#include "core/atomic_file.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace distorsia {

std::int32_t HighestNumberedFile(const std::string& folder, std::string_view stem)
{
    namespace fs = std::filesystem;
    constexpr std::string_view Extension = ".wav";
    std::int32_t highest = 0;
    std::error_code error; // an unreadable or missing folder holds no earlier file
    // Any error ends the scan quietly and keeps the highest number found so far.
    for (fs::directory_iterator it(fs::u8path(folder), error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        const std::string name = it->path().filename().string(); // bytes as stored, compared with an ASCII stem
        // The strict comparison needs at least one digit, so with stem "son" a file named
        // "son.wav" is skipped.
        if (name.size() <= stem.size() + Extension.size() || !name.starts_with(stem) || !name.ends_with(Extension))
            continue;
        const std::string_view digits(name.data() + stem.size(), name.size() - stem.size() - Extension.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        std::int32_t n = 0;
        const auto [end_, result] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Digits too large for 32 bits give result_out_of_range and are skipped; leading zeros are
        // kept, so "son007.wav" counts as 7.
        if (result == std::errc())
            highest = std::max(highest, n);
    }
    return highest;
}

WrittenSound WriteNumberedSoundFile(const std::string& folder, std::string_view stem, std::int32_t& lastNumber,
                                   std::span<const std::uint8_t> stream)
{
    // With lastNumber 3 and "son7.wav" in the folder, the new number is 8.
    const std::int32_t number = AddInt32(std::max(lastNumber, HighestNumberedFile(folder, stem)), 1);
    std::error_code ignored; // a folder that cannot be made shows when the file is created
    std::filesystem::create_directories(std::filesystem::u8path(folder), ignored);
    lastNumber = number;
    const std::string path = folder + std::string(stem) + std::to_string(number) + ".wav";
    WriteFileAtomically(path, stream);
    return {path, Summarize(stream)};
}

} // namespace distorsia
