#include "sound/sound_player.hpp"

#include "sound/player_stream.hpp"
#include "sound/qt_sound_output.hpp"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace distorsia::app {
namespace {

bool ReadInput(std::uint8_t* into, std::size_t count)
{
    while (count > 0) {
        const ssize_t got = ::read(STDIN_FILENO, into, count);
        if (got <= 0)
            return false;
        into += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

void Say(const QString& line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace

int RunSoundPlayer(int argc, char** argv)
{
    // No GUI: the player needs no display, only the sound server.
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const qsizetype clipsAt = arguments.indexOf(QStringLiteral("--clips"));
    bool counted = false;
    const int clips = clipsAt > 0 && clipsAt + 1 < arguments.size() ? arguments[clipsAt + 1].toInt(&counted) : 0;
    if (!counted || clips <= 0) {
        std::fputs("usage: distorsia-sound-player --clips <count> [--loop] < clips\n", stderr);
        return player::BadInputExit;
    }
    auto sequence = std::make_shared<SoundSequence>();
    for (int i = 0; i < clips; ++i) {
        std::optional<SoundClip> clip = ReadPlayerClip(ReadInput);
        if (!clip) {
            std::fputs("distorsia-sound-player: the clips on the standard input could not be read\n", stderr);
            return player::BadInputExit;
        }
        sequence->push_back(std::move(*clip));
    }

    QtSoundOutput output;
    // Here a sink that cannot open is said at once, and handed to no other player.
    output.SetPlayerProgram({});
    output.SetLooping(arguments.contains(QStringLiteral("--loop")));
    bool over = false;
    int exitCode = 0;
    const auto end = [&](int code) {
        if (over)
            return;
        over = true;
        exitCode = code;
        output.Stop();
        application.exit(code);
    };
    QObject::connect(&output, &QtSoundOutput::FirstBytesTaken, [] { Say(QLatin1String(player::HeardLine)); });
    QObject::connect(&output, &SoundOutput::Waiting, [&](bool waiting) {
        if (waiting)
            end(1);
    });
    QObject::connect(&output, &SoundOutput::Failed, [&](const QString& text) {
        Say(QLatin1String(player::FailedPrefix) + text);
        end(1);
    });
    QObject::connect(&output, &SoundOutput::PlayingChanged, [&](bool playing) {
        if (!playing)
            end(0);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char commands[64];
        const ssize_t got = ::read(STDIN_FILENO, commands, sizeof commands);
        if (got <= 0) {
            // The program that started the player has stopped it, or has gone.
            input.setEnabled(false);
            end(0);
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (commands[i] == player::LoopOn || commands[i] == player::LoopOff)
                output.SetLooping(commands[i] == player::LoopOn);
        }
    });
    output.Start(sequence);
    // A device that refuses at once has ended the player before its event loop runs.
    const int code = over ? exitCode : application.exec();
    // Everything is said and the sound is over: the player leaves without tearing Qt Multimedia
    // down, for libpulse can abort on an assertion while its connection is torn down at exit
    // (once in a few runs), which the program would take for a sound cut short.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

} // namespace distorsia::app
