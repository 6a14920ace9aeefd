/*
 * Chooses and drives the program's sound output. It uses an output given by UseOutput when there
 * is one, otherwise a QtSoundOutput made on first need, and keeps a separate ContinuousSound for
 * "Écouter en continu". Every new request or Stop raises requests_, which drops a note still being
 * built in the background, and a one-off sound first ends continuous listening. Each start or stop
 * emits Announced with the status text and the source of the latest request. Playing and
 * PlayingChanged cover both paths together. SoundListening hands out the single instance, kept
 * under the application object.
 */
#include "sound/listening.hpp"

#include "sound/continuous_sound.hpp"
#include "sound/qt_sound_output.hpp"
#include "dialogs/user_dialogs.hpp"
#include "bench/bench_sounds.hpp"
#include "core/errors.hpp"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QtConcurrentRun>

#include <exception>
#include <memory>
#include <utility>

namespace distorsia::app {
namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// A note built away from the GUI thread: its clip, or why it could not be built.
struct BuiltNote {
    SoundClip clip;
    std::exception_ptr failure;
};

} // namespace

Listening::Listening(QObject* parent) : QObject(parent) {}

SoundOutput& Listening::Output()
{
    // An installed output takes precedence over the device; the device is made only when first
    // needed and starts with the current looping state.
    if (installed_ != nullptr)
        return *installed_;
    if (device_ == nullptr) {
        device_ = new QtSoundOutput(this);
        device_->SetLooping(looping_);
        Connect(*device_);
    }
    return *device_;
}

void Listening::Connect(SoundOutput& output)
{
    connect(&output, &SoundOutput::PlayingChanged, this, &Listening::PlayingChanged);
    // Failures are announced under source_, the source of the latest request.
    connect(&output, &SoundOutput::Failed, this, [this](const QString& text) { emit Announced(text, source_); });
    connect(&output, &SoundOutput::Waiting, this, [this](bool waiting) {
        // Once the output opens at last, the line says again what plays.
        emit Announced(waiting ? QString::fromUtf8("La sortie son ne répond pas : nouvel essai pendant quelques "
                                                   "secondes (le serveur son redémarre peut-être)…")
                               : lastAnnouncement_,
                       source_);
    });
}

// The same output again does nothing. Otherwise the current sound is stopped and the old output
// disconnected, so its signals no longer reach this object. Null returns to the device.
void Listening::UseOutput(SoundOutput* output)
{
    if (output == installed_)
        return;
    Stop();
    if (installed_ != nullptr)
        installed_->disconnect(this);
    installed_ = output;
    if (installed_ != nullptr) {
        installed_->SetLooping(looping_);
        Connect(*installed_);
    }
}

void Listening::RequireOutput()
{
    if (!Output().Available())
        throw DistorsiaError("Aucune sortie son n'est disponible sur cet ordinateur.");
}

void Listening::PlayInput(SignalBench& bench)
{
    RequireOutput();
    SoundClip input = InputSound(bench, Output().Rates());
    // The level text is taken from input before the clip is moved into PlayClip.
    const QString level = Text(ListeningLevelText(input.gain));
    PlayClip(std::move(input), "Écoute de l'entrée : ", SoundSource::Bench, level);
}

void Listening::PlayOutput(SignalBench& bench)
{
    RequireOutput();
    PlayClip(OutputSound(bench, Output().Rates()), "Écoute de la sortie : ", SoundSource::Bench);
}

void Listening::PlayInputThenOutput(SignalBench& bench)
{
    RequireOutput();
    SoundSequence sequence = ComparisonSound(bench, Output().Rates());
    // front() and back() are the input and output clips; both are read before the sequence is
    // moved into Play.
    const QString what = QString::fromUtf8("Écoute de l'entrée (%1), %2 ms de silence, puis de la sortie (%3)")
                             .arg(Text(ClipDescription(sequence.front())))
                             .arg(ComparisonGapMilliseconds)
                             .arg(Text(ClipDescription(sequence.back()))) +
                         QStringLiteral(" ; ") + Text(ListeningLevelText(sequence.front().gain)) +
                         QString::fromUtf8(", le même pour les deux");
    Play(std::move(sequence), what, SoundSource::Bench);
}

void Listening::PlayNote(const HarmonicValues& values, NoteKind kind)
{
    RequireOutput();
    CheckPlayableRate(NoteSampleRate, Output().Rates());
    // A full table takes a good part of a second to build: the window stays free meanwhile, and
    // the note plays once built unless another sound or "Arrêter" has come first.
    const int request = ++requests_;
    auto* watcher = new QFutureWatcher<BuiltNote>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, request, kind] {
        // deleteLater frees the watcher whether or not the result is used.
        watcher->deleteLater();
        BuiltNote built = watcher->result();
        if (request != requests_)
            return;
        RunHandler([&] {
            if (built.failure)
                std::rethrow_exception(built.failure);
            PlayClip(std::move(built.clip),
                     kind == NoteKind::Plain ? "Écoute de la note : " : "Écoute de la note modulée : ", SoundSource::Note);
        });
    });
    // values and kind are copied into the task. A failure on the worker is caught and carried as
    // an exception_ptr, then rethrown on the window's thread inside RunHandler.
    watcher->setFuture(QtConcurrent::run([values, kind] {
        BuiltNote built;
        try {
            built.clip = ClipOfStream(NoteStream(values, kind));
        } catch (...) {
            built.failure = std::current_exception();
        }
        return built;
    }));
}

