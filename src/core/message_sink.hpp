#pragma once
// The program's own simple messages ("erreur de frappe dans ...", "erreur d'exposant") go
// through this interface: the application shows a modal box with one OK button, tests record
// the texts, and no core code ever blocks on a window.
#include <string>

namespace distorsia {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Returns when the user has acknowledged the message.
    virtual void ShowMessage(const std::string& text) = 0;
    // The same message with a second line that says what the field accepts; shown under the
    // text unless a sink keeps the two apart.
    virtual void ShowAdvisedMessage(const std::string& text, const std::string& advice)
    {
        ShowMessage(advice.empty() ? text : text + "\n" + advice);
    }
};

// Drops every message: for readings whose texts are known to read (the start-up texts).
class SilentMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string&) override {}
};

} // namespace distorsia
