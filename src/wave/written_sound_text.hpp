#pragma once
// The sentence a window shows after writing a sound file: which file, where, at which rate and
// for how long, and a warning when samples sit at full scale, since such a file no longer
// sounds like the clean lines of the spectrum.
#include "wave/numbered_sound_file.hpp"

#include <string>

namespace distorsia {

// Numbers under the program's decimal separator, as the fields show them.
std::string WrittenSoundText(const WrittenSound& written);

} // namespace distorsia
