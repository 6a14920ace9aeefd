#pragma once
// "Son réel": a recording from a file, its outline with a selection, the selection's spectrum
// with its fundamental and harmonics named, the spectrogram of the whole sound, all before or
// after the transfer curve of the main window with an input gain in front of it; listening to
// the selection or the whole, and the processed sound exported as WAV. Reading runs off the
// window's thread, with a progress bar and a cancel button when it takes more than half a
// second. It shows what the recording module computes.
#include "bench/param_set.hpp"
#include "recording/curve_on_recording.hpp"
#include "recording/selection_analysis.hpp"
#include "recording/sound_file_reader.hpp"
#include "recording/spectrogram.hpp"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTimer;

namespace distorsia::app {

class EnvelopePlot;
class SoundSpectrumPlot;
class SpectrogramPlot;

class RecordingWindow : public QWidget {
    Q_OBJECT
public:
    // `curve` gives the curve's parameters as the main window last read them.
    explicit RecordingWindow(std::function<Parameters()> curve, QWidget* parent = nullptr);
    ~RecordingWindow() override;

    // Asks for a file, then opens it.
    void AskAndOpen();
    // Reads `path` off the window's thread; the window shows it when done, or says why not. With
    // `selection` (start and length, s), that part is selected once shown rather than the middle.
    void Open(const QString& path, std::optional<std::pair<double, double>> selection = std::nullopt);
    // The file shown (empty for a sound recorded here, or none), and its selection: start and
    // length, s.
    QString FilePath() const { return sound_ ? path_ : QString(); }
    std::pair<double, double> Selection() const { return {start_, length_}; }

    // The choices a lesson keeps, as the indices of their lists: "Canal", "Vue" and the level
    // unit; and the gain in dB.
    struct Choices {
        int channel = 0;
        int view = 0;
        int unit = 0;
        double gainDecibels = 0.0;
    };
    Choices CurrentChoices() const;
    // Set as a user would set them, except that a new channel does not read the sound again:
    // the caller opens one next.
    void SetChoices(const Choices& choices);
    // A sound recorded by the program itself (the microphone's last seconds), named `name`.
    void ShowRecorded(RecordedSound sound, const QString& name);
    // Reads the main window's curve again and shows the sound through it.
    void CurveChanged();

    // For the tests: the sound shown, the selection, the texts of the analysis and status.
    bool HasSound() const { return sound_.has_value(); }
    bool Reading() const;
    void SetSelection(double start, double length);
    QString AnalysisText() const;
    QString StatusText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Show(RecordedSound sound, const QString& path, bool fromFile = true);
    void Process();
    void ShowSpectrogram();
    void ShowSelection();
    void Listen(bool whole);
    void ExportProcessed();
    void Status(const QString& text);
    double Seconds() const;

    std::function<Parameters()> curve_;
    std::optional<RecordedSound> sound_;
    QString path_;
    std::optional<CurveOutput> processed_;
    double xMax_ = 1; // V, of the curve the sound last went through
    std::int32_t exportNumber_ = 0; // of the last export numbered in the sound folder
    double start_ = 0, length_ = 0; // s
    bool curveStale_ = false;       // the curve changed while the window was hidden

    QPushButton* openButton_;       // "Ouvrir un son…"
    QLabel* fileLabel_;             // what was opened
    QComboBox* channelBox_;         // "Canal"
    QDoubleSpinBox* gainBox_;       // "Gain d'entrée"
    QComboBox* viewBox_;            // "Avant", "Après", "Avant et après"
    QComboBox* unitBox_;            // "dBFS", "volts"
    QDoubleSpinBox* startBox_;      // "Début (s)"
    QDoubleSpinBox* lengthBox_;     // "Durée (s)"
    EnvelopePlot* envelope_;
    SoundSpectrumPlot* spectrum_;
    SpectrogramPlot* spectrogram_;
    QComboBox* windowLengthBox_;    // "Fenêtre"
    QComboBox* overlapBox_;         // "Recouvrement"
    QCheckBox* logBox_;             // "Fréquences logarithmiques"
    QLabel* analysisLabel_;         // fundamental, THD before and after
    QPushButton* listenSelectionButton_; // "Écouter la sélection"
    QPushButton* listenWholeButton_;     // "Écouter tout"
    QCheckBox* loopBox_;                 // "En boucle": the program's loop, as in the Son menu
    QPushButton* stopButton_;            // "Arrêter"
    QPushButton* exportButton_;          // "Exporter le son traité…"
    QLabel* statusLabel_;
    QTimer* processTimer_;
    QTimer* selectionTimer_;            // a dragged selection, shown in the other views once it settles
    std::pair<double, double> dragged_; // its start and length, s
    QSplitter* lowerSplitter_;         // spectrum | spectrogram
    bool splitOnce_ = false;          // halves set at the first showing

    struct Reader;
    std::unique_ptr<Reader> reader_;
};

} // namespace distorsia::app
