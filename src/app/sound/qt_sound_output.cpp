#include "sound/qt_sound_output.hpp"

#include "sound/clip_run_reader.hpp"
#include "sound/player_process.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>
#include <utility>

namespace distorsia::app {
namespace {

// Added to the time the device still needs for its buffer, so that the last samples are heard
// before the next run opens or the sound is said to have ended.
constexpr int DrainMarginMilliseconds = 30;
// Qt Multimedia connects again to a sound server that went away 3 s after losing it, and only
// then: a sink that cannot open is tried again this often, for this long.
constexpr int ReopenIntervalMilliseconds = 250;
constexpr int ReopenWindowMilliseconds = 5000;
// A player process starts at most this often while none finds a device: each start loads a
// whole Qt Multimedia.
constexpr int PlayerRetryMilliseconds = 500;
// A player still starting (a loaded machine) is given this long before the wait is said, so that
// a sound the player plays at once does not flash the waiting text first.
constexpr int PlayerGraceMilliseconds = 1000;

QAudioFormat MonoFormat(std::int32_t rate)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

} // namespace

QtSoundOutput::QtSoundOutput(QObject* parent) : SoundOutput(parent)
{
    drainTimer_.setSingleShot(true);
    connect(&drainTimer_, &QTimer::timeout, this, &QtSoundOutput::RunEnded);
    reopenTimer_.setSingleShot(true);
    connect(&reopenTimer_, &QTimer::timeout, this, &QtSoundOutput::Reopen);
    playerProgram_ = FindSoundPlayer(QCoreApplication::applicationDirPath());
}

QtSoundOutput::~QtSoundOutput()
{
    Release();
}

bool QtSoundOutput::Available() const
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

RateRange QtSoundOutput::Rates() const
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    return {std::max(1, device.minimumSampleRate()), device.maximumSampleRate()};
}

void QtSoundOutput::Start(std::shared_ptr<const SoundSequence> sequence)
{
    Release();
    const bool wasPlaying = Playing();
    sequence_ = std::move(sequence);
    sinceStart_.start();
    firstBytesDelay_ = -1.0;
    sinceOpenFailed_.invalidate();
    waiting_ = false;
    if (sequence_->empty()) {
        sequence_.reset();
        if (wasPlaying)
            emit PlayingChanged(false);
        return;
    }
    if (!wasPlaying)
        emit PlayingChanged(true);
    StartRun(0);
}

void QtSoundOutput::Stop()
{
    if (!Playing())
        return;
    Release();
    waiting_ = false;
    sequence_.reset();
    emit PlayingChanged(false);
}

bool QtSoundOutput::StartRun(std::size_t first)
{
    const SoundSequence& clips = *sequence_;
    const std::int32_t rate = clips[first].rate;
    std::size_t last = first + 1;
    while (last < clips.size() && clips[last].rate == rate)
        ++last;
    runFirst_ = first;
    runLast_ = last;

    // Asked again at every run: the default output may have changed since the last one.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = MonoFormat(rate);
    if (device.isNull()) {
        OpenFailed();
        return true;
    }
    if (!device.isFormatSupported(format)) {
        Fail(QString::fromUtf8("La sortie son n'accepte pas %1 échantillons par seconde en 16 bits mono.").arg(rate));
        return false;
    }
    // A sound of one rate repeats inside the reader, without a gap; otherwise the runs follow
    // each other and the first opens again after the last.
    const bool wholeSequence = first == 0 && last == clips.size();
    reader_ = new ClipRunReader(sequence_, first, last, [this, wholeSequence] { return wholeSequence && Looping(); },
                                this);
    runRead_ = false;
    reader_->WhenFirstRead([this] {
        runRead_ = true;
        FirstBytes();
    });
    sink_ = new QAudioSink(device, format, this);
    connect(sink_, &QAudioSink::stateChanged, this, &QtSoundOutput::SinkStateChanged);
    sink_->start(reader_);
    if (sink_ == nullptr)
        return true; // failed inside start(), and handled as its state changed
    // A sink that cannot reach the server may also fail inside start() without a change of state.
    if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
        OpenFailed();
        return true;
    }
    SetWaiting(false);
    sinceOpenFailed_.invalidate();
    return true;
}

void QtSoundOutput::OpenFailed()
{
    ReleaseSink();
    if (!sinceOpenFailed_.isValid())
        sinceOpenFailed_.start();
    if (sinceOpenFailed_.elapsed() >= ReopenWindowMilliseconds) {
        // Without a player, only a new start of the program reaches a server that came back late.
        Fail(playerProgram_.isEmpty()
                 ? QString::fromUtf8("Aucune sortie son ne répond. Vérifiez le son de l'ordinateur ; s'il vient de "
                                     "redémarrer et que le son ne revient pas, relancez le programme.")
                 : QString::fromUtf8("Aucune sortie son ne répond. Vérifiez le son de l'ordinateur, puis relancez "
                                     "l'écoute."));
        return;
    }
    if (player_ == nullptr && !playerProgram_.isEmpty() &&
        (!sincePlayerStarted_.isValid() || sincePlayerStarted_.elapsed() >= PlayerRetryMilliseconds))
        StartPlayer();
    if (player_ == nullptr || sinceOpenFailed_.elapsed() >= PlayerGraceMilliseconds)
        SetWaiting(true);
    reopenTimer_.start(ReopenIntervalMilliseconds);
}

