#pragma once
// Reads a recording (WAV, FLAC, Ogg/Vorbis, Opus, MP3: what the system's libsndfile reads) into
// one channel of samples, full scale ±1 whatever the file's sample format. What cannot be
// sound is refused with a French text that says what is wrong; what is sound only up to a point
// (a file shorter than its header says, a float sample that is not a number) is read up to that
// point and the note says so. Reading reports its progress and stops when asked to.
#include "core/errors.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace distorsia {

// A file refused, with the reason in French.
class SoundFileError : public DistorsiaError {
public:
    using DistorsiaError::DistorsiaError;
};

// Reading stopped because the caller asked for it.
class SoundReadCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "sound reading cancelled"; }
};

enum class ChannelChoice { Left, Right, Mean };

// The rates accepted, in Hz, both included.
inline constexpr int LowestSoundRate = 1000;
inline constexpr int HighestSoundRate = 384000;
// At most this many frames: 2^27 samples of 4 bytes, 512 MB, some 50 minutes at 44,100 Hz.
inline constexpr std::int64_t MostSoundFrames = std::int64_t{1} << 27;

struct RecordedSound {
    int rate = 0;                 // Hz
    int channels = 0;             // in the file: 1 or 2
    std::vector<float> samples;   // the chosen channel or the mean of both, full scale ±1
    std::string format;           // "WAV, 16 bits", "FLAC, 24 bits", "Ogg Vorbis", "MP3"
    std::string note;             // French: what was left out and why; empty when all was read
};

// Called now and then with the share read so far (0 to 1); returns false to stop reading, which
// then throws SoundReadCancelled.
using ReadProgress = std::function<bool(double)>;

// Reads `path`; refuses with SoundFileError a folder, a file that cannot be opened or is not a
// sound libsndfile knows, no channel or more than two, a rate outside [1,000, 384,000] Hz, more
// than MostSoundFrames frames, and a file with no sound at all.
RecordedSound ReadSoundFile(const std::string& path, ChannelChoice channel, const ReadProgress& progress = {});

} // namespace distorsia
