/*
 * Builds a checkable menu entry backed by a settings key: each toggle saves the new state, then
 * applies it inside RunHandler.
 */
#include "main_window/remembered_toggle.hpp"

#include "settings/program_settings.hpp"

#include "dialogs/user_dialogs.hpp"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace distorsia::app {
QAction* RememberedToggle(QMenu& menu, const QString& text, const char* key, const std::function<void(bool)>& apply)
{
    QAction* action = menu.addAction(text);
    action->setCheckable(true);
    action->setChecked(ProgramSettings().value(QLatin1String(key), false).toBool());
    // setChecked ran before the connection, so no toggled signal fired for it; the remembered
    // state is applied here by hand.
    apply(action->isChecked());
    QObject::connect(action, &QAction::toggled, action, [key, apply](bool on) {
        RunHandler([&] {
            ProgramSettings().setValue(QLatin1String(key), on);
            apply(on);
        });
    });
    return action;
}

} // namespace distorsia::app
