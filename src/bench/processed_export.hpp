#pragma once
// "Créer le Wave" of the main window: the N values of Series3 (N the number of points of the
// request that drew it) as a 16-bit mono WAV file named son<n>.wav in the sound folder.
#include "bench/point_count.hpp"
#include "bench/trace.hpp"
#include "wave/numbered_sound_file.hpp"
#include "wave/wav_stream.hpp"

#include <cstdint>
#include <string>

namespace distorsia {

// The rate the header of the stream says for `rate`: truncated toward zero to 32 bits (the
// range error outside them). Players see it before any sample is built.
std::int32_t ProcessedRate(double rate);

// The stream of the first `sampleCount` points of Series3 (the list-index error where it is
// shorter) at `rate` samples per second, truncated to 32 bits (the range error
// outside them; twice the rate must fit too, the overflow error). A rate of 0 or below is then
// refused with an error that says so: no file could be played at it. Listening may scale the
// volts by `gain` first; the export never does.
ByteStream ProcessedStream(const Trace& series3, double rate, double gain = 1.0,
                           int sampleCount = DefaultPointCount);

// Builds the stream and writes it as the next son<n>.wav of soundFolder (which ends with a
// separator). A failure while building leaves the number and every file as they were.
WrittenSound ProcessedExport(const Trace& series3, double rate, const std::string& soundFolder,
                            std::int32_t& soundFileNumber, int sampleCount = DefaultPointCount);

} // namespace distorsia
