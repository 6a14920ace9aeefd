/*
 * Toggles the time chart between its whole view and a magnified strip, keeping the button caption
 * and the chart title in step with what is shown. A full view restored elsewhere also ends the
 * zoom.
 */
#include "charts/time_chart_zoom.hpp"

#include "charts/chart_view.hpp"

#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

QString ZoomCaption()
{
    // With ZoomFactor 40 this reads "Zoom 40 x".
    return QStringLiteral("Zoom ") + QString::number(ZoomFactor) + QStringLiteral(" x");
}

} // namespace

ZoomStrip ComputeZoomStrip(int width, int height, int plotLeft, int plotRight)
{
    // A 1000-pixel chart gives a 25-pixel strip.
    const int w = static_cast<int>(std::trunc(static_cast<double>(width) / ZoomFactor));
    // A strip past the plotting area would show the empty range beyond the last point.
    const int left = std::max(plotLeft, std::min(ZoomLeft, plotRight - w));
    return {left, 0, left + w, height};
}

TimeChartZoom::TimeChartZoom(ChartView& chart, QPushButton& button) : chart_(chart), button_(button)
{
    // The connection is kept so the destructor can cut it before this object goes away.
    fullView_ = QObject::connect(&chart_, &ChartView::FullViewRestored, &button_, [this] { FullViewShown(); });
}

TimeChartZoom::~TimeChartZoom()
{
    QObject::disconnect(fullView_);
}

void TimeChartZoom::FullViewShown()
{
    if (!zoomActive_)
        return;
    zoomActive_ = false;
    button_.setText(ZoomCaption());
    chart_.SetTitle(savedChartTitle_);
}

void TimeChartZoom::Toggle()
{
    // The title is saved only once, so every unzoom restores the title from before the first zoom.
    if (zoomFirstUse_) {
        savedChartTitle_ = chart_.Title();
        button_.setText(ZoomCaption());
        zoomFirstUse_ = false;
    }
    zoomActive_ = !zoomActive_;
    if (zoomActive_) {
        // While zoomed, the caption names the next click's action: back to 1 x.
        button_.setText(QStringLiteral("Zoom 1 x"));
        const QRect plot = chart_.PlotArea();
        const ZoomStrip strip = ComputeZoomStrip(chart_.width(), chart_.height(), plot.left(), plot.left() + plot.width());
        chart_.ZoomToPixelRect(strip.left, strip.top, strip.right, strip.bottom);
        chart_.SetTitle(ZoomCaption());
    } else {
        button_.setText(ZoomCaption());
        chart_.UndoZoom();
        chart_.SetTitle(savedChartTitle_);
    }
}

} // namespace distorsia::app
