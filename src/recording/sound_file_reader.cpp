/*
 * Reads a sound file through libsndfile into one channel of float samples, with French messages
 * for refusals and partial reads. ReadSoundFile opens the path once, checks that it is a regular
 * file, and hands the descriptor to sf_open_fd. It then rejects channel counts, rates and header
 * lengths outside the limits. Samples are read in chunks, and each frame becomes one value: left,
 * right or their mean. Reading stops at a non-finite float sample, at MostSoundFrames or at a
 * decoder failure, and the reason becomes the sound's note. Progress is reported before every
 * chunk and can cancel the read.
 */
#include "recording/sound_file_reader.hpp"

#include "core/number_forms.hpp"

#include <sndfile.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace distorsia {
namespace {

// The frames per read; the chunk buffer holds this times the channel count in floats, so 131,072
// floats for stereo.
constexpr sf_count_t ChunkFrames = 1 << 16;

std::string Quoted(const std::string& path)
{
    // Only the file name is shown, without its folders, in French quotation marks.
    return "« " + std::filesystem::path(path).filename().string() + " »";
}

std::string Count(double value)
{
    return DisplayFixed(value, 0);
}

std::string SecondsText(double seconds)
{
    // From 120 s on a duration shows in minutes with one decimal (150 s gives 2.5 min); below that
    // it shows in seconds with two decimals, and trailing zeros are dropped.
    if (seconds >= 120)
        return DisplayFixed(seconds / 60, 1, TrailingZeros::Dropped) + " min";
    return DisplayFixed(seconds, 2, TrailingZeros::Dropped) + " s";
}

std::string FormatName(int format)
{
    std::string container;
    // The major type names the container, and WAVEX and RF64 show as plain WAV. Any other major
    // type takes libsndfile's own name for it, or "son" when none is given.
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
        container = "WAV";
        break;
    case SF_FORMAT_FLAC:
        container = "FLAC";
        break;
    case SF_FORMAT_OGG:
        container = "Ogg";
        break;
    case SF_FORMAT_MPEG:
        container = "MP3";
        break;
    case SF_FORMAT_AIFF:
        container = "AIFF";
        break;
    default: {
        SF_FORMAT_INFO info{};
        info.format = format & SF_FORMAT_TYPEMASK;
        container = sf_command(nullptr, SFC_GET_FORMAT_MAJOR, &info, sizeof info) == 0 && info.name != nullptr
                        ? info.name
                        : "son";
    }
    }
    // The subtype adds a bit depth, a float width or a codec name; any other subtype leaves the
    // container name alone.
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
        return container + ", 8 bits";
    case SF_FORMAT_PCM_16:
        return container + ", 16 bits";
    case SF_FORMAT_PCM_24:
        return container + ", 24 bits";
    case SF_FORMAT_PCM_32:
        return container + ", 32 bits";
    case SF_FORMAT_FLOAT:
        return container + ", 32 bits flottants";
    case SF_FORMAT_DOUBLE:
        return container + ", 64 bits flottants";
    case SF_FORMAT_VORBIS:
        return container + " Vorbis";
    case SF_FORMAT_OPUS:
        return container + " Opus";
    default:
        return container;
    }
}

// Only float and double subtypes are checked for values that are not finite numbers.
bool FloatSamples(int format)
{
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_FLOAT || subtype == SF_FORMAT_DOUBLE;
}

struct CloseSound {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

} // namespace

