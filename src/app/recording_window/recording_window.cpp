/*
 * Drives the "Son réel" window. A sound file is read on a worker thread behind a cancellable
 * progress dialog, or a recording is handed in directly; Show then installs it, centres a default
 * selection and runs Process and ShowSpectrogram. Process passes the whole sound through the
 * current curve into processed_ and draws the outline before and after; SetSelection clamps the
 * selection, writes it back to the boxes and plots, and ShowSelection analyses that stretch.
 * Listening and export read processed_, so they do nothing until a pass has succeeded; curve
 * changes while the window is hidden wait for the next show.
 */
#include "recording_window/recording_window.hpp"

#include "charts/sound_plots.hpp"
#include "core/number_forms.hpp"
#include "dialogs/user_dialogs.hpp"
#include "recording/selection_view.hpp"
#include "recording/recording_sounds.hpp"
#include "settings/sound_folder.hpp"
#include "sound/listening.hpp"
#include "wave/numbered_sound_file.hpp"
#include "core/arithmetic.hpp"
#include "core/atomic_file.hpp"
#include "dialogs/save_file_dialog.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent>

#include <atomic>
#include <cmath>
#include <numbers>

namespace distorsia::app {
namespace {

// Outline columns across the whole sound, whatever its length.
constexpr int EnvelopeColumns = 1600;
// Selection length set for each new sound and for any selection too short to analyse; a sound
// shorter than this is selected whole.
constexpr double DefaultSelectionSeconds = 0.5;
// The exports of a processed sound in the sound folder: "son traité 1.wav", "son traité 2.wav"…
constexpr std::string_view ProcessedStem = "son traité ";

QString Text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Three decimals under 10 s, two from there on, trailing zeros dropped, so 2.5 reads as 2.5 s
// rather than 2.500 s.
QString SecondsText(double s)
{
    return Text(DisplayFixed(s, s < 10 ? 3 : 2, TrailingZeros::Dropped)) + QStringLiteral(" s");
}

// The buddy receives the focus when the label's & shortcut is pressed.
QLabel* Caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// What the worker thread returns: a sound, the exception that stopped the read, or a cancellation;
// the finished handler checks cancelled first, then failure, and only then uses the sound.
struct ReadResult {
    std::optional<RecordedSound> sound;
    std::exception_ptr failure;
    bool cancelled = false;
};

} // namespace

// State shared with the read in progress: the worker touches only cancel and permille, hence
// atomic; every other field is used on the GUI thread alone.
struct RecordingWindow::Reader {
    QFutureWatcher<ReadResult> watcher;
    std::atomic<bool> cancel{false};
    // Progress in thousandths, written by the read's callback and copied into the dialog by poll
    // every 100 ms.
    std::atomic<int> permille{0};
    QProgressDialog* progress = nullptr;
    QTimer poll;
    QString path;
    std::optional<std::pair<double, double>> selection; // to select once shown
    bool busy = false; // from Open until its result is shown
};

// curve_ is called on every pass to fetch the curve parameters as they are at that moment, so the
// window never keeps a copy of the curve between passes.
RecordingWindow::RecordingWindow(std::function<Parameters()> curve, QWidget* parent)
    : QWidget(parent, Qt::Window), curve_(std::move(curve)), processTimer_(new QTimer(this)), selectionTimer_(new QTimer(this)), reader_(std::make_unique<Reader>())
{
    setObjectName(QStringLiteral("RecordingWindow"));
    setWindowTitle(QStringLiteral("Son réel"));
    // Drops are handled by dragEnterEvent and dropEvent below.
    setAcceptDrops(true);
    resize(1100, 760);

    openButton_ = new QPushButton(QStringLiteral("&Ouvrir un son…"));
    openButton_->setObjectName(QStringLiteral("OpenSoundButton"));
    fileLabel_ = new QLabel(QStringLiteral("Aucun son ouvert : « Ouvrir un son… » ou déposez un fichier ici."));
    fileLabel_->setObjectName(QStringLiteral("SoundFileLabel"));
    fileLabel_->setWordWrap(true);
    fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    channelBox_ = new QComboBox;
    channelBox_->setObjectName(QStringLiteral("ChannelBox"));
    // Index order matters: Open maps 1 to the left channel, 2 to the right and anything else to
    // the mean.
    channelBox_->addItems({QStringLiteral("moyenne des deux"), QStringLiteral("gauche"), QStringLiteral("droit")});
    channelBox_->setAccessibleName(QStringLiteral("Canal"));
    gainBox_ = new QDoubleSpinBox;
    gainBox_->setObjectName(QStringLiteral("InputGainBox"));
    gainBox_->setRange(-40, 40);
    gainBox_->setSingleStep(0.5);
    gainBox_->setDecimals(1);
    gainBox_->setSuffix(QStringLiteral(" dB"));
    gainBox_->setAccessibleName(QStringLiteral("Gain d'entrée"));
    viewBox_ = new QComboBox;
    viewBox_->setObjectName(QStringLiteral("CurveViewBox"));
    // Index 0 shows before and after, 1 before only, 2 after only; Process, ShowSelection and
    // Listen all test the index against 1 and 2.
    viewBox_->addItems({QStringLiteral("avant et après"), QStringLiteral("avant"), QStringLiteral("après")});
    viewBox_->setAccessibleName(QStringLiteral("Courbe"));
    unitBox_ = new QComboBox;
    unitBox_->setObjectName(QStringLiteral("SpectrumUnitBox"));
    // ShowSelection tests index 0 to draw the spectrum in dBFS, anything else in volts.
    unitBox_->addItems({QStringLiteral("dBFS"), QStringLiteral("volts")});
    unitBox_->setAccessibleName(QStringLiteral("Spectre en"));
    startBox_ = new QDoubleSpinBox;
    startBox_->setObjectName(QStringLiteral("SelectionStartBox"));
    startBox_->setDecimals(3);
    startBox_->setSuffix(QStringLiteral(" s"));
    startBox_->setAccessibleName(QStringLiteral("Début de la sélection"));
    lengthBox_ = new QDoubleSpinBox;
    lengthBox_->setObjectName(QStringLiteral("SelectionLengthBox"));
    lengthBox_->setDecimals(3);
    lengthBox_->setSuffix(QStringLiteral(" s"));
    lengthBox_->setAccessibleName(QStringLiteral("Durée de la sélection"));

    envelope_ = new EnvelopePlot;
    envelope_->setObjectName(QStringLiteral("EnvelopePlot"));
    spectrum_ = new SoundSpectrumPlot;
    spectrum_->setObjectName(QStringLiteral("SelectionSpectrum"));
    spectrogram_ = new SpectrogramPlot;
    spectrogram_->setObjectName(QStringLiteral("Spectrogram"));
    windowLengthBox_ = new QComboBox;
    windowLengthBox_->setObjectName(QStringLiteral("SpectrogramWindowBox"));
    // Each item carries its point count as data, which ShowSpectrogram reads back.
    for (int n : {512, 1024, 2048, 4096, 8192})
        windowLengthBox_->addItem(QStringLiteral("%1 points").arg(n), n);
    // Index 2 is 2048 points by default.
    windowLengthBox_->setCurrentIndex(2);
    windowLengthBox_->setAccessibleName(QStringLiteral("Longueur de fenêtre du spectrogramme"));
    overlapBox_ = new QComboBox;
    overlapBox_->setObjectName(QStringLiteral("SpectrogramOverlapBox"));
    overlapBox_->addItem(QStringLiteral("50 %"), 0.5);
    overlapBox_->addItem(QStringLiteral("75 %"), 0.75);
    overlapBox_->addItem(QStringLiteral("87,5 %"), 0.875);
    // Index 1 is 75 % overlap by default.
    overlapBox_->setCurrentIndex(1);
    overlapBox_->setAccessibleName(QStringLiteral("Recouvrement"));
    logBox_ = new QCheckBox(QStringLiteral("Fréquences &logarithmiques"));
    logBox_->setObjectName(QStringLiteral("LogFrequencyBox"));

    analysisLabel_ = new QLabel;
    analysisLabel_->setObjectName(QStringLiteral("SoundAnalysisLabel"));
    analysisLabel_->setWordWrap(true);
    analysisLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    listenSelectionButton_ = new QPushButton(QStringLiteral("&Écouter la sélection"));
    listenSelectionButton_->setObjectName(QStringLiteral("ListenSelectionButton"));
    listenWholeButton_ = new QPushButton(QStringLiteral("Écouter &tout"));
    listenWholeButton_->setObjectName(QStringLiteral("ListenWholeButton"));
    loopBox_ = new QCheckBox(QStringLiteral("En &boucle"));
    loopBox_->setObjectName(QStringLiteral("RecordingLoopBox"));
    loopBox_->setToolTip(QStringLiteral("répète le son jusqu'à « Arrêter » ; avec la courbe « avant et après », "
                                        "l'avant et l'après alternent (écoute A/B)"));
    // Loop and stop mirror the program-wide listening, which other windows share; the connections
    // below keep them in step both ways.
    loopBox_->setChecked(SoundListening().Looping());
    stopButton_ = new QPushButton(QStringLiteral("Arrê&ter"));
    stopButton_->setObjectName(QStringLiteral("RecordingStopButton"));
    stopButton_->setEnabled(SoundListening().Playing());
    exportButton_ = new QPushButton(QStringLiteral("E&xporter le son traité…"));
    exportButton_->setObjectName(QStringLiteral("ExportProcessedButton"));
    statusLabel_ = new QLabel;
    statusLabel_->setObjectName(QStringLiteral("RecordingStatus"));
    statusLabel_->setAccessibleName(QStringLiteral("Ligne d'état du son réel"));
    statusLabel_->setWordWrap(true);

    auto* top = new QHBoxLayout;
    top->addWidget(openButton_);
    top->addWidget(fileLabel_, 1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(Caption(QStringLiteral("&Canal"), channelBox_));
    controls->addWidget(channelBox_);
    controls->addWidget(Caption(QStringLiteral("&Gain d'entrée"), gainBox_));
    controls->addWidget(gainBox_);
    controls->addWidget(Caption(QStringLiteral("Co&urbe"), viewBox_));
    controls->addWidget(viewBox_);
    controls->addWidget(Caption(QStringLiteral("Spectre &en"), unitBox_));
    controls->addWidget(unitBox_);
    controls->addWidget(Caption(QStringLiteral("&Début"), startBox_));
    controls->addWidget(startBox_);
    controls->addWidget(Caption(QStringLiteral("Du&rée"), lengthBox_));
    controls->addWidget(lengthBox_);
    controls->addStretch(1);
    auto* spectrogramControls = new QHBoxLayout;
    spectrogramControls->addWidget(Caption(QStringLiteral("&Fenêtre"), windowLengthBox_));
    spectrogramControls->addWidget(windowLengthBox_);
    spectrogramControls->addWidget(Caption(QStringLiteral("Recou&vrement"), overlapBox_));
    spectrogramControls->addWidget(overlapBox_);
    spectrogramControls->addWidget(logBox_);
    spectrogramControls->addStretch(1);
    auto* spectrogramPanel = new QWidget;
    auto* spectrogramLayout = new QVBoxLayout(spectrogramPanel);
    spectrogramLayout->setContentsMargins(0, 0, 0, 0);
    spectrogramLayout->addLayout(spectrogramControls);
    spectrogramLayout->addWidget(spectrogram_, 1);
    auto* lower = new QSplitter(Qt::Horizontal);
    lowerSplitter_ = lower;
    lower->addWidget(spectrum_);
    lower->addWidget(spectrogramPanel);
    lower->setStretchFactor(0, 1);
    lower->setStretchFactor(1, 1);
    auto* charts = new QSplitter(Qt::Vertical);
    charts->addWidget(envelope_);
    charts->addWidget(lower);
    charts->setStretchFactor(0, 1);
    charts->setStretchFactor(1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(listenSelectionButton_);
    buttons->addWidget(listenWholeButton_);
    buttons->addWidget(loopBox_);
    buttons->addWidget(stopButton_);
    buttons->addWidget(exportButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(controls);
    layout->addWidget(charts, 1);
    layout->addWidget(analysisLabel_);
    layout->addLayout(buttons);
    layout->addWidget(statusLabel_);

    processTimer_->setSingleShot(true);
    processTimer_->setInterval(150); // a gain typed or stepped: once it settles
    connect(processTimer_, &QTimer::timeout, this, [this] { RunHandler([this] { Process(); }); });
    connect(openButton_, &QPushButton::clicked, this, [this] { AskAndOpen(); });
    // A channel change re-reads the file, since the channel is chosen while reading; for a
    // recording from ShowRecorded path_ is empty and nothing happens.
    connect(channelBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (!path_.isEmpty())
            Open(path_);
    });
    // Each step restarts the 150 ms timer, so a run of steps ends in a single Process.
    connect(gainBox_, &QDoubleSpinBox::valueChanged, this, [this] { processTimer_->start(); });
    connect(viewBox_, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { Process(); }); });
    // A change of unit redraws only the selection's spectrum, without a new pass through the
    // curve.
    connect(unitBox_, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { ShowSelection(); }); });
    // The boxes act on editingFinished rather than on each keystroke; SetSelection then clamps the
    // values and writes them back.
    auto selectionTyped = [this] {
        if (sound_)
            SetSelection(startBox_->value(), lengthBox_->value());
    };
    connect(startBox_, &QDoubleSpinBox::editingFinished, this, selectionTyped);
    connect(lengthBox_, &QDoubleSpinBox::editingFinished, this, selectionTyped);
    // A drag shows its selection at once on the outline, and in the other views at most every
    // 30 ms: a mouse sends more moves than the spectra can follow.
    selectionTimer_->setSingleShot(true);
    selectionTimer_->setInterval(30);
    // Only the latest drag position is kept, and a running timer is not restarted, so during a
    // long drag the other views move every 30 ms rather than waiting for the drag to end.
    connect(envelope_, &EnvelopePlot::SelectionDragged, this, [this](double start, double length) {
        dragged_ = {start, length};
        if (!selectionTimer_->isActive())
            selectionTimer_->start();
    });
    connect(selectionTimer_, &QTimer::timeout, this, [this] { RunHandler([this] { SetSelection(dragged_.first, dragged_.second); }); });
    connect(windowLengthBox_, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { ShowSpectrogram(); }); });
    connect(overlapBox_, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { ShowSpectrogram(); }); });
    connect(logBox_, &QCheckBox::toggled, this, [this] { RunHandler([this] { ShowSpectrogram(); }); });
    connect(listenSelectionButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { Listen(false); }); });
    connect(listenWholeButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { Listen(true); }); });
    // Both directions are wired; setChecked from LoopingChanged emits toggled only on a real
    // change, so the pair does not bounce.
    connect(loopBox_, &QCheckBox::toggled, this, [](bool on) { SoundListening().SetLooping(on); });
    connect(&SoundListening(), &Listening::LoopingChanged, loopBox_, &QCheckBox::setChecked);
    connect(stopButton_, &QPushButton::clicked, this, [] { SoundListening().Stop(); });
    connect(&SoundListening(), &Listening::PlayingChanged, stopButton_, &QPushButton::setEnabled);
    connect(exportButton_, &QPushButton::clicked, this, [this] { RunHandler([this] { ExportProcessed(); }); });
    // Only announcements about this window's sounds reach its status line.
    connect(&SoundListening(), &Listening::Announced, this, [this](const QString& text, SoundSource source) {
        if (source == SoundSource::Recording)
            Status(text);
    });

    // Copies the worker's progress into the dialog from the GUI thread, keeping the worker away
    // from widgets.
    reader_->poll.setInterval(100);
    connect(&reader_->poll, &QTimer::timeout, this, [this] {
        if (reader_->progress != nullptr)
            reader_->progress->setValue(reader_->permille.load());
    });
    // Runs on the GUI thread once the worker returns: the dialog goes with deleteLater, the Open
    // button comes back, then cancellation, failure or the sound is shown, in that order.
    connect(&reader_->watcher, &QFutureWatcher<ReadResult>::finished, this, [this] {
        reader_->poll.stop();
        if (reader_->progress != nullptr) {
            reader_->progress->deleteLater();
            reader_->progress = nullptr;
        }
        ReadResult result = reader_->watcher.result();
        reader_->busy = false;
        openButton_->setEnabled(true);
        if (result.cancelled) {
            Status(QStringLiteral("Lecture de « %1 » annulée.").arg(QFileInfo(reader_->path).fileName()));
            return;
        }
        if (result.failure) {
            Status(QStringLiteral("Le son n'a pas été ouvert."));
            ReportFailure(result.failure);
            return;
        }
        // The requested selection is applied after Show, which has just reset it to the centred
        // default.
        RunHandler([&] {
            Show(std::move(*result.sound), reader_->path);
            if (reader_->selection)
                SetSelection(reader_->selection->first, reader_->selection->second);
        });
    });
    // Nothing to listen to, export or re-read until a sound is shown; Show enables the first
    // three, and the channel box only for a stereo sound.
    for (QWidget* w : {static_cast<QWidget*>(listenSelectionButton_), static_cast<QWidget*>(listenWholeButton_),
                       static_cast<QWidget*>(exportButton_), static_cast<QWidget*>(channelBox_)})
        w->setEnabled(false);
}

