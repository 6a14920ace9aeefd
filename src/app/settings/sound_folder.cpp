/*
 * Works out the folder the WAV exports go to: the environment variable when it is set, otherwise
 * the tail of SoundFolder placed under the user's documents folder.
 */
#include "settings/sound_folder.hpp"

#include <QStandardPaths>
#include <QString>
#include <QtGlobal>

namespace distorsia::app {

std::string SoundFolderPath()
{
    const QString overridden = qEnvironmentVariable("DISTORSIA_SOUND_FOLDER");
    // An empty variable counts as unset; "/tmp/x" becomes "/tmp/x/".
    if (!overridden.isEmpty())
        return (overridden.endsWith(QLatin1Char('/')) ? overridden : overridden + QLatin1Char('/')).toStdString();

    // "C:\Mes Documents\" is the documents folder; what follows it is kept, with '/' between.
    QString inDocuments = QString::fromUtf8(SoundFolder.data(), static_cast<qsizetype>(SoundFolder.size()));
    // Only the prefix's length is removed, so the kept tail still ends with a separator once
    // backslashes become '/'.
    inDocuments.remove(0, QStringLiteral("C:\\Mes Documents\\").size());
    inDocuments.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return (documents + QLatin1Char('/') + inDocuments).toStdString();
}

} // namespace distorsia::app
