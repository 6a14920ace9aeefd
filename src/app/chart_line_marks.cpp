#include "app/chart_line_marks.hpp"

#include "app/db_scale.hpp"
#include "app/label_layout.hpp"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

const QString MarksLayer = QStringLiteral("raies");
const QColor MarkColour(20, 50, 150);            // dark blue, apart from the red spectrum
const QColor LabelBackground(255, 255, 255, 210); // the name stays readable over the traces
constexpr double MarkRadius = 4.0;               // pixels, before the projector scale
constexpr double LabelGap = 3.0;                 // pixels between a mark and its name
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
    std::vector<const LineMark*> named;
    for (const LineMark& mark : marks_) {
        const QPointF pixel = MarkPixel(mark);
        if (mark.name.isEmpty() || !area.contains(pixel) || area.bottom() - pixel.y() < LowestNamedMark * scale_)
            continue;
        requests.push_back({pixel, QSizeF(metrics.horizontalAdvance(mark.name) + 2 * padding, metrics.height() + 2 * padding)});
        named.push_back(&mark);
    }
    const std::vector<std::optional<QRectF>> boxes = PlaceLabels(requests, area, LabelGap * scale_);
    std::vector<PlacedLabel> labels;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i])
            labels.push_back({named[i]->name, *boxes[i]});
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
    const double radius = MarkRadius * scale_;
    painter->setPen(QPen(MarkColour, 1.5 * scale_));
    painter->setBrush(Qt::NoBrush);
    for (const LineMark& mark : marks_)
        painter->drawEllipse(MarkPixel(mark), radius, radius);
    painter->setFont(font_);
    for (const PlacedLabel& label : Labels()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(LabelBackground);
        painter->drawRect(label.box);
        painter->setPen(MarkColour);
        painter->drawText(label.box, Qt::AlignCenter, label.name);
    }
}

} // namespace distorsia::app
