#pragma once
// The sound layer on the computer's default sound output, through Qt Multimedia. Each run of
// clips of one rate is one pull-mode QAudioSink reading from memory: the GUI thread never waits
// for the device, and a sound of one rate loops without a gap. Every run asks again for the
// default output and opens a sink of its own, so that a sound follows a change of device. A
// sink that cannot open (the sound server away while it restarts, or back after Qt gave it up)
// hands the sound to the sound player program, a process with a Qt Multimedia of its own; while
// neither answers, both are tried again for a few seconds before the sound fails.
#include "sound/sound_output.hpp"

#include <QAudio>
#include <QElapsedTimer>
#include <QTimer>

#include <cstddef>

class QAudioSink;

namespace distorsia::app {

class ClipRunReader;
class PlayerProcess;

class QtSoundOutput : public SoundOutput {
    Q_OBJECT
public:
    explicit QtSoundOutput(QObject* parent = nullptr);
    ~QtSoundOutput() override;

    bool Available() const override;
    RateRange Rates() const override;
    void Start(std::shared_ptr<const SoundSequence> sequence) override;
    void Stop() override;
    bool Playing() const override { return sequence_ != nullptr; }
    void SetLooping(bool looping) override;

    // Milliseconds from the last Start to the first bytes handed to the device; -1 before then.
    double FirstBytesDelay() const { return firstBytesDelay_; }
    // The sound player program; found beside the program at first, empty for none.
    void SetPlayerProgram(const QString& program) { playerProgram_ = program; }

signals:
    // The device, the program's own or the player's, has taken the first bytes since Start.
    void FirstBytesTaken();

private:
    // False when the device refuses the run's format; the sound has then ended with Failed.
    bool StartRun(std::size_t first);
    // The run's sink could not open: tried again shortly, until the time to wait is over.
    void OpenFailed();
    void Reopen();
    void StartPlayer();
    void SetWaiting(bool waiting);
    void FirstBytes();
    void SinkStateChanged(QAudio::State state);
    void RunEnded();
    void Release();
    void ReleaseSink();
    void Finish();
    void Fail(const QString& text);

    std::shared_ptr<const SoundSequence> sequence_;
    std::size_t runFirst_ = 0;
    std::size_t runLast_ = 0;
    QAudioSink* sink_ = nullptr;
    ClipRunReader* reader_ = nullptr;
    // Waits, after the last bytes were handed over, for the device to have played them.
    QTimer drainTimer_;
    // Tries a sink that could not open again; runs since the first try failed.
    QTimer reopenTimer_;
    QElapsedTimer sinceOpenFailed_;
    // The player playing the sound, or trying to; a new one starts at most so often.
    PlayerProcess* player_ = nullptr;
    QElapsedTimer sincePlayerStarted_;
    QString playerProgram_;
    bool waiting_ = false;
    bool runRead_ = false; // the run's sink has taken bytes: it had opened
    QElapsedTimer sinceStart_;
    double firstBytesDelay_ = -1.0;
};

} // namespace distorsia::app
