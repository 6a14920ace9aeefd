#include "wave/numbered_sound_file.hpp"

#include "core/arithmetic.hpp"
#include "wave/sound_file.hpp"

#include <filesystem>
#include <system_error>

namespace distorsia {

std::string WriteNumberedSoundFile(const std::string& folder, std::string_view stem, std::int32_t& lastNumber,
                                   std::span<const std::uint8_t> stream)
{
    const std::int32_t number = AddInt32(lastNumber, 1);
    std::error_code ignored; // a folder that cannot be made shows when the file is created
    std::filesystem::create_directories(std::filesystem::u8path(folder), ignored);
    lastNumber = number;
    const std::string path = folder + std::string(stem) + std::to_string(number) + ".wav";
    WriteSoundFile(path, stream);
    return path;
}

} // namespace distorsia
