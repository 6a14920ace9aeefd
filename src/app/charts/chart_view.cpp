#include "charts/chart_view.hpp"

#include "charts/chart_frequency_mark.hpp"

#include "analysis/spectrum_peaks.hpp"
#include "charts/chart_graph_fill.hpp"
#include "charts/chart_line_marks.hpp"
#include "charts/chart_picture.hpp"
#include "charts/chart_plot.hpp"
#include "charts/chart_samples.hpp"
#include "charts/chart_series.hpp"
#include "charts/chart_ticks.hpp"
#include "charts/chart_zoom.hpp"
#include "charts/emptiest_corner.hpp"
#include "charts/fitted_text_element.hpp"
#include "core/number_forms.hpp"
#include "core/number_text.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace distorsia::app {
namespace {

constexpr int ProjectorScale = 2;           // line widths and font sizes in projector mode
constexpr int PeakMarkSize = 9;             // pixels, before the projector scale
constexpr double MarkHeadroom = 0.08;       // of the vertical span, above the highest mark
constexpr double LevelHeadroom = 0.1;       // of the vertical span, above the highest peak in dBV
constexpr int HighlightWidth = 11;          // pixels across the highlight's band, before the projector scale
constexpr int HighlightRingSize = 17;       // pixels, before the projector scale
const QColor HighlightBandColour(255, 190, 0, 90); // translucent amber: the line shows through
const QColor HighlightRingColour(230, 120, 0);
const QColor SpanBandColour(60, 120, 220, 38); // a light blue wash: the curve shows through
const QColor SpanMarkColour(60, 120, 220);
constexpr double SpanEdgeRoom = 0.03;          // of the horizontal span, beyond a mark on its edge
constexpr double FrequencyMarkReach = 0.01;   // of the horizontal span: how far beyond it a mark is brought in
constexpr int ContinuationAlpha = 120;         // of 255: the continuation stays fainter than the curve
const QColor GuideColour(110, 110, 110, 90);   // a wide grey wash behind the curve: seen, never mistaken for it
constexpr int GuideWidth = 5;                  // pixels, before the projector scale
const QColor HandleColour(30, 80, 200);
constexpr int HandleSize = 9;                  // pixels across a handle, before the projector scale
constexpr int HandleRingSize = 17;             // pixels across the selected handle's ring
constexpr int HandleReach = 9;                 // pixels: a press this close to a handle takes it
constexpr double HandleKeyStep = 1.0 / 50;     // of the vertical range, per Up or Down
constexpr double HandleEdgeRoom = 0.06;        // of each span, beyond the traces while handles are shown

QColor ToQColor(TColor colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

// The same points to the bit, so that a trace shown again costs a comparison and no drawing.
bool SamePoints(const std::vector<double>& shown, const std::vector<double>& given)
{
    return shown.size() == given.size() && std::memcmp(shown.data(), given.data(), shown.size() * sizeof(double)) == 0;
}

// The readout, its ring and the cursor's line follow the mouse: hidden while a picture is
// drawn, so that a file or the clipboard never shows where the pointer happened to be.
class HoverHidden {
public:
    explicit HoverHidden(const ChartItems& items) : items_{items.readout, items.peakMark, items.cursorLine}
    {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            shown_[i] = items_[i]->visible();
            items_[i]->setVisible(false);
        }
    }
    ~HoverHidden()
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            items_[i]->setVisible(shown_[i]);
    }
    HoverHidden(const HoverHidden&) = delete;
    HoverHidden& operator=(const HoverHidden&) = delete;

private:
    std::array<QCPAbstractItem*, 3> items_;
    std::array<bool, 3> shown_{};
};

} // namespace

// The band and the two marks of an input span, under the traces.
class ChartSpanItems {
public:
    explicit ChartSpanItems(QCustomPlot* plot)
        : band(new QCPItemRect(plot)), lower(new QCPItemStraightLine(plot)), upper(new QCPItemStraightLine(plot))
    {
        for (QCPAbstractItem* item : std::initializer_list<QCPAbstractItem*>{band, lower, upper}) {
            item->setLayer(QStringLiteral("grid"));
            item->setSelectable(false);
        }
        // Across the whole height whatever the vertical range: its edges in the rect's ratio.
        band->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->setPen(Qt::NoPen);
        band->setBrush(SpanBandColour);
        for (QCPItemStraightLine* mark : {lower, upper})
            mark->setPen(QPen(SpanMarkColour, 1, Qt::DashLine));
    }

    void Place(double from, double to)
    {
        band->topLeft->setCoords(from, 0.0);
        band->bottomRight->setCoords(to, 1.0);
        lower->point1->setCoords(from, 0.0);
        lower->point2->setCoords(from, 1.0);
        upper->point1->setCoords(to, 0.0);
        upper->point2->setCoords(to, 1.0);
    }

    void SetVisible(bool visible)
    {
        for (QCPAbstractItem* item : std::initializer_list<QCPAbstractItem*>{band, lower, upper})
            item->setVisible(visible);
    }

    QCPItemRect* band;
    QCPItemStraightLine* lower;
    QCPItemStraightLine* upper;
};

ChartView::ChartView(const QString& title, QWidget* parent)
    : QWidget(parent), plot_(new ChartPlot(*this, *this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot_);
    auto* titleElement = new FittedTextElement(plot_, title, font());
    plot_->plotLayout()->insertRow(0);
    plot_->plotLayout()->addElement(0, 0, titleElement);
    // The colour key stands in a row of its own under the chart, never over a trace: inside the
    // plotting area it hid half of a small chart in projector mode. It enters the layout only
    // while shown, so that a chart without it keeps the whole height.
    plot_->axisRect()->insetLayout()->take(plot_->legend);
    plot_->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    plot_->legend->setBorderPen(Qt::NoPen);
    plot_->legend->setVisible(false);
    items_ = new ChartItems(plot_);
    lineMarks_ = new ChartLineMarks(plot_); // belongs to the plot
    zoom_ = std::make_unique<ChartZoom>(*plot_->xAxis, *plot_->yAxis);
    readout_ = std::make_unique<ChartReadout>(*items_, *plot_->xAxis, series_, quantities_);
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis})
        axis->setTicker(QSharedPointer<DisplayTicker>::create(*axis));
    // Lines of tens of thousands of points: no antialiasing, fast polylines, and QCustomPlot's
    // adaptive sampling (on by default) so that a chart never draws more segments than pixels.
    plot_->setNotAntialiasedElements(QCP::aeAll);
    plot_->setPlottingHint(QCP::phFastPolylines, true);
    // A replot marks the chart for the window's next paint instead of painting it at once (which
    // QCustomPlot does by default): after a request the three charts' replots then reach the
    // screen in one paint of the window, not one each.
    plot_->setPlottingHint(QCP::phImmediateRefresh, false);
    setFocusPolicy(Qt::StrongFocus);
    plot_->setAccessibleName(title);
    setAccessibleName(title);
    ApplyAppearance();
}

