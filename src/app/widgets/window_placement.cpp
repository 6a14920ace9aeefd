#include "widgets/window_placement.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

bool GeometryFitsScreens(const QRect& geometry, QSize minimum)
{
    if (geometry.width() < minimum.width() || geometry.height() < minimum.height())
        return false;
    // The title bar stands above the client area: a strip that tall must touch a screen, far
    // enough in from its ends to be grabbed.
    constexpr int TitleBarHeight = 30;
    constexpr int GrabWidth = 50;
    const QRect titleBar(geometry.left() + GrabWidth, geometry.top() - TitleBarHeight,
                         std::max(1, geometry.width() - 2 * GrabWidth), TitleBarHeight + 1);
    bool fits = false;
    bool reachable = false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        fits = fits || (geometry.width() <= available.width() && geometry.height() <= available.height());
        reachable = reachable || available.intersects(titleBar);
    }
    return fits && reachable;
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
