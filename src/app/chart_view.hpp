#pragma once
// The chart layer: a titled chart of fast line series filled from the core's traces, drawn by
// QCustomPlot. It offers what the main window asks of a chart and nothing more: the title
// text, series in their colours, optional mouse zoom and panning, zoom to a pixel rectangle of
// the control and the undo of that zoom.
#include "bench/trace.hpp"

#include <QString>
#include <QWidget>

#include <vector>

class QCPGraph;
class QCPRange;
class QCPTextElement;

namespace distorsia::app {

class ChartPlot;

class ChartView : public QWidget {
    Q_OBJECT
public:
    ChartView(const QString& title, QWidget* parent = nullptr);

    // The title, lines joined by line breaks.
    QString Title() const;
    void SetTitle(const QString& title);

    // A fast line series without point marks, drawn in `colour`; returns its index.
    int AddSeries(TColor colour);
    // Shows the points of `trace` in series `series`. While the axes scale themselves (no
    // zoom in force) they are fitted to all points again; a zoomed chart keeps its ranges.
    void ShowTrace(int series, const Trace& trace);

    // The mouse wheel zooms and a drag pans; a double click gives back automatic scaling.
    void SetMouseZoomAndPan(bool enabled);

    // Zooms to the rectangle given in the control's pixels (origin top left, y downwards):
    // each axis takes the values under the rectangle's edges by its linear mapping, extended
    // beyond the plotting area where the rectangle goes past it. The ranges before the zoom
    // are kept for the undo. Drawn again at once.
    void ZoomToPixelRect(int left, int top, int right, int bottom);
    // Gives each axis back the range kept when the zoom began, and automatic scaling.
    void UndoZoom();
    bool AutomaticAxes() const { return automaticAxes_; }

    // The plotting area (inside the axes), in the control's pixels.
    QRect PlotArea() const;
    // The x value under a column of the control's pixels, by the axis's linear mapping.
    double XAt(int pixel) const;

    // Axis ranges and point counts as shown, for tests and benchmarks.
    double XMin() const;
    double XMax() const;
    double YMin() const;
    double YMax() const;
    int PointCount(int series) const;
    // Draws now rather than at the next pass of the event loop.
    void ReplotNow();

private:
    void FitAxes();

    ChartPlot* plot_;
    QCPTextElement* title_;
    std::vector<QCPGraph*> series_;
    bool automaticAxes_ = true;
    bool zoomRangesKept_ = false;
    double keptX_[2] = {0, 0};
    double keptY_[2] = {0, 0};
};

} // namespace distorsia::app
