#pragma once
// "Micro": the live spectrum of the default sound input and its spectrogram scrolling over the
// last seconds, with its fundamental and harmonics named
// as in "Son réel", a pause, and "Enregistrer 10 s" that hands the last seconds heard to
// "Son réel". The spectrum follows the sound about 30 times a second.
#include "recording/rolling_spectrogram.hpp"

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace distorsia::app {

class Microphone;
class RecordingWindow;
class SoundSpectrumPlot;
class SpectrogramPlot;

class MicrophoneWindow : public QWidget {
    Q_OBJECT
public:
    MicrophoneWindow(RecordingWindow& recording, QWidget* parent = nullptr);
    ~MicrophoneWindow() override;

    // Shows the window and starts listening; a refusal says why in the error box and in the window.
    void Listen();
    // For the tests: what the window says of the sound heard.
    QString FundamentalText() const;
    int Updates() const { return updates_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Update();
    void Record();

    RecordingWindow& recording_;
    Microphone* microphone_;
    SoundSpectrumPlot* spectrum_;
    SpectrogramPlot* spectrogram_;
    RollingSpectrogram rolling_;
    QLabel* fundamentalLabel_;
    QPushButton* pauseButton_;  // "Pause" / "Reprendre"
    QPushButton* recordButton_; // "Enregistrer 10 s"
    QLabel* statusLabel_;
    QTimer* refresh_;
    bool paused_ = false;
    bool fresh_ = false; // samples arrived since the last update
    int updates_ = 0;
};

} // namespace distorsia::app