// Asks a read in progress to stop and waits for it, since the worker holds a raw pointer into
// reader_, which must outlive it.
RecordingWindow::~RecordingWindow()
{
    reader_->cancel = true;
    reader_->watcher.waitForFinished();
}

bool RecordingWindow::Reading() const
{
    return reader_->busy;
}

void RecordingWindow::AskAndOpen()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Ouvrir un son"), QString(),
        QStringLiteral("Sons (*.wav *.flac *.ogg *.oga *.opus *.mp3 *.aif *.aiff);;Tous les fichiers (*)"));
    if (!path.isEmpty())
        Open(path);
}

// Channel, view and unit indexes and the gain in dB, in the order of Choices; SetChoices takes
// them back.
RecordingWindow::Choices RecordingWindow::CurrentChoices() const
{
    return {channelBox_->currentIndex(), viewBox_->currentIndex(), unitBox_->currentIndex(), gainBox_->value()};
}

// The channel is set with its signals blocked so restoring it does not re-read the file; view,
// unit and gain go through their handlers when they change, reprocessing or redrawing the current
// sound.
void RecordingWindow::SetChoices(const Choices& choices)
{
    {
        const QSignalBlocker quiet(channelBox_);
        channelBox_->setCurrentIndex(choices.channel);
    }
    viewBox_->setCurrentIndex(choices.view);
    unitBox_->setCurrentIndex(choices.unit);
    gainBox_->setValue(choices.gainDecibels);
}

