#pragma once
// The numbered files of both exports ("son<n>.wav", "note <n>.wav"): one rule for the number,
// the folder and the writing, so that the two exports behave alike at every edge.
#include "wave/wav_stream.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace distorsia {

// The highest n of the regular files <stem><n>.wav in `folder` (n written in decimal digits only, and
// within 32 bits); 0 when there is none or the folder does not exist.
std::int32_t HighestNumberedFile(const std::string& folder, std::string_view stem);

// Writes `stream` as <folder><stem><n>.wav, creating the folder and its parents when missing.
// n follows both `lastNumber` and the highest number already in the folder, so that a new run
// never replaces the files of an earlier one (32-bit, the overflow error). `folder` ends with a
// separator. The overflow is raised before anything is created; once the folder exists the
// number advances, also when the writing then fails.
struct WrittenSound {
    std::string path; // UTF-8
    SoundSummary summary;
};
WrittenSound WriteNumberedSoundFile(const std::string& folder, std::string_view stem, std::int32_t& lastNumber,
                                   std::span<const std::uint8_t> stream);

} // namespace distorsia
