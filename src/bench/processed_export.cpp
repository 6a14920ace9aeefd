#include "bench/processed_export.hpp"

#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "wave/numbered_sound_file.hpp"

namespace distorsia {

std::int32_t ProcessedRate(double rate)
{
    return TruncToInt32(rate);
}

ByteStream ProcessedStream(const Trace& series3, double rate, double gain, int sampleCount)
{
    const std::int32_t r = ProcessedRate(rate);
    // The header's 2 x R must fit: its overflow error comes before the refusal below.
    static_cast<void>(MulInt32(2, r));
    if (r <= 0)
        throw DistorsiaError("Le fichier Wave n'a pas été créé : la fréquence du signal (" + std::to_string(r) +
                             " Hz) doit être positive");
    ByteStream stream = WavHeader(r, sampleCount * 2); /* 2 bytes a sample */
    for (int i = 0; i < sampleCount; ++i)
        AppendSample(stream, gain == 1.0 ? series3.YValue(i) : series3.YValue(i) * gain);
    return stream;
}

WrittenSound ProcessedExport(const Trace& series3, double rate, const std::string& soundFolder,
                            std::int32_t& soundFileNumber, int sampleCount)
{
    // The stream comes first, so that a refused export leaves no trace, not even a folder.
    const ByteStream stream = ProcessedStream(series3, rate, 1.0, sampleCount);
    return WriteNumberedSoundFile(soundFolder, "son", soundFileNumber, stream);
}

} // namespace distorsia
