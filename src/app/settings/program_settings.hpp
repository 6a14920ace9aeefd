#pragma once
// The one store of what the program remembers between runs (organisation and program
// "Distorsia"), whatever names the application object was given.
#include <QSettings>

namespace distorsia::app {

QSettings ProgramSettings();

} // namespace distorsia::app
