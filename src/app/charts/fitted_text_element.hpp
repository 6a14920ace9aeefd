#pragma once
// Inside the chart layer only: a title or note line that never asks for more width than the chart
// has. QCustomPlot's text element asks for its whole text's width, which on a narrow chart pushed
// the layout wider than the widget and cut the text at both ends; this one is drawn shortened
// with "…" instead, its text() staying whole for the tests, exports and screen readers.
#include <qcustomplot.h>

namespace distorsia::app {

class FittedTextElement : public QCPTextElement {
public:
    FittedTextElement(QCustomPlot* plot, const QString& text, const QFont& font);
    FittedTextElement(QCustomPlot* plot, const QString& text);

    // The text as drawn at the element's present width.
    QString ShownText() const;

protected:
    QSize minimumOuterSizeHint() const override;
    QSize maximumOuterSizeHint() const override;
    void draw(QCPPainter* painter) override;
};

} // namespace distorsia::app
