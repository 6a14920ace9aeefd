#pragma once
// Start-up: the application object under the title "Distorsia", the six windows created in
// their order (main window, quick help, About box, harmonic window, line analysis, real sound), and the
// event loop until the main window closes.
#include "help/about_box.hpp"
#include "harmonic_window/harmonic_window.hpp"
#include "help/help_window.hpp"
#include "line_analysis/line_analysis_window.hpp"
#include "main_window/main_window.hpp"
#include "recording_window/recording_window.hpp"
#include "shell/program_actions.hpp"

#include <memory>

namespace distorsia::app {

// The desktop's own font family at 8 points, for every window: the windows were drawn for an
// 8-point font, and this size keeps every caption inside its control.
void ApplyProgramFont();

// The program's six windows. They live together until the program ends; the main window opens
// the other four, which start hidden.
struct ApplicationWindows {
    TForm1 main;
    TForm2 help;
    TAboutBox about;
    TForm4 harmonics;
    LineAnalysisWindow lineAnalysis;
    // "Son réel", through the curve the main window last read.
    RecordingWindow recording{[this] { return main.Bench().values; }};
    // The menu bar and the commands behind it; they reach the windows above. A child of `main`.
    ProgramActions& actions;

    ApplicationWindows();
};

// Qt's own texts (context menus, file dialogs, standard buttons) in French whatever the
// system's language, from the Qt translations installed with the system. Needs a
// QApplication; says whether they were found.
bool InstallFrenchQtTexts();

// Sets the program's font and icon, then creates the windows. Needs a QApplication.
std::unique_ptr<ApplicationWindows> CreateWindows();

int RunApplication(int argc, char** argv);

} // namespace distorsia::app
