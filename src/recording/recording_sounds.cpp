/*
 * Turns processed volts into WAV streams: a clip of a range at a chosen gain, the gain that keeps
 * that range within full scale, and the whole sound as a file stream.
 */
#include "recording/recording_sounds.hpp"

#include "core/errors.hpp"
#include "recording/curve_on_recording.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace distorsia {
namespace {

// Volts at full scale, as the samples clamp them.
constexpr double FullScaleVolts = SampleLimit / SampleScale;

} // namespace

double UnclippedGain(const std::vector<float>& volts, std::size_t from, std::size_t count)
{
    // Clamping from before count keeps the range inside volts, so a start past the end gives an
    // empty range instead of an underflow in size() - from.
    from = std::min(from, volts.size());
    count = std::min(count, volts.size() - from);
    float peak = 0;
    for (std::size_t i = from; i < from + count; ++i)
        peak = std::max(peak, std::fabs(volts[i]));
    // Only a peak beyond full scale lowers the gain: a peak twice full scale gives 0.5, and a
    // quiet or silent range gives 1.
    return peak > FullScaleVolts ? FullScaleVolts / peak : 1.0;
}

SoundClip RecordingClip(const std::vector<float>& volts, std::size_t from, std::size_t count, int rate, double gain)
{
    from = std::min(from, volts.size());
    count = std::min(count, volts.size() - from);
    // A clip too long for a WAV file is cut short rather than refused, keeping two bytes a sample
    // within the int32 data size.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2 - WavHeaderSize))
        count = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2 - WavHeaderSize);
    ByteStream stream = WavHeader(rate, static_cast<std::int32_t>(2 * count));
    for (std::size_t i = from; i < from + count; ++i)
        AppendSample(stream, volts[i] * gain);
    SoundClip clip = ClipOfStream(stream);
    clip.gain = gain;
    return clip;
}

ByteStream RecordingWav(const std::vector<float>& volts, int rate)
{
    const auto bytes = static_cast<long long>(2 * volts.size());
    // The whole sound is refused instead, with the check done in long long before narrowing to
    // int32.
    if (bytes > std::numeric_limits<std::int32_t>::max() - static_cast<long long>(WavHeaderSize))
        throw DistorsiaError("Le son traité est trop long pour un fichier WAV (2 Go au plus) : sélectionnez-en une partie");
    ByteStream stream = WavHeader(rate, static_cast<std::int32_t>(bytes));
    for (float v : volts)
        AppendSample(stream, v);
    return stream;
}

} // namespace distorsia
