/*
 * Keeps a dashed vertical line and its name as two QCustomPlot items that are shown and hidden
 * together. Place sets both at one key and remembers it, and Hide forgets it, so X() holds a value
 * exactly while the mark is visible. Heights are in axis-rect ratio, so the line spans the plot
 * whatever the vertical range.
 */
#include "charts/chart_frequency_mark.hpp"

#include <qcustomplot.h>

namespace distorsia::app {
namespace {

const QColor FrequencyMarkColour(110, 110, 110);

} // namespace

ChartFrequencyMark::ChartFrequencyMark(QCustomPlot* plot)
    : line_(new QCPItemStraightLine(plot)), name_(new QCPItemText(plot))
{
    for (QCPAbstractItem* item : std::initializer_list<QCPAbstractItem*>{line_, name_}) {
        item->setLayer(QStringLiteral("grid")); // under the traces: it never hides a line
        item->setSelectable(false);
        item->setClipToAxisRect(true);
        item->setVisible(false);
    }
    // Across the whole height, whatever the vertical range: its ends in the axis rect's ratio.
    line_->point1->setTypeY(QCPItemPosition::ptAxisRectRatio);
    // In axis-rect ratio 0.0 is the top and 1.0 the bottom, so Place's coordinates of 0.0 and 1.0
    // run the line top to bottom and put the name at the top.
    line_->point2->setTypeY(QCPItemPosition::ptAxisRectRatio);
    line_->setPen(QPen(FrequencyMarkColour, 1, Qt::DashLine));
    name_->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    name_->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    name_->setPadding(QMargins(3, 2, 3, 2));
    name_->setColor(FrequencyMarkColour);
}

void ChartFrequencyMark::Place(double x, const QString& name)
{
    x_ = x;
    line_->point1->setCoords(x, 0.0);
    line_->point2->setCoords(x, 1.0);
    name_->position->setCoords(x, 0.0);
    name_->setText(name);
    line_->setVisible(true);
    name_->setVisible(true);
}

void ChartFrequencyMark::Hide()
{
    x_.reset();
    line_->setVisible(false);
    name_->setVisible(false);
}

void ChartFrequencyMark::SetAppearance(const QFont& font, int scale)
{
    // Rebuilds the dash pen at width `scale`, replacing the one-unit pen set at construction; the
    // colour and dash stay the same.
    line_->setPen(QPen(FrequencyMarkColour, scale, Qt::DashLine));
    name_->setFont(font);
}

QString ChartFrequencyMark::Name() const
{
    return name_->text();
}

} // namespace distorsia::app
