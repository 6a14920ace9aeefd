// Time from process start to the main window shown, and the resident memory after start-up and
// after one apply. Run by hand, under a display or offscreen:
//   xvfb-run build/benchmarks/startup_probe [huge|zero|negative|cut]   (or QT_QPA_PLATFORM=offscreen ...)
// With an argument, the stored window geometry is first replaced by a damaged one (100,000 pixels
// square, no size, a negative size, 11 bytes of a good one) and restored as the program does.
// It changes the settings of the user running it: run it with HOME set to a scratch folder.
#include "shell/application.hpp"
#include "shell/window_memory.hpp"
#include "settings/program_settings.hpp"
#include "main_window/main_window.hpp"
#include "dialogs/user_dialogs.hpp"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Seconds since the process started, from the kernel's record of its start.
double SecondsSinceProcessStart()
{
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) // field 22: start time in clock ticks after boot
        fields >> field;
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return uptime - started;
}

std::string Resident()
{
    std::ifstream status("/proc/self/status");
    std::string line, result;
    while (std::getline(status, line))
        if (line.rfind("VmRSS", 0) == 0 || line.rfind("VmHWM", 0) == 0)
            result += line + "  ";
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const auto windows = distorsia::app::CreateWindows();
    if (argc > 1) {
        const std::string kind = argv[1];
        const auto saved = [](QRect geometry) {
            QWidget window;
            window.setGeometry(geometry);
            return window.saveGeometry();
        };
        const QByteArray stored = kind == "huge"       ? saved(QRect(0, 0, 100000, 100000))
                                  : kind == "zero"     ? saved(QRect(10, 10, 0, 0))
                                  : kind == "negative" ? saved(QRect(10, 10, -50, -50))
                                                       : saved(QRect(40, 50, 700, 500)).left(11);
        distorsia::app::ProgramSettings().setValue(QStringLiteral("fenetre/geometrie"), stored);
        distorsia::app::RestoreMainWindow(windows->main);
        std::cout << "stored geometry: " << kind << "\n";
    }
    windows->main.show();
    QTimer::singleShot(0, [&windows] {
        std::cout << "main window shown after " << SecondsSinceProcessStart() * 1000 << " ms (10 ms resolution)\n";
        std::cout << "after start-up: " << Resident() << "  window " << windows->main.width() << " x "
                  << windows->main.height() << "\n";
        windows->main.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        std::cout << "after one apply: " << Resident() << "\n";
        QApplication::quit();
    });
    return QApplication::exec();
}
