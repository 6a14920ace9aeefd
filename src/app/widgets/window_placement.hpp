#pragma once
// The placement of the main and harmonic windows: the outer frame over the screen's full height
// and its rightmost `width` pixels. Before a window is first shown its frame is not known yet and
// counts as none; placing it again when shown corrects that.
#include <QRect>
#include <QSize>

class QWidget;

namespace distorsia::app {

void PlaceAtRightEdge(QWidget& window, int width);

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
