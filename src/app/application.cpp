/*
 * Starts the program: it sets the application font and icon, builds the window set whose main
 * window is given its three companion windows, shows the main window and runs the event loop until
 * it ends.
 */
#include "app/application.hpp"

#include "app/program_icon.hpp"
#include "app/user_dialogs.hpp"

#include <QApplication>
#include <QFont>

namespace distorsia::app {

void ApplyProgramFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

ApplicationWindows::ApplicationWindows()
{
    main.SetCompanions({&help, &about, &harmonics});
}

std::unique_ptr<ApplicationWindows> CreateWindows()
{
    // Font and icon are set before any window is built, so the windows start with them.
    ApplyProgramFont();
    InstallProgramIcon();
    return std::make_unique<ApplicationWindows>();
}

int RunApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    // The windows live until exec returns, because this owning pointer ends with the function.
    const std::unique_ptr<ApplicationWindows> windows = CreateWindows();
    windows->main.show();
    return QApplication::exec();
}

} // namespace distorsia::app
