#pragma once
// The main window's geometry, maximised state and splitter, remembered from one run to the next
// (ProgramSettings()). Nothing is remembered before the first run ends, so the very first start
// places the windows as always.
namespace distorsia::app {

class TForm1;

// Gives the main window its remembered geometry and splitter, when there are any.
void RestoreMainWindow(TForm1& window);
void RememberMainWindow(const TForm1& window);

} // namespace distorsia::app
