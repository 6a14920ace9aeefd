/*
 * Every call builds a fresh QSettings on the same fixed organisation and program names.
 */
#include "settings/program_settings.hpp"

namespace distorsia::app {

QSettings ProgramSettings()
{
    return QSettings(QStringLiteral("Distorsia"), QStringLiteral("Distorsia"));
}

} // namespace distorsia::app
