#pragma once
// The numbered files of both exports ("son<n>.wav", "note <n>.wav"): one rule for the number,
// the folder and the writing, so that the two exports behave alike at every edge.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace distorsia {

// Writes `stream` as <folder><stem><n>.wav, n being `lastNumber` + 1 (32-bit, the overflow
// error), creating the folder and its parents when missing. `folder` ends with a separator.
// The overflow is raised before anything is created; once the folder exists the number
// advances, also when the writing then fails. Returns the path written.
std::string WriteNumberedSoundFile(const std::string& folder, std::string_view stem, std::int32_t& lastNumber,
                                   std::span<const std::uint8_t> stream);

} // namespace distorsia
