/*
 * Starts the sound player: hands its arguments to RunSoundPlayer and returns what it returns.
 */
#include "sound/sound_player.hpp"

int main(int argc, char** argv)
{
    return distorsia::app::RunSoundPlayer(argc, argv);
}