RecordedSound ReadSoundFile(const std::string& path, ChannelChoice channel, const ReadProgress& progress)
{
    const std::string name = Quoted(path);
    // Opened once and read through that descriptor: a file renamed or deleted meanwhile is
    // still the one that was checked.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileOpenError(path);
    struct stat status {};
    // When fstat fails, status stays zeroed, so S_ISDIR is false and the message says the path is
    // not an ordinary file.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool folder = S_ISDIR(status.st_mode);
        ::close(fd);
        throw SoundFileError(folder ? name + " est un dossier : choisissez un fichier son"
                                    : name + " n'est pas un fichier ordinaire : choisissez un fichier son");
    }
    SF_INFO info{};
    // SF_TRUE makes sf_close close the descriptor too, so once the open succeeds the file is
    // closed through CloseSound, including when a later check throws.
    std::unique_ptr<SNDFILE, CloseSound> file(sf_open_fd(fd, SFM_READ, &info, SF_TRUE));
    if (!file)
        throw SoundFileError(name + " n'est pas un son que Distorsia sait lire (WAV, FLAC, Ogg Vorbis, Opus ou MP3), "
                                    "ou son en-tête est abîmé");
    if (info.channels < 1)
        throw SoundFileError(name + " n'annonce aucun canal : son en-tête est abîmé");
    if (info.channels > 2)
        throw SoundFileError(name + " a " + Count(info.channels) + " canaux : Distorsia lit les sons mono ou stéréo");
    // Both bounds are accepted, matching LowestSoundRate and HighestSoundRate.
    if (info.samplerate < LowestSoundRate || info.samplerate > HighestSoundRate)
        throw SoundFileError(name + " est échantillonné à " + Count(info.samplerate) +
                             " Hz : Distorsia lit les sons de 1 000 à 384 000 Hz");
    // A stream of unknown length announces SF_COUNT_MAX; only a length given by the header is
    // held against the limit before reading.
    const bool lengthKnown = info.frames > 0 && info.frames < SF_COUNT_MAX;
    // MostSoundFrames is 134,217,728 frames, which is about 50.7 minutes at 44,100 Hz.
    if (lengthKnown && info.frames > MostSoundFrames)
        throw SoundFileError(name + " dure " + SecondsText(static_cast<double>(info.frames) / info.samplerate) +
                             " : Distorsia lit au plus " + Count(static_cast<double>(MostSoundFrames)) +
                             " échantillons, soit " + SecondsText(static_cast<double>(MostSoundFrames) / info.samplerate) +
                             " à " + Count(info.samplerate) + " Hz ; coupez-le dans un éditeur de sons");

    RecordedSound sound;
    sound.rate = info.samplerate;
    sound.channels = info.channels;
    sound.format = FormatName(info.format);
    // Reserving only for a header-given length avoids reserving for SF_COUNT_MAX on streams of
    // unknown length.
    if (lengthKnown)
        sound.samples.reserve(static_cast<std::size_t>(info.frames));

    const bool checkFinite = FloatSamples(info.format);
    const int width = info.channels;
    std::vector<float> chunk(static_cast<std::size_t>(ChunkFrames * width));
    bool stoppedAtNonNumber = false;
    bool stoppedAtLimit = false;
    bool unreadable = false; // the decoder failed before the end
    for (;;) {
        // Progress is asked before each chunk, as 0 when the length is unknown. A false answer
        // throws, and the unique_ptr still closes the file.
        if (progress && !progress(lengthKnown ? static_cast<double>(sound.samples.size()) / info.frames : 0.0))
            throw SoundReadCancelled();
        // A result of zero or less means the end or a failure; sf_error tells them apart.
        const sf_count_t got = sf_readf_float(file.get(), chunk.data(), ChunkFrames);
        if (got <= 0) {
            unreadable = sf_error(file.get()) != SF_ERR_NO_ERROR;
            break;
        }
        for (sf_count_t f = 0; f < got; ++f) {
            const float* frame = chunk.data() + f * width;
            // A frame is refused when any of its channels is not finite, even a channel that was
            // not chosen.
            if (checkFinite && !std::all_of(frame, frame + width, [](float v) { return std::isfinite(v); })) {
                stoppedAtNonNumber = true;
                break;
            }
            // The limit is checked before each push, so samples never hold more than
            // MostSoundFrames values, even when the header gave no length.
            if (static_cast<std::int64_t>(sound.samples.size()) == MostSoundFrames) {
                stoppedAtLimit = true;
                break;
            }
            // Mono files always take frame[0]. For stereo, Mean averages the two channels.
            float value = frame[0];
            if (width == 2)
                value = channel == ChannelChoice::Left    ? frame[0]
                        : channel == ChannelChoice::Right ? frame[1]
                                                          : 0.5f * (frame[0] + frame[1]);
            sound.samples.push_back(value);
        }
        if (stoppedAtNonNumber || stoppedAtLimit)
            break;
    }
    const double readSeconds = static_cast<double>(sound.samples.size()) / sound.rate;
    // A sound with nothing read is refused; the non-number reason takes priority, then the decoder
    // failure.
    if (sound.samples.empty())
        throw SoundFileError(stoppedAtNonNumber ? name + " commence par un échantillon qui n'est pas un nombre"
                             : unreadable       ? name + " est illisible dès son début : son contenu est abîmé"
                                                : name + " ne contient aucun échantillon");
    // Only one note is kept, in this priority. The shortfall test allows the larger of a tenth of
    // a second and 1 % of the announced frames: at 44,100 Hz with 441,000 frames announced, 4,410
    // frames may be missing without a note.
    if (stoppedAtNonNumber)
        sound.note = "Un échantillon qui n'est pas un nombre arrive à " + SecondsText(readSeconds) +
                     " : seul ce qui le précède est lu.";
    else if (unreadable)
        sound.note = "Le fichier devient illisible à " + SecondsText(readSeconds) + " : seul ce qui précède est lu.";
    else if (stoppedAtLimit)
        sound.note = "Le son est coupé à " + SecondsText(readSeconds) + " (" +
                     Count(static_cast<double>(MostSoundFrames)) + " échantillons au plus).";
    // Compressed streams announce their length to a few frames: only a real shortfall is said.
    else if (lengthKnown && static_cast<sf_count_t>(sound.samples.size()) + std::max<sf_count_t>(sound.rate / 10, info.frames / 100) < info.frames)
        sound.note = "Le fichier s'arrête à " + SecondsText(readSeconds) + " au lieu des " +
                     SecondsText(static_cast<double>(info.frames) / sound.rate) + " annoncées : ce qui est là est lu.";
    return sound;
}

} // namespace distorsia
