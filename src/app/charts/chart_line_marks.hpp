#pragma once
// Inside the chart layer only: the marks of a spectrum's predicted lines and their names, drawn
// by QCustomPlot with the traces. The names are laid out again at every drawing, for the ranges
// and the size drawn then, so that they follow the zoom and suit a picture of another size.
#include "charts/line_mark.hpp"

#include <QFont>
#include <qcustomplot.h>

#include <optional>
#include <vector>

namespace distorsia::app {

class ChartLineMarks : public QCPLayerable {
public:
    // On a layer of its own just above the traces.
    explicit ChartLineMarks(QCustomPlot* plot);

    // Kept strongest first, which is the order their names are placed in.
    void SetMarks(std::vector<LineMark> marks);
    const std::vector<LineMark>& Marks() const { return marks_; }
    void SetLevelView(bool level) { level_ = level; }
    // The chart's font and the projector's scale of line widths and sizes.
    void SetAppearance(const QFont& font, int scale);

    // The vertical coordinate a mark of `y` volts is drawn at (dBV in the level view).
    double ShownY(double y) const;
    // The highest shown y of a mark; nothing without marks.
    std::optional<double> HighestShownY() const;
    // The names written for the plot's present layout; the opened ones placed first.
    std::vector<PlacedLabel> Labels() const;
    // Opens the name of the mark at x (its detail instead), or closes it again.
    void ToggleOpened(double x);

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
    void draw(QCPPainter* painter) override;
    QRect clipRect() const override;

private:
    QPointF MarkPixel(const LineMark& mark) const;

    std::vector<LineMark> marks_;
    bool level_ = false;
    QFont font_;
    int scale_ = 1;
    std::vector<double> opened_; // x of the marks whose names are opened
};

} // namespace distorsia::app
