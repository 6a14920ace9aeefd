#pragma once
// A checkable menu entry whose state outlives the program: read from QSettings when the entry is
// made (off at the first start), written back at each change.
#include <functional>

class QAction;

namespace distorsia::app {

// Makes `action` checkable and checked as `key` remembers, calls `apply` with that state at once
// and after each change; a failure of `apply` goes to the error box.
void RememberToggle(QAction& action, const char* key, const std::function<void(bool)>& apply);

} // namespace distorsia::app
