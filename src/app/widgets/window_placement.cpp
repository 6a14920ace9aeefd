#include "widgets/window_placement.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace distorsia::app {

namespace {

// One-shot: watches the window's moves and resizes until its frame is known.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, std::function<void()> place) : QObject(&window), window_(window), place_(std::move(place))
    {
        window.installEventFilter(this);
        // The frame's extents can come after the last move the manager makes (openbox at a scale
        // factor): looked at again every little while, too.
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [this] { PlaceIfFramed(); });
        poll->start(PollMs);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (watched == &window_ && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show))
            PlaceIfFramed();
        return false;
    }

private:
    static constexpr int PollMs = 50;

    void PlaceIfFramed()
    {
        if (done_ || window_.frameGeometry().size() == window_.size())
            return;
        done_ = true;
        window_.removeEventFilter(this);
        deleteLater();
        place_();
    }

    bool done_ = false;
    QWidget& window_;
    std::function<void()> place_;
};

} // namespace

void PlaceAgainWhenFramed(QWidget& window, std::function<void()> place)
{
    if (window.frameGeometry().size() != window.size())
        return; // framed already: the placement just made counted it
    auto* watch = new FrameWatch(window, std::move(place));
    // A manager that frames nothing within this time frames nothing: later moves are the user's.
    constexpr int FramingTimeMs = 3000;
    QTimer::singleShot(FramingTimeMs, watch, [watch] { watch->deleteLater(); });
}

void PlaceAtRightEdge(QWidget& window, int width)
{
    constexpr double UnknownTitleBarPixels = 32.0; // device pixels: a usual title bar and border
    // Height, top, width, left, in that order, measured on the outer frame, within the part of
    // the screen that panels leave.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int frameWidth = frame.width() - window.width();
    int frameHeight = frame.height() - window.height();
    // On X a window manager may frame the window without Qt ever learning the frame's size
    // (openbox at a scale factor, now and then): until it is known, room is left for a title
    // bar, so that the window never reaches past the bottom of the screen. Placed again once
    // the frame is known, it then spans the height exactly.
    if (frameHeight == 0 && QGuiApplication::platformName() == QLatin1String("xcb"))
        frameHeight = static_cast<int>(std::ceil(UnknownTitleBarPixels / window.devicePixelRatioF()));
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
