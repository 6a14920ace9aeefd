#pragma once
// The placement of the main and harmonic windows: the outer frame over the screen's full height
// and its rightmost `width` pixels. Before a window is first shown its frame is not known yet and
// counts as none; placing it again when shown corrects that.
class QWidget;

namespace distorsia::app {

void PlaceAtRightEdge(QWidget& window, int width);

// The modeless show of a companion window: visible and in front; an open window only comes to
// the front. No window (nullptr) shows nothing.
void ShowModeless(QWidget* window);

} // namespace distorsia::app
