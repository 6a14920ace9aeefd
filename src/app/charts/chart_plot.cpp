#include "charts/chart_plot.hpp"

#include <QPainter>
#include <QHelpEvent>
#include <QRubberBand>
#include <QToolTip>

#include <cmath>

namespace distorsia::app {
namespace {

constexpr double WheelZoomPerNotch = 0.85; // range factor per wheel notch (120 eighths of a degree)
constexpr int SmallestZoomRect = 4;        // pixels; a smaller right drag is a click, not a zoom

} // namespace

ChartItems::ChartItems(QCustomPlot* plot)
    : highlightBand(new QCPItemStraightLine(plot)), highlightRing(new QCPItemTracer(plot)), readout(new QCPItemText(plot)),
      peakMark(new QCPItemTracer(plot)), cursorLine(new QCPItemStraightLine(plot)), zoomMark(new QCPItemText(plot))
{
    // Every replot clears each paint buffer and every paint blends each one, all the chart's size:
    // with the readout's layer on top and QCustomPlot's own "overlay" (its selection rectangle,
    // unused here) drawn with the rest, a chart has two buffers instead of four. Nothing on the
    // readout's layer meets the colour key, which stands outside the plotting area.
    plot->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    plot->addLayer(QLatin1String(OverlayLayer), plot->layer(QStringLiteral("overlay")), QCustomPlot::limAbove);
    plot->layer(QLatin1String(OverlayLayer))->setMode(QCPLayer::lmBuffered);
    for (QCPAbstractItem* item : std::initializer_list<QCPAbstractItem*>{highlightBand, highlightRing, readout, peakMark, cursorLine, zoomMark}) {
        item->setLayer(QLatin1String(OverlayLayer));
        item->setVisible(false);
        item->setSelectable(false);
    }
    for (QCPItemText* text : {readout, zoomMark}) {
        text->position->setType(QCPItemPosition::ptAxisRectRatio);
        text->setPadding(QMargins(4, 2, 4, 2));
        text->setBrush(QColor(255, 255, 255, 225));
        text->setPen(QPen(Qt::gray));
        text->setColor(Qt::black);
    }
    readout->position->setCoords(0.0, 0.0);
    readout->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    zoomMark->position->setCoords(1.0, 1.0);
    zoomMark->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
    zoomMark->setText(QStringLiteral("zoom"));
    peakMark->setStyle(QCPItemTracer::tsCircle);
    peakMark->setPen(QPen(Qt::black));
    cursorLine->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    highlightRing->setStyle(QCPItemTracer::tsCircle);
}

ChartPlot::ChartPlot(QWidget& owner, ChartMouse& mouse) : QCustomPlot(&owner), owner_(owner), mouse_(mouse)
{
    setObjectName(QStringLiteral("ChartPlot"));
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus); // the chart control takes the focus and the keys
}

void ChartPlot::LayOutNow()
{
    setViewport(rect());
    updateLayout();
}

void ChartPlot::ReplotOverlay()
{
    // A queued replot of the whole chart draws the overlay too.
    if (!mPaintBuffers.isEmpty() && !mReplotting && !mReplotQueued)
        layer(QLatin1String(OverlayLayer))->replot();
    else
        replot(rpQueuedReplot);
}

void ChartPlot::wheelEvent(QWheelEvent* event)
{
    if (!interactions().testFlag(QCP::iRangeZoom)) {
        event->ignore();
        return;
    }
    // Some platforms turn a Shift+wheel into a horizontal wheel: either delta is a notch.
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0)
        return;
    Qt::Orientations axes = Qt::Horizontal | Qt::Vertical;
    if (event->modifiers().testFlag(Qt::ControlModifier))
        axes = Qt::Horizontal;
    else if (event->modifiers().testFlag(Qt::ShiftModifier))
        axes = Qt::Vertical;
    mouse_.WheelZoom(axes, std::pow(WheelZoomPerNotch, delta / 120.0), event->position().toPoint());
    event->accept();
}

void ChartPlot::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton && interactions().testFlag(QCP::iRangeZoom)) {
        rubberOrigin_ = event->pos();
        if (rubberBand_ == nullptr)
            rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
        rubberBand_->setGeometry(QRect(rubberOrigin_, QSize()));
        rubberBand_->show();
        return;
    }
    if (event->button() == Qt::LeftButton && mouse_.GrabHandle(event->pos())) {
        draggingHandle_ = true;
        return;
    }
    if (event->button() == Qt::LeftButton)
        pressedAt_ = event->pos();
    QCustomPlot::mousePressEvent(event);
}

void ChartPlot::mouseMoveEvent(QMouseEvent* event)
{
    if (draggingHandle_) {
        mouse_.DragHandleTo(event->pos());
        return;
    }
    if (rubberBand_ != nullptr && rubberBand_->isVisible()) {
        rubberBand_->setGeometry(QRect(rubberOrigin_, event->pos()).normalized());
        return;
    }
    if (event->buttons().testFlag(Qt::LeftButton) && interactions().testFlag(QCP::iRangeDrag))
        mouse_.Panned();
    QCustomPlot::mouseMoveEvent(event);
    mouse_.PointerAt(event->pos().x());
}

void ChartPlot::mouseReleaseEvent(QMouseEvent* event)
{
    if (draggingHandle_ && event->button() == Qt::LeftButton) {
        draggingHandle_ = false;
        mouse_.DropHandle();
        return;
    }
    if (event->button() == Qt::RightButton && rubberBand_ != nullptr && rubberBand_->isVisible()) {
        rubberBand_->hide();
        const QRect r = QRect(rubberOrigin_, event->pos()).normalized();
        if (r.width() >= SmallestZoomRect && r.height() >= SmallestZoomRect)
            mouse_.RectangleZoom(r);
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pressedAt_) {
        const QPoint moved = event->pos() - *pressedAt_;
        pressedAt_.reset();
        if (moved.manhattanLength() < SmallestZoomRect)
            mouse_.Clicked(event->pos());
    }
}

bool ChartPlot::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = mouse_.TipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QCustomPlot::event(event);
}

void ChartPlot::mouseDoubleClickEvent(QMouseEvent* event)
{
    QCustomPlot::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && interactions().testFlag(QCP::iRangeZoom))
        mouse_.WholeViewAsked();
}

void ChartPlot::paintEvent(QPaintEvent* event)
{
    QCustomPlot::paintEvent(event);
    // The keys act on the chart with the focus: show which one has it.
    if (owner_.hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void ChartPlot::leaveEvent(QEvent* event)
{
    QCustomPlot::leaveEvent(event);
    // The keyboard's readout stays while the chart has the focus.
    if (!owner_.hasFocus())
        mouse_.PointerLeft();
}

} // namespace distorsia::app
