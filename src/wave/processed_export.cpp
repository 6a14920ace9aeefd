#include "wave/processed_export.hpp"

#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "wave/sound_file.hpp"

#include <filesystem>
#include <system_error>

namespace distorsia {

ByteStream ProcessedStream(const Trace& series3, double rate)
{
    const std::int32_t r = TruncToInt32(rate);
    if (r <= 0)
        throw DistorsiaError("Le fichier Wave n'a pas été créé : la fréquence du signal (" + std::to_string(r) +
                             " Hz) doit être positive");
    ByteStream stream = WavHeader(r, ProcessedSampleCount * 2); /* 2 bytes a sample */
    for (int i = 0; i < ProcessedSampleCount; ++i)
        AppendSample(stream, series3.YValue(i));
    return stream;
}

std::string ProcessedExport(const Trace& series3, double rate, const std::string& soundFolder,
                            std::int32_t& soundFileNumber)
{
    // The stream comes first, so that a refused export leaves no trace, not even a folder.
    const ByteStream stream = ProcessedStream(series3, rate);
    std::error_code ignored; // a folder that cannot be made shows when the file is created
    std::filesystem::create_directories(std::filesystem::u8path(soundFolder), ignored);
    soundFileNumber = AddInt32(soundFileNumber, 1);
    const std::string path = soundFolder + "son" + std::to_string(soundFileNumber) + ".wav";
    WriteSoundFile(path, stream);
    return path;
}

} // namespace distorsia
