#include "app/application.hpp"

#include "app/about_box.hpp"
#include "app/harmonic_window.hpp"
#include "app/help_window.hpp"
#include "app/main_window.hpp"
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

void CreateWindows()
{
    ApplyProgramFont();
    InstallProgramIcon();

    // Each constructor sets its window's program-wide reference first thing.
    new TForm1;
    new TForm2;
    new TAboutBox;
    new TForm4;
}

int RunApplication(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    CreateWindows();
    Form1->show();
    const int status = QApplication::exec();
    // The windows live until the program ends.
    delete Form4;
    delete AboutBox;
    delete Form2;
    delete Form1;
    return status;
}

} // namespace distorsia::app