void QtSoundOutput::Reopen()
{
    if (!Playing())
        return;
    if (player_ == nullptr) {
        StartRun(runFirst_);
        return;
    }
    // A player is starting: it either plays or ends; the program's own sink waits meanwhile, so
    // that the sound never plays twice.
    if (sinceOpenFailed_.elapsed() >= ReopenWindowMilliseconds) {
        OpenFailed();
        return;
    }
    if (sinceOpenFailed_.elapsed() >= PlayerGraceMilliseconds)
        SetWaiting(true);
    reopenTimer_.start(ReopenIntervalMilliseconds);
}

void QtSoundOutput::StartPlayer()
{
    // The whole sound from its start: a sink fails to open at the first run but for a server
    // lost exactly between two runs.
    player_ = new PlayerProcess(playerProgram_, *sequence_, Looping(), this);
    sincePlayerStarted_.start();
    connect(player_, &PlayerProcess::Heard, this, [this] {
        reopenTimer_.stop();
        sinceOpenFailed_.invalidate();
        SetWaiting(false);
        FirstBytes();
    });
    connect(player_, &PlayerProcess::NoOutput, this, [this] {
        player_->deleteLater();
        player_ = nullptr;
        SetWaiting(true);
    });
    connect(player_, &PlayerProcess::Failed, this, &QtSoundOutput::Fail);
    connect(player_, &PlayerProcess::Ended, this, &QtSoundOutput::Finish);
}

void QtSoundOutput::SetWaiting(bool waiting)
{
    if (waiting == waiting_)
        return;
    waiting_ = waiting;
    emit Waiting(waiting);
}

void QtSoundOutput::FirstBytes()
{
    if (firstBytesDelay_ >= 0.0)
        return;
    firstBytesDelay_ = static_cast<double>(sinceStart_.nsecsElapsed()) / 1e6;
    emit FirstBytesTaken();
}

void QtSoundOutput::SetLooping(bool looping)
{
    SoundOutput::SetLooping(looping);
    if (player_ != nullptr)
        player_->SetLooping(looping);
}

void QtSoundOutput::SinkStateChanged(QAudio::State state)
{
    if (sink_ == nullptr)
        return;
    if (state == QAudio::StoppedState && sink_->error() != QAudio::NoError) {
        // Stopped before it took a byte: the server was not there to open the sink.
        if (!runRead_)
            OpenFailed();
        else
            Fail(QString::fromUtf8("La sortie son a interrompu la lecture."));
        return;
    }
    // Idle also follows an underrun in the middle of a run; only the end of the reader counts.
    if (state != QAudio::IdleState || !reader_->atEnd() || drainTimer_.isActive())
        return;
    const qint64 bytesPerSecond = 2 * static_cast<qint64>((*sequence_)[runFirst_].rate);
    // Every pass of a loop that has just been untied counts, not only the last one.
    const qint64 servedMicroseconds = reader_->Served() * 1000000 / bytesPerSecond;
    const qint64 left = std::max<qint64>(0, servedMicroseconds - sink_->processedUSecs());
    drainTimer_.start(static_cast<int>(left / 1000) + DrainMarginMilliseconds);
}

void QtSoundOutput::RunEnded()
{
    if (!Playing())
        return;
    const std::size_t next = runLast_;
    Release();
    if (next < sequence_->size())
        StartRun(next);
    else if (Looping())
        StartRun(0);
    else
        Finish();
}

void QtSoundOutput::Finish()
{
    Release();
    waiting_ = false;
    sequence_.reset();
    emit PlayingChanged(false);
}

void QtSoundOutput::Fail(const QString& text)
{
    Release();
    waiting_ = false;
    sequence_.reset();
    emit Failed(text);
    emit PlayingChanged(false);
}

void QtSoundOutput::Release()
{
    reopenTimer_.stop();
    if (player_ != nullptr) {
        player_->disconnect(this);
        // Killed now, deleted later: this may run inside the player's own signal.
        player_->Kill();
        player_->deleteLater();
        player_ = nullptr;
    }
    ReleaseSink();
}

void QtSoundOutput::ReleaseSink()
{
    drainTimer_.stop();
    if (sink_ != nullptr) {
        sink_->disconnect(this);
        // reset() drops what the device still holds: "Arrêter" silences at once.
        sink_->reset();
        sink_->stop();
        // Later: this may run inside the sink's own signal.
        sink_->deleteLater();
        sink_ = nullptr;
    }
    if (reader_ != nullptr) {
        reader_->deleteLater();
        reader_ = nullptr;
    }
}

} // namespace distorsia::app
