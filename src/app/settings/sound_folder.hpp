#pragma once
// Where the WAV files go. The program names its output folder by a path of the desktop it was
// made for (SoundFolder below), a folder of the user's documents; here it is the same folders
// under the user's documents folder. The variable DISTORSIA_SOUND_FOLDER,
// when set, names another folder (the tests use a temporary one).
#include <string>
#include <string_view>

namespace distorsia::app {

// The program's own name for the folder, ending with a backslash.
inline constexpr std::string_view SoundFolder = "C:\\Mes Documents\\Ondelys\\Sons\\Démonstration\\";

// UTF-8, ending with a separator; created by the exports when missing.
std::string SoundFolderPath();

} // namespace distorsia::app
