/*
 * Builds the application object, then the font, icon and windows, and runs the event loop. The
 * main window's placement is restored before it is shown and saved again when the application is
 * about to quit. Qt's own texts are switched to French before any window exists. CreateWindows and
 * InstallFrenchQtTexts both rely on the QApplication created in RunApplication.
 */
#include "shell/application.hpp"

#include "widgets/program_icon.hpp"
#include "dialogs/user_dialogs.hpp"
#include "shell/window_memory.hpp"
#include "sound/listening.hpp"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace distorsia::app {

void ApplyProgramFont()
{
    QFont font = QApplication::font();
    font.setPointSize(8);
    QApplication::setFont(font);
}

// The main window is handed the help, About and harmonic windows as its companions. The loop
// entry's checkmark is then kept in step with the listening object's looping state.
ApplicationWindows::ApplicationWindows() : actions(*new ProgramActions(*this))
{
    main.SetCompanions({&help, &about, &harmonics});
    // "En boucle" also follows the loop set from "Son réel".
    QObject::connect(&SoundListening(), &Listening::LoopingChanged, actions.Entry(QStringLiteral("LoopEntry")),
                     &QAction::setChecked);
}

bool InstallFrenchQtTexts()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Parented to the application so it lives as long as the application does; on a failed load it
    // is deleted and nothing is installed.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qt"), QStringLiteral("_"),
                          folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

std::unique_ptr<ApplicationWindows> CreateWindows()
{
    ApplyProgramFont();
    InstallProgramIcon();
    return std::make_unique<ApplicationWindows>();
}

int RunApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    QApplication::setOrganizationName(QString::fromUtf8(ApplicationTitle));
    // The result is not checked: without the translations, Qt's texts stay in its default
    // language.
    InstallFrenchQtTexts();
    const std::unique_ptr<ApplicationWindows> windows = CreateWindows();
    RestoreMainWindow(windows->main);
    // The lambda holds `windows` by reference; this is valid because `windows` lives until exec
    // returns, and aboutToQuit fires before that.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&windows] { RememberMainWindow(windows->main); });
    windows->main.show();
    return QApplication::exec();
}

} // namespace distorsia::app
