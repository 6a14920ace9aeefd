/*
 * Wraps a QCustomPlot in a widget with a title row above the plotting area and line series indexed
 * in the order they were added. The shared flag automaticAxes_ decides whether a new trace refits
 * the axes. A zoom, a wheel turn or a drag clears it, while a double click or UndoZoom sets it
 * again. The ranges in force before the first zoom are kept until UndoZoom. Methods that map
 * pixels lay the plot out first, because QCustomPlot computes its geometry only when it draws.
 */
#include "app/chart_view.hpp"

#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>

namespace distorsia::app {

// QCustomPlot lays itself out only when it draws; the zoom needs the pixel mapping first.
class ChartPlot : public QCustomPlot {
public:
    using QCustomPlot::QCustomPlot;
    // The viewport must match the widget before updateLayout, or the axis rectangle keeps its size
    // from the last draw.
    void LayOutNow()
    {
        setViewport(rect());
        updateLayout();
    }
};

namespace {

// TColor holds red in the low byte, then green, then blue: 0x00FF8000 gives red 0, green 128, blue
// 255.
QColor ToQColor(TColor colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

ChartView::ChartView(const QString& title, QWidget* parent)
    : QWidget(parent), plot_(new ChartPlot(this)), title_(new QCPTextElement(plot_, title, font()))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_);
    // The new row 0 puts the title above the axis rectangle, which moves to row 1.
    plot_->plotLayout()->insertRow(0);
    plot_->plotLayout()->addElement(0, 0, title_);
    plot_->legend->setVisible(false);
    // Lines of tens of thousands of points: no antialiasing, fast polylines, and QCustomPlot's
    // adaptive sampling (on by default) so that a chart never draws more segments than pixels.
    plot_->setNotAntialiasedElements(QCP::aeAll);
    plot_->setPlottingHint(QCP::phFastPolylines, true);
    plot_->setAccessibleName(title);
    setAccessibleName(title);
    // A wheel zoom or a drag by the user fixes the ranges, as a zoom does.
    connect(plot_, &QCustomPlot::mouseWheel, this, [this] {
        if (plot_->interactions().testFlag(QCP::iRangeZoom))
            automaticAxes_ = false;
    });
    // Only a mouse move with a button held counts as a drag; plain hovering leaves the scaling
    // automatic.
    connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* event) {
        if (plot_->interactions().testFlag(QCP::iRangeDrag) && event->buttons() != Qt::NoButton)
            automaticAxes_ = false;
    });
    // Only when zooming is enabled: the double click turns automatic scaling back on and refits to
    // all points.
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this] {
        if (plot_->interactions().testFlag(QCP::iRangeZoom)) {
            automaticAxes_ = true;
            FitAxes();
            plot_->replot(QCustomPlot::rpQueuedReplot);
        }
    });
}

QString ChartView::Title() const
{
    return title_->text();
}

void ChartView::SetTitle(const QString& title)
{
    title_->setText(title);
    plot_->setAccessibleName(title);
    setAccessibleName(title);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

int ChartView::AddSeries(TColor colour)
{
    QCPGraph* graph = plot_->addGraph();
    graph->setPen(QPen(ToQColor(colour)));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setScatterStyle(QCPScatterStyle::ssNone);
    graph->setAdaptiveSampling(true);
    series_.push_back(graph);
    // The index is the graph's place in series_, the number ShowTrace and PointCount expect.
    return static_cast<int>(series_.size()) - 1;
}

void ChartView::ShowTrace(int series, const Trace& trace)
{
    const auto& xs = trace.XValues();
    const auto& ys = trace.YValues();
    // Assumes ys holds at least as many values as xs.
    QVector<QCPGraphData> points(static_cast<qsizetype>(xs.size()));
    for (std::size_t i = 0; i < xs.size(); ++i)
        points[static_cast<qsizetype>(i)] = QCPGraphData(xs[i], ys[i]);
    series_.at(static_cast<std::size_t>(series))->data()->set(points, true); // traces are in ascending x
    if (automaticAxes_)
        FitAxes();
    // A queued replot merges several requests made in one pass of the event loop into a single
    // redraw.
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::FitAxes()
{
    // Rescales both axes over every graph's points.
    plot_->rescaleAxes();
}

void ChartView::SetMouseZoomAndPan(bool enabled)
{
    plot_->setInteraction(QCP::iRangeDrag, enabled);
    plot_->setInteraction(QCP::iRangeZoom, enabled);
}

void ChartView::ZoomToPixelRect(int left, int top, int right, int bottom)
{
    plot_->LayOutNow();
    // Only the first zoom since the last undo keeps ranges, so after several zooms in a row the
    // undo goes back to the view before all of them.
    if (!zoomRangesKept_) {
        keptX_[0] = plot_->xAxis->range().lower;
        keptX_[1] = plot_->xAxis->range().upper;
        keptY_[0] = plot_->yAxis->range().lower;
        keptY_[1] = plot_->yAxis->range().upper;
        zoomRangesKept_ = true;
    }
    automaticAxes_ = false;
    // The chart control and the plot widget share their origin: no margin between them.
    plot_->xAxis->setRange(plot_->xAxis->pixelToCoord(left), plot_->xAxis->pixelToCoord(right));
    // The bottom edge is passed first because pixel rows grow downwards, so it maps to the lower
    // value.
    plot_->yAxis->setRange(plot_->yAxis->pixelToCoord(bottom), plot_->yAxis->pixelToCoord(top));
    plot_->replot();
}

void ChartView::UndoZoom()
{
    // Without a zoom since the last undo nothing is restored, and the refit below still applies.
    if (zoomRangesKept_) {
        plot_->xAxis->setRange(keptX_[0], keptX_[1]);
        plot_->yAxis->setRange(keptY_[0], keptY_[1]);
        zoomRangesKept_ = false;
    }
    // The series' axes are automatic: they show all points again.
    automaticAxes_ = true;
    FitAxes();
    plot_->replot();
}

QRect ChartView::PlotArea() const
{
    plot_->LayOutNow();
    return plot_->axisRect()->rect();
}

double ChartView::XAt(int pixel) const
{
    plot_->LayOutNow();
    return plot_->xAxis->pixelToCoord(pixel);
}

double ChartView::XMin() const { return plot_->xAxis->range().lower; }
double ChartView::XMax() const { return plot_->xAxis->range().upper; }
double ChartView::YMin() const { return plot_->yAxis->range().lower; }
double ChartView::YMax() const { return plot_->yAxis->range().upper; }

int ChartView::PointCount(int series) const
{
    return series_.at(static_cast<std::size_t>(series))->data()->size();
}

// Repaints at once instead of waiting for the event loop.
void ChartView::ReplotNow()
{
    plot_->replot(QCustomPlot::rpImmediateRefresh);
}

} // namespace distorsia::app
