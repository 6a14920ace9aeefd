#include "sound/loop_mixer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace distorsia::app {
namespace {

// The interpolation kernel: a Blackman-windowed sinc reaching KernelHalfWidth input samples
// each side and cut at the input's half rate. Its transition is about 6 % of the input's rate
// wide, centred there: at a rate of 800 Hz a 440 Hz tone is heard as its 360 Hz alias at full
// level while its image at 440 Hz stays some 50 dB below it, as behind a converter's own
// reconstruction filter. Narrower would cost more taps for every output sample.
constexpr int KernelHalfWidth = 48;
constexpr double CutoffShare = 1.0;
constexpr int KernelSteps = 256; // table entries per input sample; read with linear interpolation

using KernelTable = std::array<float, KernelHalfWidth * KernelSteps + 2>;

KernelTable MakeKernel()
{
    KernelTable table{};
    for (std::size_t j = 0; j < table.size(); ++j) {
        const double x = static_cast<double>(j) / KernelSteps;
        if (x >= KernelHalfWidth)
            break; // zero beyond the window
        const double arg = std::numbers::pi * CutoffShare * x;
        const double sinc = j == 0 ? 1.0 : std::sin(arg) / arg;
        const double w = std::numbers::pi * x / KernelHalfWidth;
        const double blackman = 0.42 + 0.5 * std::cos(w) + 0.08 * std::cos(2.0 * w);
        table[j] = static_cast<float>(sinc * blackman);
    }
    return table;
}

const KernelTable& Kernel()
{
    static const KernelTable table = MakeKernel();
    return table;
}

float KernelAt(const KernelTable& table, double x)
{
    const double t = x * KernelSteps;
    const auto j = static_cast<std::size_t>(t);
    if (j + 1 >= table.size())
        return 0.0F;
    const auto f = static_cast<float>(t - static_cast<double>(j));
    return table[j] + f * (table[j + 1] - table[j]);
}

} // namespace

std::shared_ptr<const LoopSound> LoopSoundOfClip(const SoundClip& clip)
{
    auto sound = std::make_shared<LoopSound>();
    sound->rate = clip.rate;
    sound->samples.resize(clip.samples.size() / 2);
    for (std::size_t i = 0; i < sound->samples.size(); ++i) {
        // Low byte first, as the WAV data holds it.
        const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(clip.samples[2 * i]) |
                                                     static_cast<std::uint16_t>(clip.samples[2 * i + 1]) << 8);
        sound->samples[i] = static_cast<float>(value);
    }
    return sound;
}

LoopMixer::LoopMixer(std::int32_t outputRate, int fadeSamples)
    : outputRate_(outputRate), fadeSamples_(std::max(1, fadeSamples))
{
}

double LoopMixer::LoopTime() const
{
    if (voices_.empty())
        return 0.0;
    const Voice& newest = voices_.back();
    return (static_cast<double>(newest.index) + newest.fraction) / newest.sound->rate;
}

void LoopMixer::Change(std::shared_ptr<const LoopSound> sound)
{
    const bool audible = sound != nullptr && !sound->samples.empty() && sound->rate > 0;
    Voice incoming;
    if (audible) {
        incoming.sound = sound;
        incoming.step = static_cast<double>(sound->rate) / outputRate_;
        const auto length = static_cast<std::int64_t>(sound->samples.size());
        if (!voices_.empty()) {
            const Voice& newest = voices_.back();
            if (newest.sound->rate == sound->rate) {
                // The same rate: the same sample and fraction, exactly, not through seconds.
                incoming.index = newest.index % length;
                incoming.fraction = newest.fraction;
            } else {
                const double position = std::fmod(LoopTime() * sound->rate, static_cast<double>(length));
                incoming.index = std::min(static_cast<std::int64_t>(position), length - 1);
                incoming.fraction = position - static_cast<double>(incoming.index);
            }
        }
        incoming.to = 1.0;
        incoming.fading = true;
    }
    // Every sound heard fades out from where it stands, so that each gain moves without a jump.
    for (Voice& voice : voices_) {
        voice.from = voice.gain;
        voice.to = 0.0;
        voice.faded = 0;
        voice.fading = true;
    }
    if (audible)
        voices_.push_back(std::move(incoming));
}

void LoopMixer::Clear()
{
    voices_.clear();
}

float LoopMixer::Sample(const Voice& voice) const
{
    const KernelTable& kernel = Kernel();
    const std::vector<float>& samples = voice.sound->samples;
    const auto length = static_cast<std::int64_t>(samples.size());
    // Above the device's rate the kernel widens, so that it also stops below the device's half rate.
    const double scale = std::min(1.0, 1.0 / voice.step);
    const auto reach = static_cast<std::int64_t>(std::ceil(KernelHalfWidth / scale));
    double sum = 0.0;
    double weights = 0.0;
    for (std::int64_t k = -reach + 1; k <= reach; ++k) {
        // Input sample index - k lies (fraction + k) input samples before the position.
        const double distance = std::fabs(voice.fraction + static_cast<double>(k)) * scale;
        const float weight = KernelAt(kernel, distance);
        if (weight == 0.0F)
            continue;
        std::int64_t i = (voice.index - k) % length; // the loop goes round: its end meets its start
        if (i < 0)
            i += length;
        sum += static_cast<double>(weight) * samples[static_cast<std::size_t>(i)];
        weights += weight;
    }
    // Divided by the weights' sum: a constant stays exactly that constant at any position.
    return weights == 0.0 ? 0.0F : static_cast<float>(sum / weights);
}

void LoopMixer::Advance(Voice& voice) const
{
    voice.fraction += voice.step;
    const double whole = std::floor(voice.fraction);
    voice.fraction -= whole;
    voice.index = (voice.index + static_cast<std::int64_t>(whole)) % static_cast<std::int64_t>(voice.sound->samples.size());
    if (voice.fading) {
        ++voice.faded;
        voice.fading = voice.faded < fadeSamples_;
        voice.gain = voice.fading ? voice.from + (voice.to - voice.from) * voice.faded / fadeSamples_ : voice.to;
    }
}

void LoopMixer::Render(std::span<std::int16_t> out)
{
    for (std::int16_t& sample : out) {
        double mixed = 0.0;
        for (const Voice& voice : voices_)
            if (voice.gain != 0.0)
                mixed += voice.gain * Sample(voice);
        for (Voice& voice : voices_)
            Advance(voice);
        // A voice that has faded out is dropped; it would only cost time.
        std::erase_if(voices_, [](const Voice& voice) { return !voice.fading && voice.gain == 0.0; });
        sample = static_cast<std::int16_t>(std::clamp(std::lround(mixed), -32767L, 32767L));
    }
}

} // namespace distorsia::app
