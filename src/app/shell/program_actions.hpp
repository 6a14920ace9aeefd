#pragma once
// The menu bar of the main window: every entry of the program, built from one table
// (program_actions.cpp) that reads in the order the menus show it, with what each entry does.
// The commands behind the entries are made here too, in the order their reactions to a new
// request must run.
#include "charts/chart_commands.hpp"
#include "shell/file_commands.hpp"
#include "shell/predicted_line_marks.hpp"

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;

namespace distorsia::app {

struct ApplicationWindows;

// The menus, in the order of the menu bar; Experiments and ReadyCurves are submenus of
// "Fichier", WindowFunction and AntiAlias those of "Affichage" which offer the analysis windows
// and the anti-aliasing filters.
enum class MenuId { File, Experiments, ReadyCurves, View, WindowFunction, AntiAlias, Sound, Help };

// One row of the table: an entry, a separator (no id), or the entry that opens a submenu.
struct MenuEntry {
    MenuId menu;
    QString id = {};   // the entry's objectName; empty for a separator
    QString text = {}; // with its '&' mnemonic
    QKeySequence keys = {};
    QString tooltip = {}; // read by screen readers after the text
    std::function<void()> run = {}; // a command
    // A checkable entry: called with its state when the menu is built and after each change.
    std::function<void(bool)> toggle = {};
    const char* remembered = nullptr; // the QSettings key that keeps a toggle's state between runs
    bool whilePlaying = false;        // enabled only while a sound plays
    bool inEveryWindow = false;       // its shortcut works whichever window has the focus
    MenuId opens = MenuId::File;      // with `submenu`: the menu this entry opens
    bool submenu = false;
    // One of several exclusive entries remembered under this QSettings key, the first of them the
    // default; `choice` is what the key keeps for this one, and `run` makes it the program's.
    const char* choiceOf = nullptr;
    QString choice = {};
};

class ProgramActions : public QObject {
    Q_OBJECT
public:
    explicit ProgramActions(ApplicationWindows& windows);
    ~ProgramActions() override;

    FileCommands& Files() { return *files_; }
    ChartCommands& Charts() { return *charts_; }

    // The entry whose objectName is `id` (tests, the harmonic window's F1), or null.
    QAction* Entry(const QString& id) const;

private:
    std::vector<MenuEntry> Table();
    void BuildMenuBar(const std::vector<MenuEntry>& table);
    // "Écouter en continu" ticked or unticked by the user.
    void ToggleContinuous(bool on);

    ApplicationWindows& windows_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<ChartCommands> charts_;
    std::unique_ptr<PredictedLineMarks> lineMarks_;
};

} // namespace distorsia::app
