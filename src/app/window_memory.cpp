/*
 * Keeps the main window's geometry, splitter state and one last-used folder per dialog kind under
 * fixed keys of ProgramSettings(). Before anything has been stored, the reads find nothing and the
 * defaults stand.
 */
#include "app/window_memory.hpp"

#include "app/main_window.hpp"
#include "app/program_settings.hpp"

#include <QDir>
#include <QFileInfo>
#include <QSplitter>
#include <QStandardPaths>

namespace distorsia::app {
namespace {

const QString GeometryKey = QStringLiteral("fenetre/geometrie");
const QString SplitterKey = QStringLiteral("fenetre/separation");

// One entry per purpose in the "dossiers/" group, so "lecons" is kept under "dossiers/lecons".
QString FolderKey(const QString& purpose)
{
    return QStringLiteral("dossiers/") + purpose;
}

} // namespace

void RestoreMainWindow(TForm1& window)
{
    const QSettings settings = ProgramSettings();
    const QByteArray geometry = settings.value(GeometryKey).toByteArray();
    const QByteArray splitter = settings.value(SplitterKey).toByteArray();
    // Without a stored geometry any stored splitter state is ignored too.
    if (!geometry.isEmpty())
        window.RestoreLayout(geometry, splitter);
}

void RememberMainWindow(const TForm1& window)
{
    QSettings settings = ProgramSettings();
    settings.setValue(GeometryKey, window.saveGeometry());
    settings.setValue(SplitterKey, window.chartSplitter->saveState());
}

QString LastFolder(const QString& purpose)
{
    const QString folder = ProgramSettings().value(FolderKey(purpose)).toString();
    // A remembered folder that has since been removed falls back to the documents folder.
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void RememberFolderOf(const QString& purpose, const QString& file)
{
    // The file's absolute folder is stored, so a relative path is resolved against the current
    // directory at the time of the call.
    ProgramSettings().setValue(FolderKey(purpose), QFileInfo(file).absolutePath());
}

} // namespace distorsia::app
