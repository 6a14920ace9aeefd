#include "shell/remembered_toggle.hpp"

#include "dialogs/user_dialogs.hpp"
#include "settings/program_settings.hpp"

#include <QAction>
#include <QSettings>

namespace distorsia::app {
namespace {

// The stored state, as setValue() keeps it (a bool) or as the settings file reads it back
// ("true" or "false"). Anything else comes from a damaged file: it is dropped and the entry
// starts off, as at the first start; "oui" or 2 would otherwise read as on.
bool StoredToggle(const QString& key)
{
    QSettings settings = ProgramSettings();
    const QVariant stored = settings.value(key);
    if (!stored.isValid())
        return false;
    if (stored.typeId() == QMetaType::Bool)
        return stored.toBool();
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            return text == QLatin1String("true");
    }
    settings.remove(key);
    return false;
}

} // namespace

void RememberToggle(QAction& action, const char* key, const std::function<void(bool)>& apply)
{
    action.setCheckable(true);
    action.setChecked(StoredToggle(QLatin1String(key)));
    apply(action.isChecked());
    QObject::connect(&action, &QAction::toggled, &action, [key, apply](bool on) {
        RunHandler([&] {
            ProgramSettings().setValue(QLatin1String(key), on);
            apply(on);
        });
    });
}

} // namespace distorsia::app
