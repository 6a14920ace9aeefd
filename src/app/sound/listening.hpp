#pragma once
// What the windows ask to hear: the input, the output exactly as "Créer le Wave" would write it,
// both side by side, and the note of the harmonic table. One listening for the whole program,
// so that starting a sound from any window stops the one playing. It builds each sound once,
// says what is about to play, and hands it to the sound output.
#include "sound/sound_output.hpp"
#include "bench/signal_bench.hpp"
#include "harmonics/note_synthesis.hpp"

#include <QObject>
#include <QString>

namespace distorsia::app {

class ContinuousSound;

// The fastest output rate the continuous sound takes: its interpolation costs grow with it.
inline constexpr std::int32_t ContinuousHighestRate = 192000;

// What a sound was made from, so that what is said of it reaches the window that asked for it:
// the bench of the main window, the note of the harmonic window, or the real sound of "Son réel".
enum class SoundSource { Bench, Note, Recording };

class Listening : public QObject {
    Q_OBJECT
public:
    explicit Listening(QObject* parent = nullptr);

    // The device's output unless another is in use (the tests record instead).
    SoundOutput& Output();
    // Stops the sound, then plays through `output` from now on; nullptr returns to the device.
    void UseOutput(SoundOutput* output);

    // Refused with a French error, before anything is read or changed, when the computer has no
    // sound output: "Aucune sortie son n'est disponible sur cet ordinateur."
    void RequireOutput();

    // Each reads what it plays as the export would (the fields of the bench, or the values of
    // the table as read; the input and the comparison at a listening level that clips nothing,
    // which the announcement says), refuses a rate the output cannot take, announces the sound, then plays
    // it instead of the one playing. A refusal leaves the playing sound as it was. The note is
    // built on another thread and plays when ready; its failures then go to the error box.
    void PlayInput(SignalBench& bench);
    void PlayOutput(SignalBench& bench);
    void PlayInputThenOutput(SignalBench& bench);
    void PlayNote(const HarmonicValues& values, NoteKind kind);
    // Clips of a real sound, built by its window, announced as `what`.
    void PlayRecording(SoundSequence sequence, const QString& what);

    // "Écouter en continu": the output as the last request left it, in a loop, instead of the
    // sound playing; FollowContinuously then cross-fades to the new output after each request,
    // and does nothing while it is off. Refused, before anything changes, without a sound
    // output, before the first request, or at a rate above ContinuousHighestRate.
    void PlayContinuously(const SignalBench& bench);
    void FollowContinuously(const SignalBench& bench);
    bool Continuous() const;

    // Also drops a note still being built, and ends the continuous sound.
    void Stop();
    // Every window's loop control and the menu's follow it through LoopingChanged.
    void SetLooping(bool looping);
    bool Looping() const { return looping_; }
    bool Playing();

signals:
    // What is about to play (or what stopped it, or why it failed), for the status line of the
    // window whose sound it is.
    void Announced(const QString& text, SoundSource source);
    void PlayingChanged(bool playing);
    void LoopingChanged(bool looping);
    // "Écouter en continu" started or ended (by "Arrêter", another sound, or a failure).
    void ContinuousChanged(bool on);

private:
    // `what` names the sound in the announcement, before its description; `level`, when given,
    // follows it.
    void PlayClip(SoundClip clip, const char* what, SoundSource source, const QString& level = {});
    void Play(SoundSequence sequence, const QString& what, SoundSource source);
    void Connect(SoundOutput& output);
    // Ends the continuous sound, if it plays, and says so by its signals.
    void StopContinuous();

    SoundOutput* device_ = nullptr; // created on first use: a program that never plays never asks for a device
    SoundOutput* installed_ = nullptr;
    ContinuousSound* continuous_ = nullptr; // created on first use, as the device is
    bool looping_ = false;
    SoundSource source_ = SoundSource::Bench; // of the sound playing or last played
    int requests_ = 0; // counts the requests, so that a note built late knows whether it still plays
    QString lastAnnouncement_; // said again when an output that did not answer opens at last
};

// The program's one listening, living as long as the application object.
Listening& SoundListening();

} // namespace distorsia::app
