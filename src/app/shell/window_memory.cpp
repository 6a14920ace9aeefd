/*
 * Stores the main window's geometry and splitter state under two QSettings keys, and gives them
 * back at the next start.
 */
#include "shell/window_memory.hpp"

#include "main_window/main_window.hpp"
#include "settings/program_settings.hpp"

namespace distorsia::app {
namespace {

const QString GeometryKey = QStringLiteral("fenetre/geometrie");
const QString SplitterKey = QStringLiteral("fenetre/separation");

} // namespace

void RestoreMainWindow(TForm1& window)
{
    const QSettings settings = ProgramSettings();
    const QByteArray geometry = settings.value(GeometryKey).toByteArray();
    const QByteArray splitter = settings.value(SplitterKey).toByteArray();
    // Geometry alone decides: a missing splitter value still reaches RestoreLayout, as an empty
    // array.
    if (!geometry.isEmpty())
        window.RestoreLayout(geometry, splitter);
}

void RememberMainWindow(const TForm1& window)
{
    QSettings settings = ProgramSettings();
    settings.setValue(GeometryKey, window.saveGeometry());
    settings.setValue(SplitterKey, window.SplitterState());
}

} // namespace distorsia::app
