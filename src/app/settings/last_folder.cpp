/*
 * Stores one folder per kind of dialog in the program's settings under "dossiers/<kind>".
 * LastFolder reads it back and RememberFolderOf writes it.
 */
#include "settings/last_folder.hpp"

#include "settings/program_settings.hpp"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace distorsia::app {
namespace {

QString FolderKey(const QString& purpose)
{
    return QStringLiteral("dossiers/") + purpose;
}

} // namespace

QString LastFolder(const QString& purpose)
{
    const QString folder = ProgramSettings().value(FolderKey(purpose)).toString();
    // A folder never stored, or deleted or renamed since, falls back to the documents folder.
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void RememberFolderOf(const QString& purpose, const QString& file)
{
    ProgramSettings().setValue(FolderKey(purpose), QFileInfo(file).absolutePath());
}

} // namespace distorsia::app
