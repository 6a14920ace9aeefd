/*
 * Turns the group box's size into row positions with integer steps, and falls back to a fixed
 * minimum pitch with scrolling content when rows would crowd. It also wraps a label's words to a
 * width. All three are pure functions.
 */
#include "widgets/param_row_layout.hpp"

#include <QStringList>

#include <algorithm>

namespace distorsia::app {

ParamRowGeometry ComputeParamRowGeometry(int groupBoxWidth, int groupBoxHeight, int panel1Height, int panel5Height)
{
    ParamRowGeometry g{};
    // Box 600 high with panels of 100 and 80: H = 600 - 100 - 80 - 10 = 410, G = trunc(21.58 - 19)
    // = 2, P = 21, T = trunc(1.0) + 10 = 11.
    g.freeHeight = groupBoxHeight - panel1Height - panel5Height - ParamRowBottomReserve;
    // Trunc(H / 19 - 19): a real division, truncated toward zero (so -0.58 gives 0).
    g.gap = static_cast<int>(static_cast<double>(g.freeHeight) / 19.0 - ParamRowFieldHeight);
    g.pitch = g.gap + ParamRowFieldHeight;
    g.firstTop = static_cast<int>(static_cast<double>(g.gap) / 2.0) + ParamRowFirstMargin;
    g.fieldLeft = groupBoxWidth - ParamFieldInset;
    return g;
}

ParamRowPlacement PlaceParamRows(const ParamRowGeometry& g, int areaHeight, int minPitch)
{
    if (g.pitch >= minPitch)
        return {g.firstTop, g.pitch, std::max(areaHeight, 0)};
    // Half the spare pitch goes above the first row, as the computed layout puts half the gap
    // there. With minPitch 25: firstTop = 10 + 3 = 13, needed = 13 + 475 + 10 = 498.
    const int firstTop = ParamRowFirstMargin + (minPitch - ParamRowFieldHeight) / 2;
    const int needed = firstTop + 19 * minPitch + ParamRowBottomReserve;
    return {firstTop, minPitch, std::max(areaHeight, needed)};
}

WrappedLabel WrapLabel(const QString& caption, const QFontMetrics& metrics, int maxWidth)
{
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList lines;
    QString line;
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is always taken, even when too wide, so no line is empty.
        if (line.isEmpty() || metrics.horizontalAdvance(candidate) <= maxWidth) {
            line = candidate;
        } else {
            lines << line;
            line = word;
        }
    }
    // An empty or all-space caption still yields one empty line, so the size has one line's
    // height.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    int width = 0;
    for (const QString& l : lines)
        width = std::max(width, metrics.horizontalAdvance(l));
    return {lines.join(QLatin1Char('\n')), QSize(width, metrics.height() * static_cast<int>(lines.size()))};
}

} // namespace distorsia::app