// Ignored while a read is running, so a second open or a channel change during a read has no
// effect; the selection waits in reader_ until the sound is shown.
void RecordingWindow::Open(const QString& path, std::optional<std::pair<double, double>> selection)
{
    if (Reading())
        return;
    reader_->selection = selection;
    // Index 1 reads the left channel, 2 the right, anything else the mean of both.
    const ChannelChoice channel = channelBox_->currentIndex() == 1   ? ChannelChoice::Left
                                  : channelBox_->currentIndex() == 2 ? ChannelChoice::Right
                                                                     : ChannelChoice::Mean;
    reader_->path = path;
    reader_->busy = true;
    reader_->cancel = false;
    reader_->permille = 0;
    openButton_->setEnabled(false);
    Status(QStringLiteral("Lecture de « %1 »…").arg(QFileInfo(path).fileName()));
    // A new dialog for each read; the finished handler deletes it.
    reader_->progress = new QProgressDialog(QStringLiteral("Lecture de « %1 »…").arg(QFileInfo(path).fileName()),
                                            QStringLiteral("Annuler"), 0, 1000, this);
    reader_->progress->setWindowTitle(QStringLiteral("Son réel"));
    reader_->progress->setMinimumDuration(500); // shown only for a read that takes longer
    // Auto close and reset off: the dialog stays until the finished handler removes it, even when
    // the value reaches 1000.
    reader_->progress->setAutoClose(false);
    reader_->progress->setAutoReset(false);
    connect(reader_->progress, &QProgressDialog::canceled, this, [this] { reader_->cancel = true; });
    reader_->poll.start();
    // The worker gets the raw Reader and a std::string copy of the path, and uses only the atomics
    // from it.
    Reader* reader = reader_.get();
    const std::string file = path.toStdString();
    reader_->watcher.setFuture(QtConcurrent::run([reader, file, channel] {
        ReadResult result;
        try {
            // A share of 0.25 becomes 250 of the dialog's 1000; returning false asks the read to
            // stop, and the SoundReadCancelled it throws then is told apart from a failure.
            result.sound = ReadSoundFile(file, channel, [reader](double share) {
                reader->permille = static_cast<int>(share * 1000);
                return !reader->cancel.load();
            });
        } catch (const SoundReadCancelled&) {
            result.cancelled = true;
        } catch (...) {
            result.failure = std::current_exception();
        }
        return result;
    }));
}

