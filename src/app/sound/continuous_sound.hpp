#pragma once
// "Écouter en continu": the output played in a loop through a mixer of the program's own
// (loop_mixer.hpp), which cross-fades to each new output. The device is a QAudioSink at one
// fixed rate living on a thread of its own, so that a recalculation that holds the window's
// thread for a while never leaves the device without samples: the sound has no gap, whatever
// rate each new output has.
#include "sound/loop_mixer.hpp"

#include <QObject>
#include <QString>

#include <memory>
#include <mutex>

class QThread;

namespace distorsia::app {

class ContinuousDevice;

// The device's rate, and how long a change fades.
inline constexpr std::int32_t ContinuousRate = 48000;
inline constexpr int CrossFadeMilliseconds = 30;

class ContinuousSound : public QObject {
    Q_OBJECT
public:
    explicit ContinuousSound(QObject* parent = nullptr);
    ~ContinuousSound() override;

    // Plays `sound` in a loop, or fades to it from the sound playing.
    void Play(std::shared_ptr<const LoopSound> sound);
    // Silent at once; nothing happens when nothing plays.
    void Stop();
    bool Playing() const { return device_ != nullptr; }

signals:
    // The device stopped the sound on its own; the text says so in French.
    void Failed(const QString& text);

private:
    std::shared_ptr<LoopMixer> mixer_;
    std::shared_ptr<std::mutex> lock_; // the mixer is read by the device's thread
    QThread* thread_ = nullptr;
    ContinuousDevice* device_ = nullptr; // lives on thread_
};

} // namespace distorsia::app
