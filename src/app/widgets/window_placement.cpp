#include "widgets/window_placement.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace distorsia::app {

void PlaceAtRightEdge(QWidget& window, int width)
{
    // Height, top, width, left, in that order, measured on the outer frame.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = window.frameGeometry();
    const int frameWidth = frame.width() - window.width();
    const int frameHeight = frame.height() - window.height();
    window.resize(width - frameWidth, screen.height() - frameHeight);
    window.move(screen.x() + screen.width() - width, screen.y());
}

void ShowModeless(QWidget* window)
{
    if (window == nullptr)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace distorsia::app
