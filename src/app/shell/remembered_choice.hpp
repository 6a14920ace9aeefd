#pragma once
// Menu entries that offer one choice among several and remember it between runs: checkable,
// exclusive, the stored value read from QSettings when they are made (the first entry at the first
// start, or where the stored value is none of theirs), written back at each new choice.
#include <QString>

#include <functional>
#include <vector>

class QAction;

namespace distorsia::app {

struct ChoiceEntry {
    QAction* action;
    QString value;               // what the settings keep for this entry
    std::function<void()> apply; // makes this entry's choice the program's
};

// Checks the entry `key` remembers, calls its `apply` at once and each entry's when it is chosen
// later; a failure of `apply` goes to the error box. `entries` is not empty; the first is the default.
void RememberChoice(const std::vector<ChoiceEntry>& entries, const char* key);

} // namespace distorsia::app
