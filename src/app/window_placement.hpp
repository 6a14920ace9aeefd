#pragma once
// The placement of the main and harmonic windows: the outer frame over the screen's full height
// and its rightmost `width` pixels. Before a window is first shown its frame is not known yet and
// counts as none; placing it again when shown corrects that.
class QWidget;

namespace distorsia::app {

void PlaceAtRightEdge(QWidget& window, int width);

} // namespace distorsia::app
