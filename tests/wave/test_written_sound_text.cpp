// Guards the sentence shown after a sound file is written: the file's name and folder, its
// samples, rate and duration under the program's separator, and the clipping warning only
// when samples sit at full scale, with their count and share.
#include "core/number_text.hpp"
#include "wave/written_sound_text.hpp"

#include <gtest/gtest.h>

namespace distorsia {
namespace {

TEST(WrittenSoundText, SaysWhatWasWrittenAndWarnsOfClipping)
{
    SetDecimalSeparator(',');
    struct Case {
        const char* name;
        WrittenSound written;
        std::string text;
    };
    const Case cases[] = {
        {"clean note", {"/home/ada/Sons/note 1.wav", {44100, 220500, 0}},
         "« note 1.wav » écrit dans /home/ada/Sons : 220500 échantillons à 44100 Hz (5 s)."},
        {"clipped staircase", {"/tmp/x/son3.wav", {8000, 65536, 5408}},
         "« son3.wav » écrit dans /tmp/x : 65536 échantillons à 8000 Hz (8,192 s). Attention : 5408 échantillons sur "
         "65536 (8,3 %) sont écrêtés à ±1,6 V ; le son du fichier ne correspond plus au spectre affiché."},
        {"duration rounded to the millisecond", {"/s/son1.wav", {44100, 65536, 0}},
         "« son1.wav » écrit dans /s : 65536 échantillons à 44100 Hz (1,486 s)."},
        {"a single sample at the limit", {"/s/son2.wav", {65536, 65536, 1}},
         "« son2.wav » écrit dans /s : 65536 échantillons à 65536 Hz (1 s). Attention : 1 échantillon sur 65536 (moins de "
         "0,1 %) est écrêté à ±1,6 V ; le son du fichier ne correspond plus au spectre affiché."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrittenSoundText(c.written), c.text);
    }
}

} // namespace
} // namespace distorsia
