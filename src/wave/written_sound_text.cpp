/*
 * Builds the sentence shown after a sound file is written: the path is split at its last slash
 * into name and folder, then the sample count, rate and, for a positive rate, the duration to the
 * millisecond (65536 at 44100 Hz gives 1,486 s) are given, and a warning is added when samples sit
 * at full scale.
 */
#include "wave/written_sound_text.hpp"

#include "core/number_text.hpp"
#include "wave/wav_stream.hpp"

#include <cmath>

namespace distorsia {

std::string WrittenSoundText(const WrittenSound& written)
{
    const std::size_t slash = written.path.find_last_of('/');
    const std::string name = slash == std::string::npos ? written.path : written.path.substr(slash + 1);
    // Without a slash the whole path is the name and the folder is empty.
    const std::string folder = slash == std::string::npos ? std::string() : written.path.substr(0, slash);
    const SoundSummary& s = written.summary;

    std::string text = "« " + name + " » écrit dans " + folder + " : " + std::to_string(s.samples) +
                       " échantillons à " + std::to_string(s.rate) + " Hz";
    if (s.rate > 0)
        text += " (" + FloatToText(std::round(1000.0 * s.samples / s.rate) / 1000.0) + " s)";
    text += ".";
    if (s.fullScale > 0 && s.samples > 0) {
        // The share is rounded to one decimal, so 12 of 65536 gives 0, which reads "moins de 0,1
        // %".
        const double percent = std::round(1000.0 * s.fullScale / s.samples) / 10.0;
        const std::string share = percent < 0.1 ? "moins de " + FloatToText(0.1) + " %" : FloatToText(percent) + " %";
        const bool one = s.fullScale == 1;
        text += " Attention : " + std::to_string(s.fullScale) + (one ? " échantillon sur " : " échantillons sur ") +
                std::to_string(s.samples) + " (" + share + (one ? ") est écrêté à ±" : ") sont écrêtés à ±") +
                FloatToText(32768.0 / SampleScale) + " V ; le son du fichier ne correspond plus au spectre affiché.";
    }
    return text;
}

} // namespace distorsia
