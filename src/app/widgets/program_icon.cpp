#include "widgets/program_icon.hpp"

#include <QGuiApplication>

// Qt's resource initialiser lives in the global namespace.
static void InitialiseIconResource()
{
    Q_INIT_RESOURCE(distorsia_icon);
}

namespace distorsia::app {

QIcon ProgramIcon()
{
    InitialiseIconResource();
    QIcon icon;
    for (const char* size : {"16", "32", "48", "256"})
        icon.addFile(QStringLiteral(":/distorsia/distorsia-%1.png").arg(QLatin1String(size)));
    return icon;
}

void InstallProgramIcon()
{
    // Windows without an icon of their own take the application's.
    QGuiApplication::setWindowIcon(ProgramIcon());
    // On Wayland the compositor finds the icon and name through this desktop entry, which is
    // installed under the program's application id (DISTORSIA_APP_ID, set by the build).
    QGuiApplication::setDesktopFileName(QStringLiteral(DISTORSIA_APP_ID));
}

} // namespace distorsia::app
