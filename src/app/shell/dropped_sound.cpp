/*
 * Redirects a local file dropped on one widget to the "Son réel" window. The filter is a child of
 * the widget it watches, so it goes away with that widget. Drops without a local file are left to
 * the widget's own handling.
 */
#include "shell/dropped_sound.hpp"

#include "recording_window/recording_window.hpp"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace distorsia::app {
namespace {

QString LocalFile(const QMimeData* data)
{
    if (data == nullptr || !data->hasUrls())
        return {};
    // Only the first URL counts; a remote URL, or no data at all, gives an empty path, and the
    // drop is then refused.
    const QUrl url = data->urls().value(0);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

DroppedSound::DroppedSound(QWidget& target, RecordingWindow& recording) : QObject(&target), recording_(recording)
{
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool DroppedSound::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true after accepting the enter event keeps the widget from handling the drag
    // itself.
    if (event->type() == QEvent::DragEnter) {
        auto* e = static_cast<QDragEnterEvent*>(event);
        if (!LocalFile(e->mimeData()).isEmpty()) {
            e->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* e = static_cast<QDropEvent*>(event);
        const QString path = LocalFile(e->mimeData());
        if (!path.isEmpty()) {
            e->acceptProposedAction();
            recording_.show();
            recording_.raise();
            recording_.activateWindow();
            recording_.Open(path);
            return true;
        }
    }
    // Every other event, and any drag without a local file, goes on to the watched object
    // unchanged.
    return QObject::eventFilter(watched, event);
}

} // namespace distorsia::app
