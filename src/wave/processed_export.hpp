#pragma once
// "Créer le Wave" of the main window: the 65,536 values of Series3 as a 16-bit mono WAV file
// named son<n>.wav in the sound folder, at the rate Series3 was computed with.
#include "bench/trace.hpp"
#include "wave/wav_stream.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace distorsia {

// The program's output folder, shared by both exports, as the program names it. The
// application maps it onto the user's documents folder.
inline constexpr std::string_view SoundFolder = "C:\\Mes Documents\\Ondelys\\Sons\\Démonstration\\";

inline constexpr int ProcessedSampleCount = 65536;

// The stream of Series3 at `rate` samples per second (truncated to 32 bits: the range error
// outside them). A rate of 0 or below is refused with an error that says so: no file could be
// played at it.
ByteStream ProcessedStream(const Trace& series3, double rate);

// Builds the stream, advances soundFileNumber (32-bit, overflow error) and writes
// <soundFolder>son<n>.wav, creating the folder and its parents when missing. A failure while
// building leaves the number and every file as they were. Returns the path written.
std::string ProcessedExport(const Trace& series3, double rate, const std::string& soundFolder,
                            std::int32_t& soundFileNumber);

} // namespace distorsia
