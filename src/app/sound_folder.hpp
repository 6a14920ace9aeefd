#pragma once
// Where the WAV files go on this platform: the program's folder
// "C:\Mes Documents\Ondelys\Sons\Démonstration\" with "C:\Mes Documents\" taken as the user's
// documents folder. The variable
// DISTORSIA_SOUND_FOLDER, when set, names another folder (the tests use a temporary one).
#include <string>

namespace distorsia::app {

// UTF-8, ending with a separator; created by the exports when missing.
std::string SoundFolderPath();

} // namespace distorsia::app
