#pragma once
// What the menu entries do to the three charts: give them their units and series names, show
// the colour key, the spectrum in dB, the projector mode, the whole view, the spectrum fitted to
// its lines, and export a chart as a picture or as data. Each says what it did through the
// status sink. The readout stays on its chart: a status line that followed the mouse would
// flicker under the user's eyes.
#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace distorsia::app {

class ChartView;

using StatusSink = std::function<void(const QString&)>;

class ChartCommands : public QObject {
    Q_OBJECT
public:
    // `dialogParent` parents the export dialogs.
    ChartCommands(ChartView& time, ChartView& spectrum, ChartView& response, StatusSink status,
                  QWidget& dialogParent);

    void SetLegendVisible(bool on);
    void SetLevelView(bool on);
    // The response curve keeps its size: doubled fonts would fill its 200-pixel panel.
    void SetProjectorMode(bool on);
    void ShowFullViews();
    void FitSpectrumToLines();
    // The export dialogs; their folder is remembered between runs.
    void AskPicture();
    void AskData();

    // The chart the exports propose: the last one clicked or reached by the focus, else the
    // spectrum, which a worksheet wants most often.
    ChartView* CurrentChart() const { return current_; }

    // The exports once the dialogs have chosen, with the status line's report; a failure is
    // the exception of chart_export.hpp.
    void WritePicture(ChartView& chart, const QString& path, QSize size);
    void WriteData(ChartView& chart, const QString& path);

private:
    ChartView& time_;
    ChartView& spectrum_;
    ChartView& response_;
    std::array<ChartView*, 3> charts_;
    StatusSink status_;
    QWidget& dialogParent_;
    ChartView* current_;
    QSize pictureSize_{1920, 1080};
};

} // namespace distorsia::app