// Shows a sound made in memory, such as the microphone window's last seconds, under the given
// name; fromFile false leaves path_ empty, so a channel change never tries to read it.
void RecordingWindow::ShowRecorded(RecordedSound sound, const QString& name)
{
    RunHandler([&] { Show(std::move(sound), name, false); });
}

void RecordingWindow::Show(RecordedSound sound, const QString& path, bool fromFile)
{
    sound_ = std::move(sound);
    path_ = fromFile ? path : QString(); // nothing to read again for another channel
    const Parameters curve = curve_();
    // Full scale in volts, the curve's half range at this moment, only for the label; Process
    // reads it again on each pass.
    const double xMax = curve.ParamValues[row::CurveHalfRange];
    QString text = QStringLiteral("« %1 » : %2, %3 Hz, %4, %5. Pleine échelle = ±%6 V (x max).")
                       .arg(QFileInfo(path).fileName(), Text(sound_->format),
                            Text(DisplayFixed(sound_->rate, 0)),
                            sound_->channels == 2 ? QStringLiteral("stéréo") : QStringLiteral("mono"),
                            SecondsText(Seconds()), Text(DisplayNumber(xMax, 4)));
    if (!sound_->note.empty())
        text += QLatin1Char(' ') + Text(sound_->note);
    fileLabel_->setText(text);
    // The channel choice only applies to a stereo source.
    channelBox_->setEnabled(sound_->channels == 2);
    for (QDoubleSpinBox* box : {startBox_, lengthBox_})
        box->setRange(0, Seconds());
    for (QWidget* w : {static_cast<QWidget*>(listenSelectionButton_), static_cast<QWidget*>(listenWholeButton_),
                       static_cast<QWidget*>(exportButton_)})
        w->setEnabled(true);
    // A centred default selection: for a 3 s sound, start (3 − 0.5) / 2 = 1.25 s and length 0.5 s;
    // a 0.2 s sound is selected whole from 0.
    const double length = std::min(DefaultSelectionSeconds, Seconds());
    start_ = (Seconds() - length) / 2;
    length_ = length;
    // Process ends by applying start_ and length_, so the boxes, plots and analysis all follow the
    // new sound.
    Process();
    ShowSpectrogram();
    Status(QStringLiteral("Son ouvert : %1").arg(text));
}

