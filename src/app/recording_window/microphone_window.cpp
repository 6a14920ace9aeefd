/*
 * Drives the live microphone window. Each batch of samples from the microphone sets fresh_ and
 * runs an update at once, unless the single-shot refresh timer is already counting down. The
 * update restarts that timer, so the picture is redrawn at most once per refresh period. An update
 * takes the last samples, computes the spectrum and the harmonic report, feeds the rolling
 * spectrogram and labels the fundamental. Listen must run first to start the microphone; Record
 * copies the last seconds heard into the recording window, and closing the window stops both the
 * timer and the microphone.
 */
#include "recording_window/microphone_window.hpp"

#include "charts/sound_plots.hpp"
#include "dialogs/user_dialogs.hpp"
#include "recording/selection_analysis.hpp"
#include "recording_window/recording_window.hpp"
#include "sound/microphone.hpp"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace distorsia::app {
namespace {

// Samples per spectrum, and the number fed to the rolling spectrogram each update; an update that
// finds fewer in the microphone's history draws nothing, so nothing shows until that many have
// arrived.
constexpr std::size_t SpectrumPoints = 2048;
// A longer stretch for the harmonic analysis than for the spectrum, taken from the same history in
// the same update.
constexpr std::size_t PitchPoints = 4096;
constexpr int RefreshMilliseconds = 33; // at most about 30 updates a second
// The spectrogram's last 10 s, a column an update, up to where voices and instruments still
// have harmonics that show.
constexpr std::size_t SpectrogramColumns = 10 * 1000 / RefreshMilliseconds;
// Top frequency in Hz of the rolling spectrogram; with SpectrogramColumns = 10 * 1000 / 33 = 303
// by integer division, it holds 303 columns of 33 ms, just under 10 s.
constexpr double SpectrogramHighest = 8000;

} // namespace

// The plots, labels and buttons have no parent until the layouts below hand them to the window;
// microphone_ and refresh_ are children of this from the start, and rolling_ is sized from the
// same constants Update uses.
MicrophoneWindow::MicrophoneWindow(RecordingWindow& recording, QWidget* parent)
    : QWidget(parent, Qt::Window), recording_(recording), microphone_(new Microphone(this)),
      spectrum_(new SoundSpectrumPlot), spectrogram_(new SpectrogramPlot),
      rolling_(SpectrogramColumns, SpectrumPoints, SpectrogramHighest), fundamentalLabel_(new QLabel), pauseButton_(new QPushButton(QStringLiteral("&Pause"))),
      recordButton_(new QPushButton(QStringLiteral("&Enregistrer 10 s"))), statusLabel_(new QLabel), refresh_(new QTimer(this))
{
    setObjectName(QStringLiteral("MicrophoneWindow"));
    setWindowTitle(QStringLiteral("Micro"));
    resize(960, 680);
    spectrum_->setObjectName(QStringLiteral("MicrophoneSpectrum"));
    spectrum_->setAccessibleName(QStringLiteral("Spectre du micro"));
    spectrogram_->setObjectName(QStringLiteral("MicrophoneSpectrogram"));
    spectrogram_->setAccessibleName(QStringLiteral("Spectrogramme du micro"));
    fundamentalLabel_->setObjectName(QStringLiteral("MicrophoneFundamental"));
    fundamentalLabel_->setWordWrap(true);
    pauseButton_->setObjectName(QStringLiteral("MicrophonePauseButton"));
    recordButton_->setObjectName(QStringLiteral("MicrophoneRecordButton"));
    recordButton_->setToolTip(QStringLiteral("met les 10 dernières secondes entendues dans « Son réel »"));
    statusLabel_->setObjectName(QStringLiteral("MicrophoneStatus"));
    statusLabel_->setAccessibleName(QStringLiteral("Ligne d'état du micro"));
    statusLabel_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pauseButton_);
    buttons->addWidget(recordButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(spectrum_, 1);
    layout->addWidget(spectrogram_, 1);
    layout->addWidget(fundamentalLabel_);
    layout->addLayout(buttons);
    layout->addWidget(statusLabel_);

    // An update as soon as samples arrive, then none for a refresh period: the picture follows
    // the sound without waiting for a clock of its own, at most 30 times a second.
    refresh_->setInterval(RefreshMilliseconds);
    // Single-shot because Update restarts it only when it has drawn something new, so the timer
    // lapses once samples stop coming.
    refresh_->setSingleShot(true);
    connect(refresh_, &QTimer::timeout, this, [this] { RunHandler([this] { Update(); }); });
    // Samples that come while the timer runs only set fresh_; the timeout then picks them up, so a
    // burst of arrivals costs one update per period.
    connect(microphone_, &Microphone::SamplesArrived, this, [this] {
        fresh_ = true;
        if (!refresh_->isActive())
            RunHandler([this] { Update(); });
    });
    // When the device is lost, the pending refresh is cancelled and the reason replaces the status
    // line; paused_ and fresh_ are left as they are.
    connect(microphone_, &Microphone::Lost, this, [this](const QString& why) {
        refresh_->stop();
        statusLabel_->setText(why);
    });
    // Pausing only stops Update from drawing; the microphone keeps listening, so Record still gets
    // the seconds heard during the pause, though the spectrogram is not fed meanwhile.
    connect(pauseButton_, &QPushButton::clicked, this, [this] {
        paused_ = !paused_;
        pauseButton_->setText(paused_ ? QStringLiteral("&Reprendre") : QStringLiteral("&Pause"));
        statusLabel_->setText(paused_ ? QStringLiteral("Spectre figé : « Reprendre » le fait suivre le son à nouveau.")
                                      : QStringLiteral("Le spectre suit le son du micro."));
    });
    connect(recordButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { Record(); }); });
}

