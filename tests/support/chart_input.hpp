#pragma once
// The mouse as a person uses it on a chart: wheel notches and a right-button drag delivered to
// the chart's drawing surface, in the chart control's pixels (they share their origin).
#include "charts/chart_view.hpp"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

namespace distorsia::testing {

inline QWidget* ChartSurface(app::ChartView& chart)
{
    return chart.findChild<QWidget*>(QStringLiteral("ChartPlot"));
}

// `notches` > 0 turns the wheel away from the user (magnifies).
inline void TurnWheel(app::ChartView& chart, QPoint at, int notches, Qt::KeyboardModifiers modifiers)
{
    QWidget* surface = ChartSurface(chart);
    QWheelEvent event(QPointF(at), surface->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &event);
}

inline void Drag(app::ChartView& chart, Qt::MouseButton button, QPoint from, QPoint to)
{
    QWidget* surface = ChartSurface(chart);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton changed, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), surface->mapToGlobal(QPointF(at)), changed, held, Qt::NoModifier);
        QApplication::sendEvent(surface, &event);
    };
    send(QEvent::MouseButtonPress, from, button, button);
    send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    send(QEvent::MouseMove, to, Qt::NoButton, button);
    send(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

inline void MoveMouse(app::ChartView& chart, QPoint at)
{
    QWidget* surface = ChartSurface(chart);
    QMouseEvent event(QEvent::MouseMove, QPointF(at), surface->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(surface, &event);
}

} // namespace distorsia::testing
