#pragma once
// Start-up: the application object under the title "Distorsia", the four windows created in
// their order (main window, quick help, About box, harmonic window), and the event loop until
// the main window closes.
namespace distorsia::app {

// The desktop's own font family at 8 points, for every window: the windows were drawn for an
// 8-point font, and this size keeps every caption inside its control.
void ApplyProgramFont();

// Creates the four windows; the three secondary ones stay hidden. Needs a QApplication.
void CreateWindows();

int RunApplication(int argc, char** argv);

} // namespace distorsia::app
