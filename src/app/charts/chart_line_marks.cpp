#include "charts/chart_line_marks.hpp"

#include "analysis/db_scale.hpp"
#include "charts/label_layout.hpp"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

const QString MarksLayer = QStringLiteral("raies");
const QColor MarkColour(20, 50, 150);            // dark blue, apart from the red spectrum
const QColor LabelBackground(255, 255, 255, 210); // the name stays readable over the traces
constexpr double MarkRadius = 4.0;               // pixels, before the projector scale
constexpr double LowMarkRadius = 1.5;            // pixels; a dot for a mark too low to name
constexpr double LabelGap = MarkRadius + 2.0;    // pixels between a mark's centre and its name
constexpr double LabelPadding = 2.0;             // pixels around a name's text
// A name only for a mark standing this far above the bottom of the plotting area: lower
// ones sit on the axis among many others (zooming in vertically lifts and names them).
constexpr double LowestNamedMark = 6.0;          // pixels

} // namespace

ChartLineMarks::ChartLineMarks(QCustomPlot* plot) : QCPLayerable(plot)
{
    if (plot->layer(MarksLayer) == nullptr)
        plot->addLayer(MarksLayer, plot->layer(QStringLiteral("main")), QCustomPlot::limAbove);
    setLayer(MarksLayer);
    setAntialiased(true);
}

void ChartLineMarks::SetMarks(std::vector<LineMark> marks)
{
    // No NaN or infinity reaches the drawing.
    std::erase_if(marks, [](const LineMark& m) { return !std::isfinite(m.x) || !std::isfinite(m.y); });
    // Strongest first; equal ones in ascending x so that the layout does not depend on the caller's order.
    std::stable_sort(marks.begin(), marks.end(), [](const LineMark& a, const LineMark& b) {
        return std::fabs(a.y) != std::fabs(b.y) ? std::fabs(a.y) > std::fabs(b.y) : a.x < b.x;
    });
    marks_ = std::move(marks);
    opened_.clear();
}

void ChartLineMarks::ToggleOpened(double x)
{
    const auto found = std::find(opened_.begin(), opened_.end(), x);
    if (found != opened_.end())
        opened_.erase(found);
    else if (std::any_of(marks_.begin(), marks_.end(), [x](const LineMark& m) { return m.x == x && !m.detail.isEmpty(); }))
        opened_.push_back(x);
}

void ChartLineMarks::SetAppearance(const QFont& font, int scale)
{
    font_ = font;
    scale_ = scale;
}

double ChartLineMarks::ShownY(double y) const
{
    return level_ ? ToDbv(y) : std::fabs(y);
}

std::optional<double> ChartLineMarks::HighestShownY() const
{
    std::optional<double> highest;
    for (const LineMark& mark : marks_)
        highest = std::max(highest.value_or(ShownY(mark.y)), ShownY(mark.y));
    return highest;
}

QPointF ChartLineMarks::MarkPixel(const LineMark& mark) const
{
    return {mParentPlot->xAxis->coordToPixel(mark.x), mParentPlot->yAxis->coordToPixel(ShownY(mark.y))};
}

std::vector<PlacedLabel> ChartLineMarks::Labels() const
{
    const QRectF area = mParentPlot->axisRect()->rect();
    const QFontMetricsF metrics(font_);
    const double padding = LabelPadding * scale_;
    std::vector<LabelRequest> requests;
    std::vector<PlacedLabel> named;
    std::vector<QRectF> rings;
    const double radius = MarkRadius * scale_;
    // The opened names first, so that the one just clicked is given a place.
    for (bool opened : {true, false}) {
        for (const LineMark& mark : marks_) {
            const QPointF pixel = MarkPixel(mark);
            if (!area.contains(pixel) || area.bottom() - pixel.y() < LowestNamedMark * scale_)
                continue;
            const bool isOpened = std::find(opened_.begin(), opened_.end(), mark.x) != opened_.end();
            if (isOpened != opened)
                continue;
            rings.emplace_back(pixel - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
            const QString& text = opened ? mark.detail : mark.name;
            if (text.isEmpty())
                continue;
            const QSizeF size = metrics.boundingRect(QRectF(), Qt::AlignLeft, text).size();
            requests.push_back({pixel, QSizeF(size.width() + 2 * padding, size.height() + 2 * padding)});
            named.push_back({text, {}, mark.x, opened});
        }
    }
    const std::vector<std::optional<QRectF>> boxes = PlaceLabels(requests, area, LabelGap * scale_, rings);
    std::vector<PlacedLabel> labels;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]) {
            named[i].box = *boxes[i];
            labels.push_back(named[i]);
        }
    return labels;
}

void ChartLineMarks::applyDefaultAntialiasingHint(QCPPainter* painter) const
{
    applyAntialiasingHint(painter, mAntialiased, QCP::aeItems);
}

QRect ChartLineMarks::clipRect() const
{
    return mParentPlot->axisRect()->rect();
}

void ChartLineMarks::draw(QCPPainter* painter)
{
    if (marks_.empty())
        return;
    // Rings where a name may stand; dots on the axis, where hundreds of faint lines (the images
    // of a resample) would otherwise draw a thick blue rope.
    const double bottom = mParentPlot->axisRect()->rect().bottom();
    painter->setPen(QPen(MarkColour, 1.5 * scale_));
    for (const LineMark& mark : marks_) {
        const QPointF pixel = MarkPixel(mark);
        const bool low = bottom - pixel.y() < LowestNamedMark * scale_;
        const double radius = (low ? LowMarkRadius : MarkRadius) * scale_;
        painter->setBrush(low ? QBrush(MarkColour) : QBrush(Qt::NoBrush));
        painter->drawEllipse(pixel, radius, radius);
    }
    painter->setFont(font_);
    for (const PlacedLabel& label : Labels()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(LabelBackground);
        painter->drawRect(label.box);
        painter->setPen(MarkColour);
        const double padding = LabelPadding * scale_;
        painter->drawText(label.box.adjusted(padding, padding, -padding, -padding), Qt::AlignLeft | Qt::AlignVCenter,
                          label.name);
    }
}

} // namespace distorsia::app
