#pragma once
// Captions that stay inside their controls: the windows keep the sizes they were drawn with,
// and where the desktop's font is wider than the one they were drawn for, the caption's font
// is made a little smaller rather than the caption cut or the control grown over its neighbour.
class QAbstractButton;
class QLabel;

namespace distorsia::app {

// Room a button's caption leaves on each side.
inline constexpr int CaptionMargin = 2;
// Below this a caption would no longer read; it is then left as it is.
inline constexpr double SmallestCaptionPoints = 6.0;

// Whether `button`'s caption fits its width with CaptionMargin on each side.
bool CaptionFits(const QAbstractButton& button);
// Shrinks the button's font half a point at a time until its caption fits.
void FitCaption(QAbstractButton& button);

// Shrinks a one-line label's font half a point at a time until it is no wider than `width`,
// and sizes the label to its text.
void FitLabelWidth(QLabel& label, int width);

// Whether every word of a word-wrapped label fits its width and the wrapped text its height.
bool WrappedCaptionFits(const QLabel& label);
// Shrinks the label's font half a point at a time until it fits.
void FitWrappedCaption(QLabel& label);

} // namespace distorsia::app
