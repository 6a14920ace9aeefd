#pragma once
// The folder each kind of file dialog opened last, remembered between runs in the program's
// settings; the user's documents folder before any.
#include <QString>

namespace distorsia::app {

// The folder a file dialog of kind `purpose` ("lecons", "graphiques"...) opened last, or the
// user's documents folder.
QString LastFolder(const QString& purpose);
// Remembers the folder of `file` for the next dialog of kind `purpose`.
void RememberFolderOf(const QString& purpose, const QString& file);

} // namespace distorsia::app
