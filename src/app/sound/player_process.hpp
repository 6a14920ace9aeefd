#pragma once
// A sound played by the sound player program, a child process with a Qt Multimedia of its own.
// Qt 6.4's PulseAudio backend connects again to a lost sound server only once, 3 s after losing
// it, and then never for the life of the process, with no public way to start it again; a new
// process connects afresh. So once the program's own sink cannot open, the sound goes to a
// player started for it, which says whether its device answered, and stops at once when told.
#include "wave/sound_clip.hpp"

#include <QObject>
#include <QProcess>
#include <QString>

#include <memory>

namespace distorsia::app {

// The player program beside the program (the build tree) or where the install puts it, found
// from `programDirectory`; empty when there is none.
QString FindSoundPlayer(const QString& programDirectory);

class PlayerProcess : public QObject {
    Q_OBJECT
public:
    // Starts `program` on the whole of `sequence`, from its first clip.
    PlayerProcess(const QString& program, const SoundSequence& sequence, bool looping, QObject* parent = nullptr);
    // Kills the player: silent at once.
    ~PlayerProcess() override;

    // Read at the end of each pass, as the program's own output does.
    void SetLooping(bool looping);
    // Silent at once; no signal follows.
    void Kill();

signals:
    // The player's device has taken the first bytes: the sound is heard.
    void Heard();
    // The player's device did not answer, or the player could not start; it has ended.
    void NoOutput();
    // The sound stopped for a reason said in French, after it was heard or before.
    void Failed(const QString& text);
    // The sound played to its end.
    void Ended();

private:
    void ReadLines();
    void Exited(int code, QProcess::ExitStatus status);

    QProcess process_;
    bool heard_ = false;
    bool over_ = false; // a last signal has been sent; nothing follows
    QString failure_;   // the player's own text, when it said one
};

} // namespace distorsia::app