// 0 before any sound is shown.
double RecordingWindow::Seconds() const
{
    return sound_ ? static_cast<double>(sound_->samples.size()) / sound_->rate : 0.0;
}

void RecordingWindow::CurveChanged()
{
    // Hidden, it waits to be shown: a long sound takes a while through the curve, and every key
    // typed in live mode changes it.
    if (!isVisible()) {
        // Marked stale only when there is a sound; showEvent then reprocesses once, however many
        // changes came while the window was hidden.
        curveStale_ = sound_.has_value();
        return;
    }
    if (sound_)
        RunHandler([this] { Process(); });
}

void RecordingWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!splitOnce_) {
        // Even halves once the window has its width; the user's dragging is kept afterwards.
        splitOnce_ = true;
        // Deferred through a zero timer so the splitter has its laid-out width when it is halved.
        QTimer::singleShot(0, this, [this] {
            const int half = lowerSplitter_->width() / 2;
            lowerSplitter_->setSizes({half, half});
        });
    }
    // Catches up on curve changes that came while the window was hidden.
    if (curveStale_) {
        curveStale_ = false;
        RunHandler([this] { Process(); });
    }
}

void RecordingWindow::Process()
{
    if (!sound_)
        return;
    // The curve is fetched afresh on each pass, and xMax_ keeps the full scale used for the
    // outline and for the selection analysis.
    const Parameters curve = curve_();
    xMax_ = curve.ParamValues[row::CurveHalfRange];
    // Into the buffers of the last pass: a gain typed on a long sound waits on no clearing.
    if (!processed_)
        processed_.emplace();
    // A failure drops processed_ entirely, so Listen, ShowSelection and ExportProcessed do nothing
    // until a pass succeeds; the exception goes on to the caller.
    try {
        ApplyCurveToRecording(curve, sound_->samples, gainBox_->value(), *processed_);
    } catch (...) {
        processed_.reset(); // partly written
        throw;
    }
    // View 2 hides before and view 1 hides after; a hidden trace is passed as an empty vector.
    const bool before = viewBox_->currentIndex() != 2;
    const bool after = viewBox_->currentIndex() != 1;
    std::vector<EnvelopeColumn> shownBefore =
        before ? OutlineOverXMax(processed_->input, xMax_, EnvelopeColumns) : std::vector<EnvelopeColumn>{};
    std::vector<EnvelopeColumn> shownAfter =
        after ? OutlineOverXMax(processed_->volts, xMax_, EnvelopeColumns) : std::vector<EnvelopeColumn>{};
    envelope_->SetEnvelope(Seconds(), shownBefore, shownAfter);
    // Reapplies the current selection so its spectrum and analysis come from the new pass.
    SetSelection(start_, length_);
}

