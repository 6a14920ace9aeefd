#pragma once
// The question "save under what name?", asked so that the file the program writes is the very
// file the dialog asked about before replacing it.
#include <QString>

class QWidget;

namespace distorsia::app {

// The file to save to, or an empty text when the user cancels. `proposed` is the folder and the
// name first shown; `filters` are Qt's ("Image PNG (*.png);;Image SVG (*.svg)"). A name typed
// without an extension takes the one of the chosen filter (or, under a filter that names none,
// the first filter's) inside the dialog, before it asks whether to replace an existing file: so
// "e" asks about "e.json" and returns it. Qt's own dialog is used, for a native one would ask
// about "e" and leave the extension to be added afterwards.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filters);

// The extension a filter names, without its dot ("png" for "Image PNG (*.png)"); empty for "*".
QString FilterExtension(const QString& filter);

} // namespace distorsia::app
