#pragma once
// What the sound player program reads on its standard input: the clips of a sequence one after
// the other, each as a whole WAV stream of the exports' form (WavHeader, then its samples), so
// that the child process plays byte for byte what this process would have played. The
// number of clips is given on the player's command line.
#include "wave/sound_clip.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace distorsia::app {

// The clips of `sequence`, each as its own WAV stream, in order.
ByteStream PlayerStream(const SoundSequence& sequence);

// Fills `count` bytes at `into`; false when the input ends first.
using ReadExactly = std::function<bool(std::uint8_t* into, std::size_t count)>;

// One clip of a player stream; nothing when the input ends or does not hold a 16-bit mono WAV
// header with a positive rate.
std::optional<SoundClip> ReadPlayerClip(const ReadExactly& read);

// What the player says on its standard output, one line each: its device has taken the first
// bytes; its device failed, with the French text. A player that ends without either found no
// device that answers.
// On its standard input, after the clips, one byte turns looping on or off; the end of its
// input stops it at once, so that a player never outlives the program that started it.
namespace player {
inline constexpr char HeardLine[] = "heard";
inline constexpr char FailedPrefix[] = "failed ";
inline constexpr char LoopOn = 'L';
inline constexpr char LoopOff = 'l';
inline constexpr int BadInputExit = 2; // its command line or its clips could not be read
} // namespace player

} // namespace distorsia::app
