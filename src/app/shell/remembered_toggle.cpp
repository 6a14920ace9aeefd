#include "shell/remembered_toggle.hpp"

#include "dialogs/user_dialogs.hpp"
#include "settings/program_settings.hpp"

#include <QAction>
#include <QSettings>

namespace distorsia::app {

void RememberToggle(QAction& action, const char* key, const std::function<void(bool)>& apply)
{
    action.setCheckable(true);
    action.setChecked(ProgramSettings().value(QLatin1String(key), false).toBool());
    apply(action.isChecked());
    QObject::connect(&action, &QAction::toggled, &action, [key, apply](bool on) {
        RunHandler([&] {
            ProgramSettings().setValue(QLatin1String(key), on);
            apply(on);
        });
    });
}

} // namespace distorsia::app
