#pragma once
// The program's message box and error box, reached through one small interface: the
// application shows modal Qt boxes, GUI tests install a recorder and never block.
#include "core/message_sink.hpp"

#include <functional>
#include <string>

namespace distorsia::app {

// Caption of every message and error box, and the application's title.
inline constexpr const char* ApplicationTitle = "Distorsia";

class UserDialogs : public MessageSink {
public:
    // The error box: the error's text (with its full stop), a stop icon and an OK button.
    virtual void ShowError(const std::string& text) = 0;
};

// Modal boxes with one OK button under the application title.
class QtUserDialogs : public UserDialogs {
public:
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
};

// The dialogs in use for the whole process; the application installs Qt's at start-up.
UserDialogs& Dialogs();
void InstallDialogs(UserDialogs& dialogs);

// Runs an event handler to its end. An exception that leaves it ends that handler only and
// is shown in the error box; nothing escapes into Qt's event loop.
void RunHandler(const std::function<void()>& handler);

} // namespace distorsia::app
