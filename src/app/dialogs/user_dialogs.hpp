#pragma once
// The program's message box and error box, reached through one small interface: the
// application shows modal Qt boxes, GUI tests install a recorder and never block.
#include "core/message_sink.hpp"

#include <QMessageBox>

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace distorsia::app {

// Caption of every message and error box, and the application's title.
inline constexpr const char* ApplicationTitle = "Distorsia";

class UserDialogs : public MessageSink {
public:
    // The error box: the error's text (with its full stop), a stop icon and an OK button.
    virtual void ShowError(const std::string& text) = 0;
    // The error box with a second line that names the field at fault and what it accepts.
    virtual void ShowAdvisedError(const std::string& text, const std::string& advice)
    {
        ShowError(advice.empty() ? text : text + "\n" + advice);
    }
};

// Modal boxes with one OK button under the application title.
class QtUserDialogs : public UserDialogs {
public:
    void ShowMessage(const std::string& text) override;
    void ShowError(const std::string& text) override;
};

// The box the Qt dialogs show for `text`: plain text always (a typed "<h1>" stays as typed), and
// a text too long to read in a box shortened in its middle, under "details" whole or, past
// BoxDetailCharacters, shortened in its middle too. Its size and the time it takes to appear
// stay bounded whatever the text (a lesson may quote 300,000 lines).
std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const std::string& text);

// The most a box shows of a text: lines, and characters a line.
inline constexpr qsizetype BoxLines = 12;
inline constexpr qsizetype LongestBoxLine = 300;
// The most its details hold, in characters.
inline constexpr qsizetype BoxDetailCharacters = 64 * 1024;

// `text` as a box shows it: past BoxLines lines, its first and last lines around one that says
// how many are left out; every line longer than LongestBoxLine cut in its middle ("…"); other
// text as it is.
QString ShortenForBox(const QString& text);

// `text` as a box's details hold it: whole up to BoxDetailCharacters, otherwise its beginning and
// its end around a line that says how many characters are left out.
QString ShortenForDetails(const QString& text);

// The dialogs in use for the whole process; the application installs Qt's at start-up.
UserDialogs& Dialogs();
void InstallDialogs(UserDialogs& dialogs);

// What a window knows of an error that a field of its own may have caused: the second line of
// the box, or nothing.
using FailureAdvice = std::function<std::string(const std::exception&)>;

// Shows a failure in the error box: the program's errors with their own text, and the advice
// that `advise` gives for it as a second line.
void ReportFailure(const std::exception_ptr& failure, const FailureAdvice& advise = {});

// The text the error box would show for `failure`, its advice on a second line: for a status
// line where no box may interrupt.
QString FailureText(const std::exception_ptr& failure, const FailureAdvice& advise = {});

// Runs an event handler to its end. An exception that leaves it ends that handler only and
// is shown in the error box; nothing escapes into Qt's event loop.
void RunHandler(const std::function<void()>& handler);

} // namespace distorsia::app