ChartView::~ChartView()
{
    // The plot goes first, while the chart it reports its mouse to is whole: a pointer over it
    // is told it left as it goes. A hidden colour key stands in no layout: back in the one it
    // came from, it goes with the plot as QCustomPlot made it to.
    if (plot_->legend->layout() == nullptr)
        plot_->axisRect()->insetLayout()->addElement(plot_->legend, Qt::AlignRight | Qt::AlignTop);
    plot_->disconnect(this);
    delete plot_;
    delete items_; // the items themselves belonged to the plot
    delete spanItems_;
}

QString ChartView::Title() const
{
    return static_cast<QCPTextElement*>(plot_->plotLayout()->element(0, 0))->text();
}

void ChartView::SetTitle(const QString& title)
{
    static_cast<QCPTextElement*>(plot_->plotLayout()->element(0, 0))->setText(title);
    plot_->setAccessibleName(title);
    setAccessibleName(title);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::SetNote(const QString& note)
{
    QCPLayoutGrid* layout = plot_->plotLayout();
    if (note.isEmpty()) {
        if (note_ != nullptr) {
            layout->remove(note_);
            layout->simplify();
            note_ = nullptr;
        }
    } else {
        if (note_ == nullptr) {
            note_ = new FittedTextElement(plot_, note);
            layout->insertRow(1); // under the title
            layout->addElement(1, 0, note_);
            ApplyAppearance();
        }
        note_->setText(note);
    }
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

QString ChartView::Note() const
{
    return note_ == nullptr ? QString() : note_->text();
}

void ChartView::SetQuantities(const Quantity& x, const Quantity& y)
{
    quantities_.x = x;
    quantities_.y = y;
    UpdateAxisTitles();
}

void ChartView::SetLevelQuantity(const Quantity& level)
{
    quantities_.level = level;
    UpdateAxisTitles();
}

QString ChartView::XAxisTitle() const { return plot_->xAxis->label(); }
QString ChartView::YAxisTitle() const { return plot_->yAxis->label(); }

void ChartView::UpdateAxisTitles()
{
    plot_->xAxis->setLabel(AxisTitle(quantities_.x));
    plot_->yAxis->setLabel(AxisTitle(quantities_.Vertical()));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

int ChartView::AddSeries(TColor colour, const QString& name)
{
    QCPGraph* graph = plot_->addGraph();
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setScatterStyle(QCPScatterStyle::ssNone);
    graph->setAdaptiveSampling(true);
    series_.push_back({graph, QString(), ToQColor(colour), {}, {}, {}});
    const int index = static_cast<int>(series_.size()) - 1;
    SetSeriesName(index, name);
    ApplyAppearance();
    return index;
}

QString ChartView::ValuesName(int series) const
{
    return app::ValuesName(series_, static_cast<std::size_t>(series), quantities_.y);
}

void ChartView::SetSeriesName(int series, const QString& name)
{
    ChartSeries& s = series_.at(static_cast<std::size_t>(series));
    s.name = name;
    s.graph->setName(name);
    // Only named series stand in the colour key.
    if (name.isEmpty())
        s.graph->removeFromLegend();
    else
        s.graph->addToLegend();
    SetLegendVisible(legendWanted_);
}

int ChartView::SeriesCount() const { return static_cast<int>(series_.size()); }
QString ChartView::SeriesName(int series) const { return series_.at(static_cast<std::size_t>(series)).name; }
const std::vector<double>& ChartView::SeriesX(int series) const { return series_.at(static_cast<std::size_t>(series)).xs; }
const std::vector<double>& ChartView::SeriesY(int series) const { return series_.at(static_cast<std::size_t>(series)).ys; }

void ChartView::ShowTrace(int series, const Trace& trace)
{
    ChartSeries& s = series_.at(static_cast<std::size_t>(series));
    // A request redraws only the charts it changed: the same points, separator and ranges
    // leave the chart as it is drawn.
    bool changed = false;
    if (!SamePoints(s.xs, trace.XValues()) || !SamePoints(s.ys, trace.YValues())) {
        // Assigned, not rebuilt: the vectors keep their storage from one request to the next.
        s.xs = trace.XValues();
        s.ys = trace.YValues();
        if (series == 0)
            readout_->ForgetPeaks();
        Redraw(series);
        changed = true;
    }
    // The separator may have changed since the last trace (a field read with the point): the
    // tick labels take it when drawn.
    if (tickSeparator_ != DecimalSeparator()) {
        tickSeparator_ = DecimalSeparator();
        changed = true;
    }
    // While a handle is dragged the axes hold still: refitted under the pointer, they would move
    // the handle away from it and the curve would run away with each step.
    if (zoom_->Automatic() && !draggedHandle_ && FitAxes())
        changed = true;
    ShowBeyondRange();
    if (!changed)
        return;
    // Queued first: the readout and the highlight then wait for this replot instead of drawing
    // their layer at once.
    plot_->replot(QCustomPlot::rpQueuedReplot);
    AfterReadout(readout_->Refresh());
    PlaceHighlight();
}

void ChartView::ShowGuide(const std::vector<double>& xs, const std::vector<double>& ys, const QString& text)
{
    if (guide_ != nullptr && guideText_ == text && SamePoints(guide_->xs, xs) && SamePoints(guide_->ys, ys) &&
        guide_->graph->visible())
        return;
    if (guide_ == nullptr) {
        QCPGraph* graph = plot_->addGraph();
        // Under the traces, over the grid.
        graph->setLayer(QStringLiteral("grid"));
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setScatterStyle(QCPScatterStyle::ssNone);
        graph->removeFromLegend();
        guide_ = std::make_unique<ChartSeries>(ChartSeries{graph, {}, GuideColour, {}, {}, {}});
        guideNote_ = new QCPItemText(plot_);
        guideNote_->setClipToAxisRect(true);
        guideNote_->setSelectable(false);
        guideNote_->position->setType(QCPItemPosition::ptAxisRectRatio);
        guideNote_->position->setCoords(1.0, 1.0);
        guideNote_->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
        guideNote_->setTextAlignment(Qt::AlignRight);
        guideNote_->setPadding(QMargins(3, 1, 3, 1));
        guideNote_->setBrush(QColor(255, 255, 255, 170));
        guideNote_->setColor(QColor(70, 70, 70));
        ApplyAppearance();
        // Once the axes' ranges and the plotting area are known, before anything is drawn.
        connect(plot_, &QCustomPlot::afterLayout, this, [this] { PlaceGuideNote(); });
    }
    guideText_ = text;
    guide_->xs = xs;
    guide_->ys = ys;
    guide_->ranges = FillGraph(*guide_->graph->data(), guide_->xs, guide_->ys, ShownValues::AsGiven);
    guide_->graph->setVisible(true);
    guideNote_->setText(text);
    guideNote_->setVisible(!text.isEmpty());
    RefitAndShow();
}

void ChartView::ClearGuide()
{
    if (guide_ == nullptr || !guide_->graph->visible())
        return;
    guideText_.clear();
    guide_->xs.clear();
    guide_->ys.clear();
    guide_->ranges = {};
    guide_->graph->data()->clear();
    guide_->graph->setVisible(false);
    guideNote_->setVisible(false);
    RefitAndShow();
}

void ChartView::PlaceGuideNote()
{
    if (guideNote_ == nullptr || !guideNote_->visible())
        return;
    const QRect area = plot_->axisRect()->rect();
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // The ideal and the curve in fractions of the plotting area, y downward.
    const QCPRange x = plot_->xAxis->range();
    const QCPRange y = plot_->yAxis->range();
    std::vector<QPointF> drawn;
    const auto add = [&](const std::vector<double>& xs, const std::vector<double>& ys) {
        for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
            drawn.emplace_back((xs[i] - x.lower) / x.size(), (y.upper - ys[i]) / y.size());
    };
    add(guide_->xs, guide_->ys);
    for (const ChartSeries& s : series_)
        add(s.xs, s.ys);
    // A name wider than half the plot is broken at its middle space: a narrow note finds an
    // empty corner where a wide one covers the curve whichever it takes. The gap is broken only
    // where it is wider than the plot itself (a drive that widens the axes' labels), rather
    // than be cut at the plot's edge.
    const QFontMetrics metrics(guideNote_->font());
    QStringList lines = guideText_.split(QLatin1Char('\n'));
    const auto breakAtMiddle = [&lines](qsizetype i) {
        const QString line = lines[i];
        const qsizetype middle = line.size() / 2;
        const qsizetype before = line.lastIndexOf(QLatin1Char(' '), middle);
        const qsizetype after = line.indexOf(QLatin1Char(' '), middle);
        const qsizetype at = before < 0 ? after : after < 0 ? before : (middle - before <= after - middle ? before : after);
        if (at > 0) {
            lines[i] = line.left(at);
            lines.insert(i + 1, line.mid(at + 1));
        }
    };
    if (metrics.horizontalAdvance(lines.back()) > area.width() && lines.size() > 1)
        breakAtMiddle(lines.size() - 1);
    if (metrics.horizontalAdvance(lines.front()) * 2 > area.width())
        breakAtMiddle(0);
    const QString shown = lines.join(QLatin1Char('\n'));
    if (guideNote_->text() != shown)
        guideNote_->setText(shown);
    const QMargins padding = guideNote_->padding();
    const QSize text = metrics.boundingRect(QRect(), Qt::AlignRight, shown).size();
    const QSizeF box(static_cast<double>(text.width() + padding.left() + padding.right()) / area.width(),
                     static_cast<double>(text.height() + padding.top() + padding.bottom()) / area.height());
    switch (EmptiestCorner(drawn, box)) {
    case Corner::BottomRight:
        guideNote_->position->setCoords(1.0, 1.0);
        guideNote_->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
        guideNote_->setTextAlignment(Qt::AlignRight);
        break;
    case Corner::TopLeft:
        guideNote_->position->setCoords(0.0, 0.0);
        guideNote_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        guideNote_->setTextAlignment(Qt::AlignLeft);
        break;
    case Corner::BottomLeft:
        guideNote_->position->setCoords(0.0, 1.0);
        guideNote_->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
        guideNote_->setTextAlignment(Qt::AlignLeft);
        break;
    case Corner::TopRight:
        guideNote_->position->setCoords(1.0, 0.0);
        guideNote_->setPositionAlignment(Qt::AlignRight | Qt::AlignTop);
        guideNote_->setTextAlignment(Qt::AlignRight);
        break;
    }
}

const std::vector<double>& ChartView::GuideX() const
{
    static const std::vector<double> none;
    return guide_ == nullptr ? none : guide_->xs;
}

const std::vector<double>& ChartView::GuideY() const
{
    static const std::vector<double> none;
    return guide_ == nullptr ? none : guide_->ys;
}

void ChartView::SetHandles(const std::vector<QPointF>& handles)
{
    if (handleGraph_ == nullptr && handles.empty())
        return;
    if (handleGraph_ == nullptr) {
        handleGraph_ = plot_->addGraph();
        // Over the traces and the guide's text, with the readout.
        handleGraph_->setLayer(QLatin1String(OverlayLayer));
        handleGraph_->setLineStyle(QCPGraph::lsNone);
        handleGraph_->removeFromLegend();
        handleRing_ = new QCPItemTracer(plot_);
        handleRing_->setStyle(QCPItemTracer::tsCircle);
        handleRing_->setSelectable(false);
        handleRing_->setLayer(QLatin1String(OverlayLayer));
        ApplyAppearance();
    }
    const bool shownBefore = !handles_.empty();
    handles_ = handles;
    if (shownBefore != !handles_.empty() && zoom_->Automatic() && !draggedHandle_)
        FitAxes(); // room for the handles at the edges, or none any more
    if (handles_.empty())
        selectedHandle_.reset();
    else if (selectedHandle_ && *selectedHandle_ >= static_cast<int>(handles_.size()))
        selectedHandle_ = static_cast<int>(handles_.size()) - 1;
    PlaceHandles();
}

void ChartView::PlaceHandles()
{
    if (handleGraph_ == nullptr)
        return;
    QVector<double> xs, ys;
    for (const QPointF& handle : handles_) {
        xs.push_back(handle.x());
        ys.push_back(handle.y());
    }
    handleGraph_->setData(xs, ys, true);
    handleGraph_->setVisible(!handles_.empty());
    handleRing_->setVisible(selectedHandle_.has_value() && hasFocus());
    if (selectedHandle_)
        handleRing_->position->setCoords(handles_[static_cast<std::size_t>(*selectedHandle_)]);
    UpdateAccessibleDescription();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::SelectHandle(int index)
{
    if (index < 0 || index >= static_cast<int>(handles_.size()))
        return;
    selectedHandle_ = index;
    PlaceHandles();
}

void ChartView::MoveHandle(int index, double y)
{
    if (index < 0 || index >= static_cast<int>(handles_.size()))
        return;
    handles_[static_cast<std::size_t>(index)].setY(y);
    PlaceHandles();
    emit HandleMoved(index, y);
    emit HandleReleased(index);
}

QPoint ChartView::PixelAt(QPointF point) const
{
    plot_->LayOutNow();
    return QPoint(static_cast<int>(std::lround(plot_->xAxis->coordToPixel(point.x()))),
                  static_cast<int>(std::lround(plot_->yAxis->coordToPixel(point.y()))));
}

bool ChartView::GrabHandle(QPoint pixel)
{
    if (handles_.empty())
        return false;
    plot_->LayOutNow();
    std::optional<int> nearest;
    double best = HandleReach * (projector_ ? ProjectorScale : 1);
    for (std::size_t i = 0; i < handles_.size(); ++i) {
        const double dx = plot_->xAxis->coordToPixel(handles_[i].x()) - pixel.x();
        const double dy = plot_->yAxis->coordToPixel(handles_[i].y()) - pixel.y();
        const double distance = std::hypot(dx, dy);
        if (distance <= best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    if (!nearest)
        return false;
    setFocus(Qt::MouseFocusReason);
    draggedHandle_ = nearest;
    selectedHandle_ = nearest;
    PlaceHandles();
    return true;
}

void ChartView::DragHandleTo(QPoint pixel)
{
    if (!draggedHandle_)
        return;
    const double y = plot_->yAxis->pixelToCoord(pixel.y());
    if (!std::isfinite(y))
        return;
    handles_[static_cast<std::size_t>(*draggedHandle_)].setY(y);
    PlaceHandles();
    emit HandleMoved(*draggedHandle_, y);
}

void ChartView::DropHandle()
{
    if (!draggedHandle_)
        return;
    const int index = *draggedHandle_;
    draggedHandle_.reset();
    emit HandleReleased(index);
    RefitAndShow();
}

void ChartView::SetSampleMarks(int series, const SampleMarks& marks)
{
    const ChartSeries& s = series_.at(static_cast<std::size_t>(series));
    if (samples_ == nullptr) {
        if (marks.drawing == SampleDrawing::None)
            return;
        samples_ = std::make_unique<ChartSamples>(*plot_);
        samples_->SetAppearance(projector_ ? ProjectorScale : 1);
        // Every layout, the screen's or a picture's, knows the range and the width the samples
        // are drawn for, and comes before the drawing.
        connect(plot_, &QCustomPlot::afterLayout, this, [this] { UpdateSamples(); });
    }
    // The same marks again (every request sets them) leave the chart undrawn.
    if (samples_->SetMarks(static_cast<std::size_t>(series), marks, s.colour))
        plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::UpdateSamples()
{
    if (samples_ == nullptr || updatingSamples_)
        return;
    updatingSamples_ = true;
    const ChartSamples::Change change = samples_->Update(series_, *plot_->xAxis, quantities_);
    if (change.key)
        SetLegendVisible(legendWanted_);
    // New names in the key, laid out before the drawing that follows this layout.
    if (FitLegendColumns() || change.key)
        plot_->LayOutAgain();
    if (change.shown)
        UpdateAccessibleDescription();
    updatingSamples_ = false;
}

bool ChartView::FitLegendColumns()
{
    QCPLegend& key = *plot_->legend;
    if (!key.visible())
        return false;
    // As many names in a row as its width holds; all of them where they fit, as the key always
    // had: the samples' names would otherwise be cut off on a narrow or magnified chart.
    const int room = plot_->viewport().width() - key.margins().left() - key.margins().right();
    int width = 0;
    int columns = 0;
    while (columns < key.itemCount()) {
        width += key.item(columns)->minimumOuterSizeHint().width() + (columns > 0 ? key.columnSpacing() : 0);
        if (width > room)
            break;
        ++columns;
    }
    const int wrap = columns >= key.itemCount() ? 0 : std::max(1, columns);
    if (wrap == key.wrap())
        return false;
    key.setWrap(wrap);
    key.setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
    return true;
}

bool ChartView::SamplesShown(int series) const
{
    plot_->LayOutNow();
    return samples_ != nullptr && samples_->Shown(static_cast<std::size_t>(series));
}

std::vector<QPointF> ChartView::SampleDots(int series) const
{
    plot_->LayOutNow();
    return samples_ == nullptr ? std::vector<QPointF>{} : samples_->Dots(static_cast<std::size_t>(series));
}

std::vector<QPointF> ChartView::SampleLine(int series) const
{
    plot_->LayOutNow();
    return samples_ == nullptr ? std::vector<QPointF>{} : samples_->Line(static_cast<std::size_t>(series));
}

void ChartView::ShowInputSpan(const InputSpan& span, const Trace& continuation)
{
    const bool sameSpan = span_ && span_->lower == span.lower && span_->upper == span.upper &&
                          span_->note == span.note && span_->description == span.description &&
                          span_->continuationName == span.continuationName;
    if (sameSpan && SamePoints(continuation_->xs, continuation.XValues()) &&
        SamePoints(continuation_->ys, continuation.YValues()))
        return;
    if (continuation_ == nullptr) {
        QColor faint = series_.empty() ? QColor(Qt::gray) : series_.front().colour;
        faint.setAlpha(ContinuationAlpha);
        QCPGraph* graph = plot_->addGraph();
        graph->setLineStyle(QCPGraph::lsLine);
        graph->setScatterStyle(QCPScatterStyle::ssNone);
        graph->removeFromLegend();
        continuation_ = std::make_unique<ChartSeries>(ChartSeries{graph, {}, faint, {}, {}, {}});
        spanItems_ = new ChartSpanItems(plot_);
        readout_->SetExtension(continuation_.get());
        ApplyAppearance();
    }
    span_ = span;
    continuation_->name = span.continuationName;
    continuation_->xs = continuation.XValues();
    continuation_->ys = continuation.YValues();
    continuation_->ranges = FillGraph(*continuation_->graph->data(), continuation_->xs, continuation_->ys, ShownValues::AsGiven);
    continuation_->graph->setVisible(true);
    spanItems_->Place(span.lower, span.upper);
    spanItems_->SetVisible(true);
    if (Note() != span.note)
        SetNote(span.note);
    RefitAndShow();
}

void ChartView::RefitAndShow()
{
    if (zoom_->Automatic() && !draggedHandle_)
        FitAxes();
    ShowBeyondRange();
    UpdateAccessibleDescription();
    plot_->replot(QCustomPlot::rpQueuedReplot);
    AfterReadout(readout_->Refresh());
}

void ChartView::ClearInputSpan()
{
    if (!span_)
        return;
    span_.reset();
    continuation_->xs.clear();
    continuation_->ys.clear();
    continuation_->ranges = {};
    continuation_->graph->data()->clear();
    continuation_->graph->setVisible(false);
    spanItems_->SetVisible(false);
    SetNote({});
    RefitAndShow();
}

const std::vector<double>& ChartView::ContinuationX() const
{
    static const std::vector<double> none;
    return continuation_ == nullptr ? none : continuation_->xs;
}

const std::vector<double>& ChartView::ContinuationY() const
{
    static const std::vector<double> none;
    return continuation_ == nullptr ? none : continuation_->ys;
}

void ChartView::ShowBeyondRange()
{
    bool beyond = false;
    for (const ChartSeries& s : series_)
        for (const std::optional<QCPRange>& range : {s.ranges.key, s.ranges.value})
            beyond = beyond || (range && !QCPRange::validRange(*range));
    if (span_)
        for (const std::optional<QCPRange>& range : {continuation_->ranges.key, continuation_->ranges.value})
            beyond = beyond || (range && !QCPRange::validRange(*range));
    if (!beyond && beyondRange_ == nullptr)
        return;
    if (beyondRange_ == nullptr) {
        beyondRange_ = new QCPItemText(plot_);
        beyondRange_->setClipToAxisRect(true);
        beyondRange_->position->setType(QCPItemPosition::ptAxisRectRatio);
        beyondRange_->position->setCoords(0.5, 0.5);
        beyondRange_->setPositionAlignment(Qt::AlignCenter);
        beyondRange_->setTextAlignment(Qt::AlignCenter);
        beyondRange_->setBrush(QBrush(palette().color(QPalette::Base)));
        beyondRange_->setPadding(QMargins(6, 4, 6, 4));
        beyondRange_->setText(QString::fromUtf8("Valeurs trop grandes pour être dessinées :\nréduisez les coefficients,\n"
                                                "les amplitudes ou x max."));
        beyondRange_->setVisible(false);
    }
    if (beyondRange_->visible() != beyond) {
        beyondRange_->setVisible(beyond);
        UpdateAccessibleDescription();
    }
}

void ChartView::SetTitleRemark(const QString& remark)
{
    titleRemarkText_ = remark;
    if (titleRemark_ == nullptr && remark.isEmpty())
        return;
    if (titleRemark_ == nullptr) {
        titleRemark_ = new QCPItemText(plot_);
        titleRemark_->setClipToAxisRect(false);
        titleRemark_->position->setType(QCPItemPosition::ptAbsolute);
        titleRemark_->setPositionAlignment(Qt::AlignRight | Qt::AlignTop);
        titleRemark_->setColor(palette().color(QPalette::PlaceholderText));
        titleRemark_->setFont(font());
        // After the layout, not before the replot: the title's row then has the chart's new width,
        // and a chart narrowed (a side panel shown, the window made smaller) keeps its remark inside.
        connect(plot_, &QCustomPlot::afterLayout, this, [this] { PlaceTitleRemark(); });
    }
    PlaceTitleRemark();
    UpdateAccessibleDescription();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::PlaceTitleRemark()
{
    if (titleRemark_ == nullptr)
        return;
    // Right of the centred title, in its row, shortened to the room the title leaves.
    const auto* title = static_cast<QCPTextElement*>(plot_->plotLayout()->element(0, 0));
    const QRect row = title->outerRect();
    const int titleWidth = QFontMetrics(title->font()).horizontalAdvance(title->text());
    const int room = row.right() - 4 - (row.center().x() + titleWidth / 2 + 12);
    const QString shown = QFontMetrics(titleRemark_->font()).elidedText(titleRemarkText_, Qt::ElideRight, std::max(0, room));
    titleRemark_->setText(shown);
    titleRemark_->setVisible(!titleRemarkText_.isEmpty() && room >= 40 && !shown.isEmpty());
    titleRemark_->position->setCoords(row.right() - 4, row.top() + 2);
}

QString ChartView::BeyondRangeNote() const
{
    return beyondRange_ != nullptr && beyondRange_->visible() ? beyondRange_->text() : QString();
}

void ChartView::Redraw(int series)
{
    ChartSeries& s = series_.at(static_cast<std::size_t>(series));
    s.ranges = FillGraph(*s.graph->data(), s.xs, s.ys, quantities_.ShowsLevel() ? ShownValues::Dbv : ShownValues::AsGiven);
    if (samples_ != nullptr)
        samples_->Invalidate();
}

bool ChartView::FitAxes()
{
    const QCPRange x = plot_->xAxis->range();
    const QCPRange y = plot_->yAxis->range();
    // What rescaleAxes(i > 0) on each graph in turn gives, from the ranges found while filling.
    for (std::size_t i = 0; i < series_.size(); ++i)
        FitAxisTo(*plot_->xAxis, series_[i].ranges.key, i > 0);
    if (span_) {
        FitAxisTo(*plot_->xAxis, continuation_->ranges.key, true);
        FitAxisTo(*plot_->xAxis, QCPRange(span_->lower, span_->upper), true);
        // A mark on the axis itself would be hidden by it: a little room beyond it there.
        QCPRange range = plot_->xAxis->range();
        const double room = range.size() * SpanEdgeRoom;
        if (span_->lower <= range.lower)
            range.lower -= room;
        if (span_->upper >= range.upper)
            range.upper += room;
        plot_->xAxis->setRange(range);
    }
    if (guide_ != nullptr && guide_->graph->visible())
        FitAxisTo(*plot_->xAxis, guide_->ranges.key, true);
    if (!handles_.empty()) {
        // A handle at an end of the curve stands whole inside the plotting area, to be seen and taken.
        QCPRange range = plot_->xAxis->range();
        const double room = range.size() * HandleEdgeRoom;
        plot_->xAxis->setRange(range.lower - room, range.upper + room);
    }
    // A spectrum's last point stands one step below half its rate: a mark there would fall just
    // outside. Only a mark that close is brought in; one far beyond stays out of the view.
    if (const std::optional<double> mark = FrequencyMark()) {
        QCPRange range = plot_->xAxis->range();
        if (*mark >= range.upper && *mark <= range.upper + range.size() * FrequencyMarkReach) {
            range.upper = *mark + range.size() * SpanEdgeRoom;
            plot_->xAxis->setRange(range);
        }
    }
    FitVerticalAxis(true);
    return plot_->xAxis->range() != x || plot_->yAxis->range() != y;
}

void ChartView::FitVerticalAxis(bool withMarks)
{
    for (std::size_t i = 0; i < series_.size(); ++i)
        FitAxisTo(*plot_->yAxis, series_[i].ranges.value, i > 0);
    if (span_)
        FitAxisTo(*plot_->yAxis, continuation_->ranges.value, true);
    if (guide_ != nullptr && guide_->graph->visible())
        FitAxisTo(*plot_->yAxis, guide_->ranges.value, true);
    if (!handles_.empty()) {
        QCPRange range = plot_->yAxis->range();
        const double room = range.size() * HandleEdgeRoom;
        plot_->yAxis->setRange(range.lower - room, range.upper + room);
    }
    QCPRange range = plot_->yAxis->range();
    double headroom = 0.0;
    // Marks stand above a line that falls between two bins (the trace reads less than the
    // prediction there): the vertical axis reaches the highest, with room for its ring and name.
    const std::optional<double> highestMark = withMarks ? lineMarks_->HighestShownY() : std::nullopt;
    if (highestMark) {
        range.upper = std::max(range.upper, *highestMark);
        headroom = MarkHeadroom;
    }
    // In dBV the highest peak would touch the top edge: its tip and its readout need room.
    if (quantities_.ShowsLevel())
        headroom = std::max(headroom, LevelHeadroom);
    if (headroom > 0.0) {
        range.upper += (range.upper - range.lower) * headroom;
        plot_->yAxis->setRange(range);
    }
}

void ChartView::SetLegendVisible(bool visible)
{
    legendWanted_ = visible;
    // An empty key would draw as a bare frame.
    const bool shown = visible && plot_->legend->itemCount() > 0;
    QCPLayoutGrid* layout = plot_->plotLayout();
    if (shown && plot_->legend->layout() == nullptr) {
        const int row = layout->rowCount(); // under the title and the plotting area
        layout->addElement(row, 0, plot_->legend);
        layout->setRowStretchFactor(row, 0.001); // its own height, no more
    } else if (!shown && plot_->legend->layout() != nullptr) {
        layout->take(plot_->legend);
        layout->simplify();
    }
    plot_->legend->setVisible(shown);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

bool ChartView::LegendVisible() const { return plot_->legend->visible(); }

void ChartView::SetLevelView(bool level)
{
    if (!quantities_.level || level == quantities_.levelView)
        return;
    quantities_.levelView = level;
    lineMarks_->SetLevelView(level);
    for (int i = 0; i < SeriesCount(); ++i)
        Redraw(i);
    // Volts and dBV share no range: the vertical axis always fits again, to the traces alone.
    if (zoom_->Automatic())
        FitAxes();
    else
        FitVerticalAxis(false);
    UpdateAxisTitles();
    AfterReadout(readout_->Refresh());
    PlaceHighlight();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::SetProjectorMode(bool on)
{
    projector_ = on;
    ApplyAppearance();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::ApplyAppearance()
{
    const int scale = projector_ ? ProjectorScale : 1;
    QFont base = font();
    base.setPointSizeF(base.pointSizeF() * scale);
    QFont titleFont = base;
    titleFont.setBold(true);
    static_cast<QCPTextElement*>(plot_->plotLayout()->element(0, 0))->setFont(titleFont);
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
        axis->setLabelFont(base);
        axis->setTickLabelFont(base);
        for (auto setPen : {&QCPAxis::setBasePen, &QCPAxis::setTickPen, &QCPAxis::setSubTickPen}) {
            (axis->*setPen)(QPen(Qt::black, scale));
        }
    }
    plot_->legend->setFont(base);
    if (note_ != nullptr)
        note_->setFont(base);
    if (titleRemark_ != nullptr)
        titleRemark_->setFont(base);
    items_->readout->setFont(base);
    items_->zoomMark->setFont(base);
    items_->peakMark->setSize(PeakMarkSize * scale);
    items_->peakMark->setPen(QPen(Qt::black, scale));
    items_->highlightBand->setPen(QPen(HighlightBandColour, HighlightWidth * scale, Qt::SolidLine, Qt::FlatCap));
    items_->highlightRing->setSize(HighlightRingSize * scale);
    items_->highlightRing->setPen(QPen(HighlightRingColour, 2 * scale));
    lineMarks_->SetAppearance(base, scale);
    if (frequencyMark_ != nullptr)
        frequencyMark_->SetAppearance(base, scale);
    // Width 1 stays a cosmetic one-pixel line, the fastest to draw.
    for (const ChartSeries& s : series_)
        s.graph->setPen(QPen(s.colour, projector_ ? ProjectorScale : 1));
    if (continuation_ != nullptr)
        continuation_->graph->setPen(QPen(continuation_->colour, projector_ ? ProjectorScale : 1, Qt::DashLine));
    if (samples_ != nullptr)
        samples_->SetAppearance(scale);
    if (spanItems_ != nullptr)
        for (QCPItemStraightLine* mark : {spanItems_->lower, spanItems_->upper})
            mark->setPen(QPen(SpanMarkColour, scale, Qt::DashLine));
    if (guide_ != nullptr) {
        guide_->graph->setPen(QPen(GuideColour, GuideWidth * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QFont small = base;
        small.setPointSizeF(base.pointSizeF() * 0.75); // a corner of a 200-pixel chart
        guideNote_->setFont(small);
    }
    if (handleGraph_ != nullptr) {
        handleGraph_->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(HandleColour, 2 * scale), QBrush(Qt::white), HandleSize * scale));
        handleRing_->setSize(HandleRingSize * scale);
        handleRing_->setPen(QPen(HandleColour, scale));
    }
}

void ChartView::SetMouseZoomAndPan(bool enabled)
{
    plot_->setInteraction(QCP::iRangeDrag, enabled);
    plot_->setInteraction(QCP::iRangeZoom, enabled);
}

void ChartView::ZoomAxes(Qt::Orientations axes, double factor, QPoint centre)
{
    plot_->LayOutNow();
    zoom_->ScaleAround(axes, factor, centre);
    ShowZoomMark();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::ShowZoomMark()
{
    if (items_->zoomMark->visible() == zoom_->Marked())
        return;
    items_->zoomMark->setVisible(zoom_->Marked());
    UpdateAccessibleDescription();
    plot_->ReplotOverlay();
}

void ChartView::ZoomToPixelRect(int left, int top, int right, int bottom)
{
    plot_->LayOutNow();
    // The chart control and the plot widget share their origin: no margin between them.
    zoom_->ToPixelRect(left, top, right, bottom);
    plot_->replot();
}

void ChartView::UndoZoom()
{
    zoom_->Undo();
    ShowZoomMark();
    // The series' axes are automatic: they show all points again.
    FitAxes();
    plot_->replot();
}

bool ChartView::AutomaticAxes() const { return zoom_->Automatic(); }
bool ChartView::ZoomMarkVisible() const { return zoom_->Marked(); }

void ChartView::ShowFullView()
{
    zoom_->Reset();
    ShowZoomMark();
    FitAxes();
    plot_->replot(QCustomPlot::rpQueuedReplot);
    emit FullViewRestored();
}

void ChartView::ShowRanges(double xLower, double xUpper, double yLower, double yUpper, bool marked)
{
    zoom_->ShowRanges(xLower, xUpper, yLower, yUpper, marked);
    ShowZoomMark();
    plot_->replot();
}

bool ChartView::FitToLines()
{
    std::vector<SeriesPoints> points;
    for (const ChartSeries& s : series_)
        points.push_back({&s.xs, &s.ys});
    // The named marks of lines worth reading stand inside too, off the edges.
    std::vector<LinePoint> marks;
    for (const LineMark& mark : lineMarks_->Marks())
        marks.push_back({mark.x, mark.y});
    const std::optional<XRange> range = LinesRange(points, marks);
    if (!range)
        return false;
    zoom_->ShowXRange(range->lower, range->upper);
    ShowZoomMark();
    plot_->replot(QCustomPlot::rpQueuedReplot);
    return true;
}

void ChartView::SetLineMarks(std::vector<LineMark> marks)
{
    lineMarks_->SetMarks(std::move(marks));
    if (zoom_->Automatic())
        FitAxes();
    PlaceHighlight();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::ClearLineMarks()
{
    SetLineMarks({});
}

void ChartView::SetFrequencyMark(std::optional<double> x, const QString& name)
{
    if (!x || !std::isfinite(*x)) {
        if (frequencyMark_ == nullptr)
            return;
        frequencyMark_->Hide();
    } else {
        if (frequencyMark_ == nullptr) {
            frequencyMark_ = std::make_unique<ChartFrequencyMark>(plot_); // its items belong to the plot
            ApplyAppearance();
        }
        frequencyMark_->Place(*x, name);
    }
    if (zoom_->Automatic())
        FitAxes();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

std::optional<double> ChartView::FrequencyMark() const
{
    return frequencyMark_ == nullptr ? std::nullopt : frequencyMark_->X();
}

QString ChartView::FrequencyMarkName() const
{
    return frequencyMark_ == nullptr ? QString() : frequencyMark_->Name();
}

const std::vector<LineMark>& ChartView::LineMarks() const
{
    return lineMarks_->Marks();
}

std::vector<QPointF> ChartView::LineMarkPoints() const
{
    std::vector<QPointF> points;
    for (const LineMark& mark : lineMarks_->Marks())
        points.emplace_back(mark.x, lineMarks_->ShownY(mark.y));
    return points;
}

std::vector<PlacedLabel> ChartView::LineLabels() const
{
    plot_->LayOutNow();
    return lineMarks_->Labels();
}

void ChartView::HighlightLine(std::optional<double> x)
{
    highlight_ = x;
    UpdateAccessibleDescription();
    PlaceHighlight();
}

std::optional<QPointF> ChartView::HighlightPoint() const
{
    if (!highlight_ || !items_->highlightRing->visible())
        return std::nullopt;
    return items_->highlightRing->position->coords();
}

void ChartView::PlaceHighlight()
{
    items_->highlightBand->setVisible(highlight_.has_value());
    items_->highlightRing->setVisible(false);
    if (highlight_) {
        const double x = *highlight_;
        items_->highlightBand->point1->setCoords(x, 0.0);
        items_->highlightBand->point2->setCoords(x, 1.0);
        // The ring on the mark at x, else on the spectrum's own point there.
        std::optional<double> y;
        // The window hands back the very x of a mark, hence the exact comparison.
        const std::vector<LineMark>& marks = lineMarks_->Marks();
        const auto mark = std::find_if(marks.begin(), marks.end(), [x](const LineMark& m) { return m.x == x; });
        if (mark != marks.end())
            y = lineMarks_->ShownY(mark->y);
        if (!y && !series_.empty()) {
            const std::optional<std::size_t> nearest = NearestPoint(series_.front().xs, x);
            if (nearest)
                y = quantities_.ShownY(series_.front().ys[*nearest]);
        }
        if (y) {
            items_->highlightRing->position->setCoords(x, *y);
            items_->highlightRing->setVisible(true);
        }
    }
    plot_->ReplotOverlay();
}

void ChartView::SetReadoutKind(ReadoutKind kind) { readout_->SetKind(kind); }
bool ChartView::ReadoutVisible() const { return readout_->Visible(); }
QString ChartView::ReadoutText() const { return readout_->Text(); }
std::optional<double> ChartView::ReadoutX() const { return readout_->Key(); }

void ChartView::ShowReadoutAt(int pixelX)
{
    plot_->LayOutNow();
    AfterReadout(readout_->ShowAt(plot_->xAxis->pixelToCoord(pixelX)));
}

void ChartView::StepReadout(int direction)
{
    plot_->LayOutNow();
    AfterReadout(readout_->Step(direction));
}

void ChartView::HideReadout()
{
    AfterReadout(readout_->Hide());
}

void ChartView::AfterReadout(ReadoutChange change)
{
    if (change == ReadoutChange::None)
        return;
    UpdateAccessibleDescription();
    plot_->ReplotOverlay();
}

void ChartView::UpdateAccessibleDescription()
{
    QStringList parts;
    if (span_)
        parts << span_->description;
    if (!BeyondRangeNote().isEmpty())
        parts << BeyondRangeNote().replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!titleRemarkText_.isEmpty())
        parts << titleRemarkText_;
    if (!guideText_.isEmpty())
        parts << QString::fromUtf8("courbe idéale en gris : ") + QString(guideText_).replace(QLatin1Char('\n'), QStringLiteral(", "));
    if (!handles_.empty())
        parts << (selectedHandle_ ? QString::fromUtf8("poignée %1 sur %2 choisie : flèches haut et bas pour la déplacer")
                                        .arg(*selectedHandle_ + 1)
                                        .arg(handles_.size())
                                  : QString::fromUtf8("%1 poignées sur la courbe : flèches gauche et droite pour en choisir une")
                                        .arg(handles_.size()));
    if (!readout_->Text().isEmpty())
        parts << readout_->Text();
    if (zoom_->Marked())
        parts << QStringLiteral("zoom");
    if (samples_ != nullptr && !samples_->ShownNames().isEmpty())
        parts << QString::fromUtf8("marqués : ") + samples_->ShownNames().join(QStringLiteral(", "));
    if (highlight_)
        parts << QString::fromUtf8("raie mise en évidence : %1")
                         .arg(QString::fromStdString(DisplayNumber(*highlight_, ReadoutXDigits))) +
                     QChar(0x00A0) + quantities_.x.unit;
    setAccessibleDescription(parts.join(QStringLiteral(" ; ")));
}

bool ChartView::event(QEvent* event)
{
    // The chart's own keys win over a window's shortcut for the same keys while it has the focus.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool handleKey = !handles_.empty() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
        if (key->matches(QKeySequence::Copy) || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || handleKey) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ChartView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopyPicture();
        return;
    }
    if (!handles_.empty()) {
        const int last = static_cast<int>(handles_.size()) - 1;
        switch (event->key()) {
        case Qt::Key_Left:
            SelectHandle(selectedHandle_ ? std::max(0, *selectedHandle_ - 1) : 0);
            return;
        case Qt::Key_Right:
            SelectHandle(selectedHandle_ ? std::min(last, *selectedHandle_ + 1) : 0);
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (selectedHandle_) {
                const double step = (YMax() - YMin()) * HandleKeyStep * (event->key() == Qt::Key_Up ? 1 : -1);
                MoveHandle(*selectedHandle_, handles_[static_cast<std::size_t>(*selectedHandle_)].y() + step);
            }
            return;
        default:
            break;
        }
    }
    switch (event->key()) {
    case Qt::Key_Left:
        StepReadout(-1);
        return;
    case Qt::Key_Right:
        StepReadout(+1);
        return;
    case Qt::Key_Escape:
        if (ReadoutVisible()) {
            HideReadout();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ChartView::WheelZoom(Qt::Orientations axes, double factor, QPoint centre)
{
    ZoomAxes(axes, factor, centre);
}

void ChartView::Panned()
{
    zoom_->MarkUser();
    ShowZoomMark();
}

void ChartView::RectangleZoom(const QRect& rect)
{
    ZoomToPixelRect(rect.left(), rect.top(), rect.right(), rect.bottom());
    zoom_->MarkUser();
    ShowZoomMark();
}

void ChartView::WholeViewAsked()
{
    ShowFullView();
}

void ChartView::PointerAt(int pixelX)
{
    ShowReadoutAt(pixelX);
}

void ChartView::PointerLeft()
{
    HideReadout();
}

void ChartView::Clicked(QPoint pixel)
{
    for (const PlacedLabel& label : lineMarks_->Labels())
        if (label.box.contains(pixel)) {
            OpenLineName(label.x);
            return;
        }
}

QString ChartView::TipAt(QPoint pixel) const
{
    for (const PlacedLabel& label : lineMarks_->Labels())
        if (label.box.contains(pixel)) {
            for (const LineMark& mark : lineMarks_->Marks())
                if (mark.x == label.x && !mark.detail.isEmpty())
                    return label.opened ? QString() : mark.detail;
            return {};
        }
    return {};
}

void ChartView::OpenLineName(double x)
{
    lineMarks_->ToggleOpened(x);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (!handles_.empty()) {
        if (!selectedHandle_)
            selectedHandle_ = static_cast<int>(handles_.size()) / 2;
        PlaceHandles();
    }
    plot_->update();
    emit Activated();
}

void ChartView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (!handles_.empty())
        PlaceHandles();
    plot_->update();
}

QImage ChartView::ToImage(QSize size) const
{
    const HoverHidden hidden(*items_);
    return PlotImage(*plot_, size, PictureScale(size, this->size()));
}

void ChartView::PaintOn(QPaintDevice& device, QSize size) const
{
    const HoverHidden hidden(*items_);
    PaintPlot(*plot_, device, size, PictureScale(size, this->size()));
}

void ChartView::PaintOnPaper(QCPPainter& painter, const QRectF& box, double textPoints) const
{
    const HoverHidden hidden(*items_);
    // The size the chart's text has on the screen: the widget's font, doubled in projector mode.
    double points = font().pointSizeF();
    if (points <= 0.0)
        points = font().pixelSize() * 72.0 / logicalDpiY();
    points *= projector_ ? ProjectorScale : 1;
    PaintPlotInBox(*plot_, painter, box, textPoints / points);
}

void ChartView::CopyPicture()
{
    QGuiApplication::clipboard()->setImage(ToImage(plot_->size()));
    emit PictureCopied();
}

QRect ChartView::LegendArea() const
{
    if (!plot_->legend->visible())
        return {};
    plot_->LayOutNow();
    return plot_->legend->outerRect();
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
    return series_.at(static_cast<std::size_t>(series)).graph->data()->size();
}

void ChartView::ReplotNow()
{
    plot_->replot(QCustomPlot::rpImmediateRefresh);
}

} // namespace distorsia::app
