/*
 * Finds the player executable, then runs it as a child process with the clip count and an optional
 * --loop as arguments, writing the whole sequence to its standard input. Loop changes go to it as
 * single command bytes. Its standard output is read line by line for a heard line and a failure
 * text. On exit these become one final signal. over_ allows at most one final signal; Kill sets it
 * and disconnects, so nothing follows a kill.
 */
#include "sound/player_process.hpp"

#include "sound/player_stream.hpp"

#include <QDir>
#include <QFileInfo>

#ifndef DISTORSIA_PLAYER_INSTALL_DIR
#define DISTORSIA_PLAYER_INSTALL_DIR "../libexec/distorsia"
#endif

namespace distorsia::app {
namespace {

const QString PlayerName = QStringLiteral("distorsia-sound-player");

} // namespace

QString FindSoundPlayer(const QString& programDirectory)
{
    const QDir here(programDirectory);
    // The directory beside the program is tried first, then the install path relative to it; the
    // first executable file found is returned as its canonical path.
    for (const QString& path : {here.filePath(PlayerName),
                                QDir(here.filePath(QStringLiteral(DISTORSIA_PLAYER_INSTALL_DIR))).filePath(PlayerName)}) {
        const QFileInfo file(path);
        if (file.isFile() && file.isExecutable())
            return file.canonicalFilePath();
    }
    return {};
}

PlayerProcess::PlayerProcess(const QString& program, const SoundSequence& sequence, bool looping, QObject* parent)
    : QObject(parent)
{
    // Its errors (Qt's own warnings) go where the program's go; its answers come as lines.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &PlayerProcess::ReadLines);
    connect(&process_, &QProcess::finished, this, &PlayerProcess::Exited);
    // Only a failure to start is handled here, as NoOutput; the end of a process that did start is
    // judged in Exited.
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || over_)
            return;
        over_ = true;
        emit NoOutput();
    });
    QStringList arguments{QStringLiteral("--clips"), QString::number(sequence.size())};
    if (looping)
        arguments << QStringLiteral("--loop");
    process_.start(program, arguments);
    // Written as the pipe takes it, while the window goes on: a few megabytes at most.
    const ByteStream stream = PlayerStream(sequence);
    process_.write(reinterpret_cast<const char*>(stream.data()), static_cast<qint64>(stream.size()));
}

PlayerProcess::~PlayerProcess()
{
    Kill();
    // Reaping a killed process takes milliseconds.
    if (process_.state() != QProcess::NotRunning)
        process_.waitForFinished(1000);
}

void PlayerProcess::Kill()
{
    over_ = true;
    // Disconnecting before the kill keeps finished from reaching Exited, so no Ended or Failed
    // follows.
    process_.disconnect(this);
    // A killed player's stream leaves the sound server at once.
    if (process_.state() != QProcess::NotRunning)
        process_.kill();
}

void PlayerProcess::SetLooping(bool looping)
{
    const char command = looping ? player::LoopOn : player::LoopOff;
    process_.write(&command, 1);
}

void PlayerProcess::ReadLines()
{
    while (process_.canReadLine()) {
        // chopped(1) removes the line's newline before it is compared.
        const QString line = QString::fromUtf8(process_.readLine()).chopped(1);
        if (line == QLatin1String(player::HeardLine)) {
            if (!heard_ && !over_) {
                heard_ = true;
                emit Heard();
            }
        } else if (line.startsWith(QLatin1String(player::FailedPrefix))) {
            // The text after the prefix is kept; a later failure line replaces an earlier one.
            failure_ = line.mid(static_cast<qsizetype>(sizeof player::FailedPrefix - 1));
        }
    }
}

void PlayerProcess::Exited(int code, QProcess::ExitStatus status)
{
    // Lines still buffered are read first, so a heard or failure line written just before the exit
    // still counts.
    ReadLines();
    if (over_)
        return;
    over_ = true;
    // The player's own text wins. Otherwise a clean exit with code 0 after the sound was heard is
    // Ended, any other end after hearing is a generic failure, and an end before hearing is
    // NoOutput.
    if (!failure_.isEmpty())
        emit Failed(failure_);
    else if (heard_ && status == QProcess::NormalExit && code == 0)
        emit Ended();
    else if (heard_)
        emit Failed(QString::fromUtf8("La sortie son a interrompu la lecture."));
    else
        emit NoOutput();
}

} // namespace distorsia::app
