/*
 * Turns a set of menu actions into one exclusive, remembered choice. The actions are grouped and
 * the one whose value QSettings holds is checked and applied at once. Each later choice writes its
 * value back and applies it.
 */
#include "shell/remembered_choice.hpp"

#include "dialogs/user_dialogs.hpp"
#include "settings/program_settings.hpp"

#include <QAction>
#include <QActionGroup>
#include <QSettings>

namespace distorsia::app {

void RememberChoice(const std::vector<ChoiceEntry>& entries, const char* key)
{
    const QString name = QLatin1String(key);
    // The group is parented to the first action's parent, so it lives as long as that parent does;
    // front() requires entries to be non-empty.
    auto* group = new QActionGroup(entries.front().action->parent());
    group->setExclusive(true);
    QSettings settings = ProgramSettings();
    const QVariant stored = settings.value(name);
    const ChoiceEntry* chosen = &entries.front();
    bool known = false;
    for (const ChoiceEntry& entry : entries) {
        entry.action->setCheckable(true);
        group->addAction(entry.action);
        // Only a text the settings wrote counts: a damaged value is dropped, as for the toggles.
        if (stored.typeId() == QMetaType::QString && stored.toString() == entry.value) {
            // Should two entries share a value, the later one wins, since each match overwrites
            // chosen.
            chosen = &entry;
            known = true;
        }
    }
    // A stored value that matches no entry is removed, so the next start also begins at the first
    // entry.
    if (stored.isValid() && !known)
        settings.remove(name);
    // Checked before the toggled connections exist, so apply runs just once here and nothing is
    // written back.
    chosen->action->setChecked(true);
    chosen->apply();
    for (const ChoiceEntry& entry : entries) {
        QObject::connect(entry.action, &QAction::toggled, entry.action, [name, value = entry.value, apply = entry.apply](bool on) {
            // An exclusive group also emits toggled(false) for the entry being left; only the
            // newly checked entry writes and applies.
            if (!on)
                return;
            RunHandler([&] {
                ProgramSettings().setValue(name, value);
                apply();
            });
        });
    }
}

} // namespace distorsia::app
