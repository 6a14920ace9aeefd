#pragma once
// A real sound before and after the curve, to be heard or written as the program's own sound
// exports are: 16-bit mono WAV streams at the recording's rate, volts scaled as the bench's
// (wave/wav_stream.hpp, 1,6 V to full scale). The input heard is what enters the curve.
#include "wave/sound_clip.hpp"
#include "wave/wav_stream.hpp"

#include <cstddef>
#include <vector>

namespace distorsia {

// The gain that lets the loudest of `volts` over [from, from + count) play unclipped, at most 1:
// both halves of a comparison are played at the gain of the louder, so that they compare.
double UnclippedGain(const std::vector<float>& volts, std::size_t from, std::size_t count);

// The samples [from, from + count) of `volts`·gain as a clip at `rate`.
SoundClip RecordingClip(const std::vector<float>& volts, std::size_t from, std::size_t count, int rate, double gain);

// The whole of `volts` as a WAV stream at `rate`, as "Créer le Wave" writes the bench's output.
// Refuses with the WAV stream's errors a sound too long for a WAV file.
ByteStream RecordingWav(const std::vector<float>& volts, int rate);

} // namespace distorsia