MicrophoneWindow::~MicrophoneWindow() = default;

// The window is shown and raised before the microphone starts, so a refusal is seen in it; on
// failure the status line says the microphone is not open, the error goes to ReportFailure, and
// the timer is not started.
void MicrophoneWindow::Listen()
{
    show();
    raise();
    activateWindow();
    try {
        microphone_->Start();
    } catch (...) {
        statusLabel_->setText(QStringLiteral("Le micro n'est pas ouvert."));
        ReportFailure(std::current_exception());
        return;
    }
    // A new listening always starts unpaused, whatever the state left by a previous one.
    paused_ = false;
    pauseButton_->setText(QStringLiteral("&Pause"));
    statusLabel_->setText(QStringLiteral("Le spectre suit le son du micro (%1 Hz).").arg(microphone_->Rate()));
    // Starts a refresh period: an arrival during it only sets fresh_, so the first drawing comes
    // at its timeout.
    refresh_->start();
}

// Runs either at once on an arrival or at a timeout; a timeout with nothing new returns here,
// which lets the timer lapse until the next arrival.
void MicrophoneWindow::Update()
{
    if (paused_ || !fresh_ || !microphone_->Running())
        return;
    // Clearing fresh_ and restarting the timer before the length check below keeps the rate limit
    // even while the history is still too short to draw.
    fresh_ = false;
    refresh_->start();
    const std::vector<float> last = microphone_->Last(SpectrumPoints);
    // Until SpectrumPoints samples are held, nothing is drawn and updates_ does not move.
    if (last.size() < SpectrumPoints)
        return;
    const int rate = microphone_->Rate();
    const SoundSpectrum spectrum = SelectionSpectrum(last, 0, last.size(), rate);
    const std::vector<float> pitch = microphone_->Last(PitchPoints);
    const HarmonicReport report = AnalyseHarmonics(pitch, 0, pitch.size(), rate);
    // Upper bound of the shown spectrum: with a fundamental at 200 Hz, 10.5 × 200 = 2100 Hz, the
    // tenth harmonic and half a step beyond; without one, 5000 Hz; either is capped at half the
    // sample rate.
    spectrum_->SetSpectrum(spectrum.binWidth, spectrum.amplitudes, {}, true, 1.0,
                           report.fundamental.frequency ? std::min(rate / 2.0, 10.5 * *report.fundamental.frequency)
                                                        : std::min(rate / 2.0, 5000.0));
    spectrum_->SetMarks(report.harmonics);
    // Added on every update, including those that skip the redraw below, so no column is lost; the
    // redraw passes -(303 × 33) / 1000 = -9.999 s as its time.
    rolling_.Add(last, rate);
    // Drawn every other update: it scrolls smoothly at 15 a second, and redrawing its 100,000
    // cells costs more than the rest of an update.
    if (updates_ % 2 == 0)
        spectrogram_->SetSpectrogram(rolling_.Shown(), -static_cast<double>(SpectrogramColumns * RefreshMilliseconds) / 1000,
                                     0, false);
    // The harmonic list is appended only when a fundamental was found; otherwise the label holds
    // the report's text alone.
    QString text = QString::fromStdString(report.fundamental.text);
    if (report.fundamental.frequency)
        text += QLatin1Char(' ') + QString::fromStdString(HarmonicReportText(report)) + QLatin1Char('.');
    fundamentalLabel_->setText(text);
    // Counts only updates that reached the drawing; its parity decides the spectrogram redraw
    // above.
    ++updates_;
}

// Takes up to MicrophoneSeconds of the history as a mono recording; a shorter history is kept with
// a note, e.g. at 48000 Hz after 3.5 s heard, 168000 samples and a note of 168000 / 48000 = 3 s by
// integer division.
void MicrophoneWindow::Record()
{
    if (!microphone_->Running())
        throw DistorsiaError("Le micro n'est pas ouvert : « Son → Écouter le micro » l'ouvre");
    RecordedSound sound;
    sound.rate = microphone_->Rate();
    sound.channels = 1;
    sound.samples = microphone_->Last(static_cast<std::size_t>(sound.rate) * MicrophoneSeconds);
    sound.format = "micro";
    if (sound.samples.size() < static_cast<std::size_t>(sound.rate) * MicrophoneSeconds)
        sound.note = "Le micro n'écoute que depuis " + std::to_string(sound.samples.size() / static_cast<std::size_t>(sound.rate)) +
                     " s : c'est tout ce qui est enregistré.";
    // An empty history fails here, after the note, rather than reaching the recording window.
    if (sound.samples.empty())
        throw DistorsiaError("Le micro n'a encore rien entendu");
    // The recording window is shown and raised before ShowRecorded, so the sound appears in a
    // visible window.
    recording_.show();
    recording_.raise();
    recording_.ShowRecorded(std::move(sound), QStringLiteral("micro"));
    statusLabel_->setText(QStringLiteral("Les dernières secondes sont dans « Son réel »."));
}

QString MicrophoneWindow::FundamentalText() const
{
    return fundamentalLabel_->text();
}

// The timer is stopped before the microphone, so no refresh fires once it has stopped; closing
// does not destroy the window, and Listen can start it again.
void MicrophoneWindow::closeEvent(QCloseEvent* event)
{
    refresh_->stop();
    microphone_->Stop();
    QWidget::closeEvent(event);
}

} // namespace distorsia::app
