#pragma once
// Records the message boxes and error boxes of the windows instead of showing modal boxes,
// and installs itself for the lifetime of a test.
#include "dialogs/user_dialogs.hpp"

#include <string>
#include <vector>

namespace distorsia::testing {

class RecordingDialogs : public app::UserDialogs {
public:
    RecordingDialogs() { app::InstallDialogs(*this); }
    ~RecordingDialogs() override { app::InstallDialogs(qtDialogs_); }
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // The first line goes with the others; the second is kept apart, to be checked on its own.
    void ShowAdvisedMessage(const std::string& text, const std::string& advice) override
    {
        messages.push_back(text);
        if (!advice.empty())
            advices.push_back(advice);
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowAdvisedError(const std::string& text, const std::string& advice) override
    {
        errors.push_back(text);
        if (!advice.empty())
            advices.push_back(advice);
    }
    void Clear()
    {
        messages.clear();
        errors.clear();
        advices.clear();
    }

    std::vector<std::string> messages;
    std::vector<std::string> advices;
    std::vector<std::string> errors;

private:
    app::QtUserDialogs qtDialogs_;
};

} // namespace distorsia::testing
