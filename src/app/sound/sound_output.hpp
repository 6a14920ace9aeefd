#pragma once
// The sound layer's own interface in front of the sound device: the windows and the tests
// hand it finished 16-bit mono clips and never see Qt Multimedia. QtSoundOutput plays through
// the device; the tests record instead.
#include "wave/sound_clip.hpp"

#include <QObject>
#include <QString>

#include <memory>

namespace distorsia::app {

class SoundOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when the computer has no sound output at all.
    virtual bool Available() const = 0;
    // The rates the device takes, as it reports them.
    virtual RateRange Rates() const = 0;
    // Stops what plays, then plays the clips one after the other, from the first again while
    // looping. The clips are shared, not copied, and never change while they play.
    virtual void Start(std::shared_ptr<const SoundSequence> sequence) = 0;
    // Silent at once; nothing happens when nothing plays.
    virtual void Stop() = 0;
    virtual bool Playing() const = 0;

    // Looping is read at the end of each pass, so that it may change while a sound plays.
    virtual void SetLooping(bool looping) { looping_ = looping; }
    bool Looping() const { return looping_; }

signals:
    void PlayingChanged(bool playing);
    // The device stopped the sound on its own; the text says so in French.
    void Failed(const QString& text);
    // The device could not be opened and is being tried again (true), or has opened at last
    // (false); the sound still counts as playing meanwhile.
    void Waiting(bool waiting);

private:
    bool looping_ = false;
};

} // namespace distorsia::app
