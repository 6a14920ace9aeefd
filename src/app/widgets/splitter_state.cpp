/*
 * Checks a saved QSplitter state by reading it field by field with QDataStream, in QSplitter's
 * writing order. Each setting is then compared to the live splitter, and the sizes to its pane
 * count and the screens. Any stream error, leftover byte or mismatch rejects the state.
 */
#include "widgets/splitter_state.hpp"

#include <QDataStream>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QSplitter>

#include <algorithm>

namespace distorsia::app {
namespace {

// QSplitter::saveState()'s layout: a marker, a version, the sizes, then the settings.
constexpr qint32 SplitterMarker = 0xff;
constexpr qint32 LatestSplitterVersion = 1; // adds whether the resizing mode was set

// The largest extent a screen offers along the splitter's orientation.
qint64 LargestScreenExtent(Qt::Orientation orientation)
{
    qint64 largest = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        largest = std::max<qint64>(largest, orientation == Qt::Horizontal ? available.width() : available.height());
    }
    return largest;
}

} // namespace

bool SplitterStateFits(const QSplitter& splitter, const QByteArray& state)
{
    QDataStream stream(state);
    stream.setVersion(QDataStream::Qt_5_0); // the version QSplitter writes with
    qint32 marker = 0;
    qint32 version = -1;
    stream >> marker >> version;
    if (stream.status() != QDataStream::Ok || marker != SplitterMarker || version < 0 ||
        version > LatestSplitterVersion)
        return false;
    QList<int> sizes;
    bool collapsible = false;
    qint32 handleWidth = 0;
    bool opaqueResize = false;
    qint32 orientation = 0;
    stream >> sizes >> collapsible >> handleWidth >> opaqueResize >> orientation;
    // Version 1 appends one more bool, read only to reach the end and never compared.
    if (version >= 1) {
        bool opaqueResizeSet = false;
        stream >> opaqueResizeSet;
    }
    // A short stream fails the status check, and trailing bytes fail atEnd.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return false;
    if (collapsible != splitter.childrenCollapsible() || handleWidth != splitter.handleWidth() ||
        opaqueResize != splitter.opaqueResize() || orientation != splitter.orientation())
        return false;
    if (sizes.size() != splitter.count())
        return false;
    qint64 total = 0;
    for (const int size : sizes) {
        // A size of 0 is a collapsed pane, allowed only when the splitter lets its children
        // collapse.
        if (size < 0 || (size == 0 && !collapsible))
            return false;
        total += size;
    }
    // Summed in 64 bits so large sizes cannot overflow. All-zero sizes are rejected, and with no
    // screen the largest extent is 0, so every state fails.
    return total > 0 && total <= LargestScreenExtent(splitter.orientation());
}

} // namespace distorsia::app
