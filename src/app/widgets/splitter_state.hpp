#pragma once
// A splitter's stored state checked before it is restored. QSplitter::restoreState() takes a
// state cut short or made by another program as it comes: a missing handle width becomes 0 (no
// handle to drag), a missing orientation turns the panes side by side, a size of 0 hides a pane
// for good, and whatever was restored is saved again at the end of the run.
#include <QByteArray>

class QSplitter;

namespace distorsia::app {

// Whether `state` is one that `splitter` itself could have saved: whole, with its orientation,
// handle width, collapsing and resizing as the program set them, one size per pane, no pane
// collapsed that cannot be, and the panes together no larger than the largest screen.
bool SplitterStateFits(const QSplitter& splitter, const QByteArray& state);

} // namespace distorsia::app
