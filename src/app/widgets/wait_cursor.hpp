#pragma once
// A long piece of work keeps the window busy: say so with the cursor while it lasts.
#include <QGuiApplication>

namespace distorsia::app {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace distorsia::app
