/*
 * Draws its text cut short at the right end to fit the width the layout gives it. Its width hint
 * is only its margins, so the chart, not the text, sets the width.
 */
#include "charts/fitted_text_element.hpp"

namespace distorsia::app {

FittedTextElement::FittedTextElement(QCustomPlot* plot, const QString& text, const QFont& font)
    : QCPTextElement(plot, text, font)
{
}

FittedTextElement::FittedTextElement(QCustomPlot* plot, const QString& text) : QCPTextElement(plot, text) {}

QString FittedTextElement::ShownText() const
{
    // The width is clamped to 0 so elidedText never gets a negative width.
    return QFontMetrics(mainFont()).elidedText(text(), Qt::ElideRight, std::max(0, mRect.width()));
}

QSize FittedTextElement::minimumOuterSizeHint() const
{
    // One line high, and no width of its own: the chart decides.
    const QSize whole = QCPTextElement::minimumOuterSizeHint();
    return {mMargins.left() + mMargins.right(), whole.height()};
}

QSize FittedTextElement::maximumOuterSizeHint() const
{
    // The height stays one line, while the width may grow without limit.
    return {QWIDGETSIZE_MAX, QCPTextElement::minimumOuterSizeHint().height()};
}

void FittedTextElement::draw(QCPPainter* painter)
{
    painter->setFont(mainFont());
    painter->setPen(QPen(mainTextColor()));
    const QString shown = ShownText();
    painter->drawText(mRect, textFlags(), shown, &mTextBoundingRect);
}

} // namespace distorsia::app
