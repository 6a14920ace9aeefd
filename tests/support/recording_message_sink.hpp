#pragma once
// Records the program's simple messages instead of showing a modal box.
#include "core/message_sink.hpp"

#include <string>
#include <vector>

namespace distorsia::testing {

class RecordingMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

} // namespace distorsia::testing
