#pragma once
// The integer arithmetic that places the 19 parameter rows in the "Paramètres" group box, and
// the wrapping of a row label within its width. No widgets here: the main window applies it.
#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace distorsia::app {

inline constexpr int ParamRowFieldHeight = 19;
inline constexpr int ParamRowBottomReserve = 10;
inline constexpr int ParamRowFirstMargin = 10;
inline constexpr int ParamFieldInset = 55;      // field left = group box width - 55
inline constexpr int ParamLabelWidthInset = 7;  // label width = field left - 7
inline constexpr int ParamBoxInset = 16;        // box left = field left - 16
inline constexpr int ParamLabelGap = 20;        // label text ends 20 px left of the field
inline constexpr int ParamLabelDrop = 4;
inline constexpr int ParamBoxDrop = 2;
inline constexpr int CoefficientShift = 25;     // rows 1-7: field 25 px wider and further left

struct ParamRowGeometry {
    int freeHeight; // H
    int gap;        // G, may be negative: rows then overlap
    int pitch;      // P
    int firstTop;   // T
    int fieldLeft;  // X
};

// From the group box's size and the two panels at its bottom; 32-bit integers except the two
// real divisions, truncated toward zero.
ParamRowGeometry ComputeParamRowGeometry(int groupBoxWidth, int groupBoxHeight, int panel1Height, int panel5Height);

// Where the rows finally stand in a rows area `areaHeight` pixels high: as the arithmetic above
// places them while rows stay at least `minPitch` apart; otherwise `minPitch` apart from the
// first margin, in a content taller than the area, which then scrolls. Rows never overlap.
struct ParamRowPlacement {
    int firstTop;
    int pitch;
    int contentHeight; // at least areaHeight
};
ParamRowPlacement PlaceParamRows(const ParamRowGeometry& g, int areaHeight, int minPitch);

// The label broken at word boundaries into lines no wider than maxWidth (a word wider than
// that stands alone on its line), joined by line breaks, and the size of the text: the widest
// line and the height of the lines.
struct WrappedLabel {
    QString text;
    QSize size;
};
WrappedLabel WrapLabel(const QString& caption, const QFontMetrics& metrics, int maxWidth);

} // namespace distorsia::app