void Listening::PlayRecording(SoundSequence sequence, const QString& what)
{
    RequireOutput();
    const RateRange rates = Output().Rates();
    // Every clip is checked before anything plays, so one unplayable rate refuses the whole
    // recording.
    for (const SoundClip& clip : sequence)
        CheckPlayableRate(clip.rate, rates);
    Play(std::move(sequence), what, SoundSource::Recording);
}

void Listening::PlayClip(SoundClip clip, const char* what, SoundSource source, const QString& level)
{
    QString text = QString::fromUtf8(what) + Text(ClipDescription(clip));
    if (!level.isEmpty())
        text += QStringLiteral(" ; ") + level;
    SoundSequence sequence;
    sequence.push_back(std::move(clip));
    Play(std::move(sequence), text, source);
}

void Listening::Play(SoundSequence sequence, const QString& what, SoundSource source)
{
    ++requests_; // a note still being built no longer plays
    // Continuous listening stops before the new sound starts, so the two never play at once.
    StopContinuous();
    source_ = source;
    // With looping on, the text ends ", en boucle." instead of a plain full stop.
    lastAnnouncement_ = what + (looping_ ? QString::fromUtf8(", en boucle.") : QStringLiteral("."));
    emit Announced(lastAnnouncement_, source);
    Output().Start(std::make_shared<const SoundSequence>(std::move(sequence)));
}

void Listening::Stop()
{
    ++requests_;
    const bool continuous = Continuous();
    StopContinuous();
    // Only a sound already asked for has an output to stop; no device is opened to stop nothing.
    SoundOutput* output = installed_ != nullptr ? installed_ : device_;
    // Announced only when something actually stopped: with no sound and no continuous listening,
    // Stop returns silently.
    if (output != nullptr && output->Playing())
        output->Stop();
    else if (!continuous)
        return;
    emit Announced(QString::fromUtf8("Écoute arrêtée."), source_);
}

void Listening::PlayContinuously(const SignalBench& bench)
{
    // The continuous sound always goes to the device: it has a mixer of its own.
    if (QMediaDevices::defaultAudioOutput().isNull())
        throw DistorsiaError("Aucune sortie son n'est disponible sur cet ordinateur.");
    // Computed before anything stops, so a clip that cannot be computed leaves the current sound
    // playing.
    const SoundClip clip = ComputedOutputSound(bench, {1, ContinuousHighestRate});
    ++requests_;
    SoundOutput* output = installed_ != nullptr ? installed_ : device_;
    if (output != nullptr && output->Playing())
        output->Stop();
    if (continuous_ == nullptr) {
        continuous_ = new ContinuousSound(this);
        connect(continuous_, &ContinuousSound::Failed, this, [this](const QString& text) {
            StopContinuous();
            emit Announced(text, SoundSource::Bench);
        });
    }
    // Read before Play, which makes Playing() true; PlayingChanged and ContinuousChanged go out
    // only when listening starts, not at each fade.
    const bool starts = !continuous_->Playing();
    continuous_->Play(LoopSoundOfClip(clip));
    source_ = SoundSource::Bench;
    lastAnnouncement_ = QString::fromUtf8("Écoute en continu de la sortie : ") + Text(ClipDescription(clip)) +
                        QString::fromUtf8(" ; elle suit chaque calcul, en fondu, jusqu'à « Arrêter ».");
    emit Announced(lastAnnouncement_, SoundSource::Bench);
    if (starts) {
        emit PlayingChanged(true);
        emit ContinuousChanged(true);
    }
}

void Listening::FollowContinuously(const SignalBench& bench)
{
    // Does nothing unless continuous listening is on, so each calculation can call it
    // unconditionally.
    if (!Continuous())
        return;
    try {
        continuous_->Play(LoopSoundOfClip(ComputedOutputSound(bench, {1, ContinuousHighestRate})));
    } catch (const std::exception& error) {
        // A rate it cannot take: silence rather than the old sound passed off as the new one.
        StopContinuous();
        emit Announced(QString::fromUtf8(error.what()), SoundSource::Bench);
    }
}

bool Listening::Continuous() const
{
    return continuous_ != nullptr && continuous_->Playing();
}

void Listening::StopContinuous()
{
    if (!Continuous())
        return;
    continuous_->Stop();
    emit ContinuousChanged(false);
    // PlayingChanged(false) only when the other output is silent too, so that Playing() and the
    // signal agree.
    const SoundOutput* output = installed_ != nullptr ? installed_ : device_;
    if (output == nullptr || !output->Playing())
        emit PlayingChanged(false);
}

void Listening::SetLooping(bool looping)
{
    // An unchanged value emits nothing. The device is not created just for this, since Output()
    // gives it looping_ when it is made.
    if (looping == looping_)
        return;
    looping_ = looping;
    if (device_ != nullptr)
        device_->SetLooping(looping);
    if (installed_ != nullptr)
        installed_->SetLooping(looping);
    emit LoopingChanged(looping);
}

bool Listening::Playing()
{
    const SoundOutput* output = installed_ != nullptr ? installed_ : device_;
    return Continuous() || (output != nullptr && output->Playing());
}

Listening& SoundListening()
{
    // A child of the application object: it and its device go before Qt Multimedia does, and a
    // new application object gets a new listening.
    static QPointer<Listening> listening;
    if (listening.isNull())
        listening = new Listening(QCoreApplication::instance());
    return *listening;
}

} // namespace distorsia::app