void RecordingWindow::ShowSpectrogram()
{
    if (!sound_)
        return;
    // The window length is the item's data, e.g. 2048 for "2048 points".
    const auto length = static_cast<std::size_t>(windowLengthBox_->currentData().toInt());
    // No more columns than a screen shows.
    constexpr std::size_t MostColumns = 2048;
    // Computed from the raw samples, not from processed_, so gain and curve changes leave it
    // alone; only the window, overlap and scale boxes and a new sound recompute it.
    const Spectrogram s = ComputeSpectrogram(sound_->samples, sound_->rate, AnalysisWindow::Hann, length,
                                             overlapBox_->currentData().toDouble(), MostColumns);
    spectrogram_->SetSpectrogram(s, Seconds(), logBox_->isChecked());
    spectrogram_->SetSelection(start_, length_);
}

void RecordingWindow::SetSelection(double start, double length)
{
    if (!sound_)
        return;
    const double total = Seconds();
    // Clamped inside the sound: start in [0, total] and the length no further than the end.
    start_ = std::clamp(start, 0.0, total);
    length_ = std::clamp(length, 0.0, total - start_);
    // Fewer than 16 samples is too short; e.g. at 44100 Hz a length of 0.0003 s is 13.2 samples
    // and becomes 0.5 s, or whatever remains to the end.
    if (length_ * sound_->rate < 16) // too short to show anything: the default length
        length_ = std::min(DefaultSelectionSeconds, total - start_);
    // Signals are blocked while the values are written back, so these changes made in code emit
    // nothing from the boxes.
    for (QDoubleSpinBox* box : {startBox_, lengthBox_})
        box->blockSignals(true);
    startBox_->setValue(start_);
    lengthBox_->setValue(length_);
    for (QDoubleSpinBox* box : {startBox_, lengthBox_})
        box->blockSignals(false);
    envelope_->SetSelection(start_, length_);
    spectrogram_->SetSelection(start_, length_);
    // The spectrum and analysis follow the clamped selection, not the values requested.
    ShowSelection();
}

