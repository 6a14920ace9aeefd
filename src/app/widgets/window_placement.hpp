#pragma once
// The placement of the main and harmonic windows: the outer frame over the screen's full height
// and its rightmost `width` pixels. Before a window is first shown its frame is not known yet and
// counts as none; placing it again when shown corrects that.
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

namespace distorsia::app {

void PlaceAtRightEdge(QWidget& window, int width);

// Under a window manager the frame comes some time after the window is shown (the manager
// adopts the window, then says how thick its frame is): calls `place` once, the first time the
// window's frame differs from its client area, so that the frame rather than the client area
// ends up on the screen. Without a frame (offscreen, no manager) it never calls.
void PlaceAgainWhenFramed(QWidget& window, std::function<void()> place);

// Whether a window whose geometry is `geometry` (as restoreGeometry() left it, before any frame)
// can be used on the screens there are: at least `minimum`, no larger than the largest screen's
// available area, and its top edge, where the title bar goes, at least partly on one of them.
// A stored geometry that fails this (a size of 0 or of 100,000 pixels, a screen unplugged since)
// would otherwise come back at every start.
bool GeometryFitsScreens(const QRect& geometry, QSize minimum);

// The modeless show of a companion window: visible and in front; an open window only comes to
// the front. No window (nullptr) shows nothing.
void ShowModeless(QWidget* window);

} // namespace distorsia::app
