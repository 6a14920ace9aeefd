#pragma once
// A checkable menu entry whose state outlives the program: read from QSettings when the entry
// is made (off at the first start), written back at each change.
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace distorsia::app {

// Adds the entry `text` to `menu`, checked as `key` remembers, and calls `apply` with that
// state at once and after each change; a failure of `apply` goes to the error box.
QAction* RememberedToggle(QMenu& menu, const QString& text, const char* key, const std::function<void(bool)>& apply);

} // namespace distorsia::app