void RecordingWindow::ShowSelection()
{
    if (!sound_ || !processed_)
        return;
    // SelectionSamples turns the seconds into a span of samples within the sound, and
    // ViewSelection analyses that span of the processed pass, before and after the curve.
    const SelectionView view =
        ViewSelection(*processed_, xMax_, sound_->rate, SelectionSamples(start_, length_, sound_->rate, sound_->samples.size()));
    const bool showBefore = viewBox_->currentIndex() != 2;
    const bool showAfter = viewBox_->currentIndex() != 1;
    // An empty vector hides a side; the bin width comes from the before spectrum for both.
    const std::vector<float> none;
    spectrum_->SetSpectrum(view.before.binWidth, showBefore ? view.before.amplitudes : none,
                           showAfter ? view.after.amplitudes : none, unitBox_->currentIndex() == 0, xMax_, view.highest);
    spectrum_->SetMarks(view.marked);
    analysisLabel_->setText(Text(view.text));
}

void RecordingWindow::Listen(bool whole)
{
    if (!sound_ || !processed_)
        return;
    const SampleSpan span = whole ? SampleSpan{0, sound_->samples.size()}
                                  : SelectionSamples(start_, length_, sound_->rate, sound_->samples.size());
    const std::size_t from = span.from, count = span.count;
    const bool before = viewBox_->currentIndex() != 2;
    const bool after = viewBox_->currentIndex() != 1;
    // One level for both halves, the one that lets the louder play unclipped.
    double gain = 1;
    // E.g. if the input allows a gain of 0.8 and the output 0.5, both play at 0.5, so the louder
    // does not clip and the two stay comparable; the gain never goes above 1.
    if (before)
        gain = std::min(gain, UnclippedGain(processed_->input, from, count));
    if (after)
        gain = std::min(gain, UnclippedGain(processed_->volts, from, count));
    SoundSequence sequence;
    QString what;
    if (before)
        sequence.push_back(RecordingClip(processed_->input, from, count, sound_->rate, gain));
    // A pause separates before and after when both are heard.
    if (before && after)
        sequence.push_back(Silence(sound_->rate, ComparisonGapMilliseconds));
    if (after)
        sequence.push_back(RecordingClip(processed_->volts, from, count, sound_->rate, gain));
    // In a loop, before and after alternate with the same pause between each.
    if (before && after && SoundListening().Looping())
        sequence.push_back(Silence(sound_->rate, ComparisonGapMilliseconds));
    // The description names the span, the sides heard and the level used, for the status line.
    what = QStringLiteral("Écoute %1 %2 ; %3")
               .arg(whole ? QStringLiteral("du son entier") : QStringLiteral("de la sélection"),
                    before && after ? QStringLiteral("avant puis après la courbe")
                    : before        ? QStringLiteral("avant la courbe")
                                    : QStringLiteral("après la courbe"),
                    Text(ListeningLevelText(gain)));
    // Handed to the shared listening, which plays the sequence with its description.
    SoundListening().PlayRecording(std::move(sequence), what);
}

