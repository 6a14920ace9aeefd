#pragma once
// The sound player program's whole run (player_main.cpp only calls it): reads the clips on its
// standard input, plays them through a Qt Multimedia of its own with the program's own output,
// and ends when the sound does, at once when its device does not answer, and at once when its
// input closes.
//   distorsia-sound-player --clips <count> [--loop]
namespace distorsia::app {

int RunSoundPlayer(int argc, char** argv);

} // namespace distorsia::app
