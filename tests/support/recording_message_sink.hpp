#pragma once
// Records the program's simple messages instead of showing a modal box.
#include "core/message_sink.hpp"

#include <string>
#include <vector>

namespace distorsia::testing {

class RecordingMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    // The first line goes with the others; the second is kept apart, to be checked on its own.
    void ShowAdvisedMessage(const std::string& text, const std::string& advice) override
    {
        messages.push_back(text);
        if (!advice.empty())
            advices.push_back(advice);
    }
    std::vector<std::string> messages;
    std::vector<std::string> advices;
};

} // namespace distorsia::testing
