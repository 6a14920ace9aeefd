#pragma once
// The program's icon: a pure tone and its distorted image, drawn once as resources/distorsia.svg
// and rendered to PNG at the sizes desktops ask for, so that Qt needs no SVG module to show it.
#include <QIcon>

namespace distorsia::app {

QIcon ProgramIcon();

// Gives every window of the application the program's icon and names the desktop entry that
// launches it. Needs a QApplication; called once, before the windows are created.
void InstallProgramIcon();

} // namespace distorsia::app