void RecordingWindow::ExportProcessed()
{
    if (!sound_ || !processed_)
        return;
    // Proposed in the sound folder under the next number of its own, as the program's other
    // exports are numbered there: a new export never replaces an earlier one.
    const std::string folder = SoundFolderPath();
    // The next number is one past the larger of this window's last export and the highest such
    // file in the folder; e.g. with "son traité 4.wav" there and exportNumber_ at 2, it proposes
    // 5.
    const std::string next = std::to_string(AddInt32(std::max(exportNumber_, HighestNumberedFile(folder, ProcessedStem)), 1));
    const QString proposed = QString::fromStdString(folder + std::string(ProcessedStem) + next + ".wav");
    const QString path = AskSaveFileName(this, QStringLiteral("Exporter le son traité"), proposed,
                                         QStringLiteral("Fichiers WAV (*.wav)"));
    if (path.isEmpty())
        return;
    // Only the processed output is exported, at the sound's rate.
    const ByteStream wav = RecordingWav(processed_->volts, sound_->rate);
    // When the user keeps the proposed name, the numbered writer chooses the final name from
    // exportNumber_ and written takes its path; any other name is written atomically as chosen.
    QString written = path;
    // The number is taken when written, in case another file came meanwhile.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(proposed).absoluteFilePath())
        written = QString::fromStdString(WriteNumberedSoundFile(folder, ProcessedStem, exportNumber_, wav).path);
    else
        WriteFileAtomically(path.toStdString(), wav);
    // Names the file actually written, which can differ from the proposal when another numbered
    // file appeared meanwhile.
    Status(QStringLiteral("Son traité écrit : « %1 », %2 Hz, %3.")
               .arg(QFileInfo(written).fileName(), Text(DisplayFixed(sound_->rate, 0)), SecondsText(Seconds())));
}

void RecordingWindow::Status(const QString& text)
{
    statusLabel_->setText(text);
}

QString RecordingWindow::AnalysisText() const
{
    return analysisLabel_->text();
}

QString RecordingWindow::StatusText() const
{
    return statusLabel_->text();
}

// Only the first URL counts, and only a local file is accepted; anything else gets no drop.
void RecordingWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().value(0).isLocalFile())
        event->acceptProposedAction();
}

// The drop goes through Open, which ignores it while a read is running.
void RecordingWindow::dropEvent(QDropEvent* event)
{
    const QUrl url = event->mimeData()->urls().value(0);
    if (url.isLocalFile()) {
        event->acceptProposedAction();
        Open(url.toLocalFile());
    }
}

} // namespace distorsia::app
