/*
 * Shrinks the fonts of buttons and labels half a point at a time until a fit test passes, but
 * never below SmallestCaptionPoints. Each Fit function hands its test to ShrinkUntil.
 */
#include "widgets/caption_fit.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QFontMetrics>
#include <QLabel>

namespace distorsia::app {
namespace {

template <typename Control, typename Fits>
void ShrinkUntil(Control& control, Fits fits)
{
    // A 9-point font that never fits tries 8.5, 8 and so on down to 6.0, then stops at 5.5. A font
    // sized in pixels reports -1 points and is left as it is.
    while (!fits(control)) {
        QFont font = control.font();
        const double points = font.pointSizeF() - 0.5;
        if (points < SmallestCaptionPoints)
            return;
        font.setPointSizeF(points);
        control.setFont(font);
    }
}

} // namespace

bool CaptionFits(const QAbstractButton& button)
{
    // A box or a radio item draws its mark before its caption.
    if (qobject_cast<const QCheckBox*>(&button) != nullptr || qobject_cast<const QRadioButton*>(&button) != nullptr)
        return button.sizeHint().width() <= button.width();
    QString caption = button.text();
    // An ampersand marks the mnemonic and is not drawn, so it takes no width.
    caption.remove(QLatin1Char('&'));
    // With a margin of 2 on each side, the text needs 4 pixels less than the button's width.
    return button.fontMetrics().horizontalAdvance(caption) + 2 * CaptionMargin <= button.width();
}

void FitCaption(QAbstractButton& button)
{
    ShrinkUntil(button, CaptionFits);
}

void FitLabelWidth(QLabel& label, int width)
{
    ShrinkUntil(label, [width](const QLabel& l) { return l.sizeHint().width() <= width; });
    // The label's geometry then follows the shrunk text.
    label.adjustSize();
}

bool WrappedCaptionFits(const QLabel& label)
{
    const QFontMetrics metrics = label.fontMetrics();
    // A word as wide as the label cannot wrap, so the label fails even when the height would fit.
    for (const QString& word : label.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) >= label.width())
            return false;
    return label.heightForWidth(label.width()) <= label.height();
}

void FitWrappedCaption(QLabel& label)
{
    ShrinkUntil(label, WrappedCaptionFits);
}

} // namespace distorsia::app
