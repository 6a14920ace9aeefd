#pragma once
// The three charts of a real sound, in front of QCustomPlot: its outline over time with a
// selection dragged on it, the selection's spectrum with its harmonics named, and the
// spectrogram of the whole sound with its dB colour key. They draw what they are given; the
// numbers come from the recording module.
#include "recording/envelope.hpp"
#include "recording/selection_analysis.hpp"
#include "recording/spectrogram.hpp"

#include <QString>
#include <QWidget>

#include <vector>

class QCustomPlot;
class QCPColorMap;
class QCPColorScale;
class QCPItemRect;

namespace distorsia::app {

// Drag with the left button to select a stretch; the arrow keys move the selection by a tenth of
// its length, Maj + arrows change its length.
class EnvelopePlot : public QWidget {
    Q_OBJECT
public:
    explicit EnvelopePlot(QWidget* parent = nullptr);

    // The outline before the curve and after it, either of them empty when not shown, over
    // `seconds`; a legend names them when the one after is shown.
    void SetEnvelope(double seconds, const std::vector<EnvelopeColumn>& before,
                     const std::vector<EnvelopeColumn>& after);
    void SetSelection(double start, double length);

signals:
    // As the mouse moves, on release, and at each arrow key.
    void SelectionDragged(double start, double length);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCustomPlot* plot_;
    QCPItemRect* selection_;
    double seconds_ = 0;
    double start_ = 0, length_ = 0;
    double dragFrom_ = -1;
};

class SoundSpectrumPlot : public QWidget {
    Q_OBJECT
public:
    explicit SoundSpectrumPlot(QWidget* parent = nullptr);

    // Amplitudes (full scale 1) of bins binWidth apart, before and after the curve, either of them
    // empty when not shown (a legend names them when the one after is shown). In dBFS or in
    // volts (full scale standing for `fullScaleVolts`), up to `highest` Hz.
    void SetSpectrum(double binWidth, const std::vector<float>& before, const std::vector<float>& after, bool decibels,
                     double fullScaleVolts, double highest);
    // A dashed line at each harmonic, named "f", "2f", "3f"…
    void SetMarks(const std::vector<Harmonic>& harmonics);

private:
    QCustomPlot* plot_;
    bool decibels_ = true;
    double fullScaleVolts_ = 1;
    std::vector<Harmonic> marks_;
    double binWidth_ = 0;
};

class SpectrogramPlot : public QWidget {
    Q_OBJECT
public:
    explicit SpectrogramPlot(QWidget* parent = nullptr);

    // Columns over `seconds`; frequencies on a logarithmic axis from 20 Hz when `logarithmic`.
    void SetSpectrogram(const Spectrogram& spectrogram, double seconds, bool logarithmic);
    // Columns from `from` to `to` seconds (the microphone's last seconds end at 0).
    void SetSpectrogram(const Spectrogram& spectrogram, double from, double to, bool logarithmic);
    void SetSelection(double start, double length);

private:
    QCustomPlot* plot_;
    QCPColorMap* map_;
    QCPColorScale* scale_;
    QCPItemRect* selection_;
};

} // namespace distorsia::app
