#pragma once
// The mixer behind "Écouter en continu": one looping sound played at the device's fixed rate,
// and, when a new sound comes (a recalculation), a cross-fade to it from the same moment of the
// loop, so that the class hears the sound change without a click and without a gap. No Qt: the
// device's thread asks it for samples, the window's thread hands it sounds.
//
// A sound of any rate is brought to the device's rate by band-limited (windowed-sinc)
// interpolation that stops just below its own half rate, as a converter's reconstruction filter
// does: a 440 Hz tone sampled at 800 Hz is heard as its 360 Hz alias, not as the images of it.
#include "wave/sound_clip.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace distorsia::app {

// One sound as the mixer reads it: its samples as numbers and its rate.
struct LoopSound {
    std::int32_t rate = 0;
    std::vector<float> samples;
};

// The 16-bit samples of a clip (low byte first) as a LoopSound.
std::shared_ptr<const LoopSound> LoopSoundOfClip(const SoundClip& clip);

class LoopMixer {
public:
    // `outputRate` samples per second leave the mixer; a change fades over `fadeSamples` of them.
    LoopMixer(std::int32_t outputRate, int fadeSamples);

    // The new sound fades in, starting at the time the newest sound playing has reached in its
    // loop (modulo the new sound's length), while every sound still heard fades out from the
    // level it has. The first sound fades in from silence. An empty sound fades everything out.
    void Change(std::shared_ptr<const LoopSound> sound);
    // Silent at once, nothing kept.
    void Clear();
    // Fills `out` with the next samples, rounded and held within ±32,767.
    void Render(std::span<std::int16_t> out);
    // Seconds into the newest sound's loop; 0 when nothing plays.
    double LoopTime() const;
    // How many sounds are heard now (two during a cross-fade).
    std::size_t Voices() const { return voices_.size(); }

    std::int32_t OutputRate() const { return outputRate_; }

private:
    struct Voice {
        std::shared_ptr<const LoopSound> sound;
        std::int64_t index = 0;  // the input sample the position has reached
        double fraction = 0.0;   // and how far past it, 0 <= fraction < 1
        double step = 1.0;       // input samples per output sample
        // The gain moves in a straight line from `from` to `to` over the fade, computed afresh
        // at each sample rather than summed, so that it ends exactly where it should.
        double gain = 0.0;
        double from = 0.0;
        double to = 0.0;
        int faded = 0;           // output samples of the fade done
        bool fading = false;
    };
    float Sample(const Voice& voice) const;
    void Advance(Voice& voice) const;

    std::int32_t outputRate_;
    int fadeSamples_;
    std::vector<Voice> voices_; // the newest last
};

} // namespace distorsia::app
