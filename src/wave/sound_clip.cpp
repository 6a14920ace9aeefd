/*
 * Builds, orders and describes the clips the program plays. ClipOfStream reads a clip's rate,
 * clipped count and sample bytes from a WAV stream through Summarize. Silence makes a zeroed clip,
 * and InputThenOutput places the input, a silence at the input's rate and then the output.
 * CheckPlayableRate refuses rates that the sound output does not accept. ClipDescription and
 * ListeningLevelText turn a clip and a gain into French text for display.
 */
#include "wave/sound_clip.hpp"

#include "core/errors.hpp"
#include "core/number_forms.hpp"
#include "core/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace distorsia {

double SoundClip::Seconds() const
{
    // A rate of 0 or below gives 0 seconds instead of a division by it.
    return rate > 0 ? static_cast<double>(SampleCount()) / rate : 0.0;
}

SoundClip ClipOfStream(std::span<const std::uint8_t> stream)
{
    const SoundSummary summary = Summarize(stream);
    SoundClip clip;
    clip.rate = summary.rate;
    clip.fullScale = summary.fullScale;
    // A stream no longer than its header gives a clip with no samples; otherwise two bytes are
    // taken for each sample counted by the summary.
    if (stream.size() > WavHeaderSize)
        clip.samples.assign(stream.begin() + WavHeaderSize,
                            stream.begin() + WavHeaderSize + 2 * static_cast<std::size_t>(summary.samples));
    return clip;
}

SoundClip Silence(std::int32_t rate, std::int32_t milliseconds)
{
    // 64-bit product: a rate of a few hundred thousand times 500 ms overflows 32 bits.
    const std::int64_t count = static_cast<std::int64_t>(rate) * milliseconds / 1000;
    SoundClip clip;
    clip.rate = rate;
    // A negative rate or duration makes count negative, which is clamped to an empty clip; 44,100
    // Hz for 500 ms gives 22,050 samples, 44,100 bytes.
    clip.samples.assign(2 * static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), 0);
    return clip;
}

SoundSequence InputThenOutput(SoundClip input, SoundClip output)
{
    SoundSequence sequence;
    sequence.reserve(3);
    // The rate is read here because input is moved out on the next line.
    const std::int32_t gapRate = input.rate;
    sequence.push_back(std::move(input));
    sequence.push_back(Silence(gapRate, ComparisonGapMilliseconds));
    sequence.push_back(std::move(output));
    return sequence;
}

void CheckPlayableRate(std::int32_t rate, RateRange range)
{
    const std::string named = "Ce son ne peut pas être joué : sa fréquence d'échantillonnage (" +
                              std::to_string(rate) + " Hz) ";
    // A rate of 0 or below is reported first, before any comparison with the range.
    if (rate <= 0)
        throw DistorsiaError(named + "doit être positive");
    if (rate > range.highest)
        throw DistorsiaError(named + "dépasse la plus haute que la sortie son accepte (" +
                             std::to_string(range.highest) + " Hz)");
    if (rate < range.lowest)
        throw DistorsiaError(named + "est sous la plus basse que la sortie son accepte (" +
                             std::to_string(range.lowest) + " Hz)");
}

std::string ClipDescription(const SoundClip& clip)
{
    // Hundredths of a second are what a person reads; the exact count follows.
    const double seconds = std::round(clip.Seconds() * 100.0) / 100.0;
    const std::int32_t count = clip.SampleCount();
    std::string text = FloatToText(seconds) + " s à " + std::to_string(clip.rate) + " Hz, " + std::to_string(count) +
                       (count > 1 ? " échantillons" : " échantillon");
    if (clip.fullScale == 0)
        return text + ", aucun écrêté";
    return text + " dont " + std::to_string(clip.fullScale) + (clip.fullScale > 1 ? " écrêtés" : " écrêté");
}

std::string ListeningLevelText(double gain)
{
    // A gain of 1 or more, or NaN, which fails the comparison, reads as 0 dB; a gain of 0.5 gives
    // about -6.02 dB.
    if (!(gain < 1.0))
        return "niveau d'écoute 0 dB";
    return "niveau d'écoute " + DisplayNumber(20.0 * std::log10(gain), 3) + " dB pour que rien ne soit écrêté";
}

} // namespace distorsia
