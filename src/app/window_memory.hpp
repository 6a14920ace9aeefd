#pragma once
// What the program remembers from one run to the next (ProgramSettings()): the main window's geometry, maximised state and splitter, and the last folder
// of each kind of file dialog. Nothing is remembered before the first run ends, so the very
// first start places the windows as always.
#include <QString>

namespace distorsia::app {

class TForm1;

// Gives the main window its remembered geometry and splitter, when there are any.
void RestoreMainWindow(TForm1& window);
void RememberMainWindow(const TForm1& window);

// The folder a file dialog of kind `purpose` ("lecons", "graphiques"...) opened last, or the
// user's documents folder.
QString LastFolder(const QString& purpose);
// Remembers the folder of `file` for the next dialog of kind `purpose`.
void RememberFolderOf(const QString& purpose, const QString& file);

} // namespace distorsia::app
