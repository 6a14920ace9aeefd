#pragma once
// Inside the chart layer only: one named vertical mark across the whole height of a chart (the
// half sampling rate on a spectrum), a dashed line with its name at the top. Drawn only where
// it falls inside the horizontal range, whatever the zoom, the level view or the vertical range.
#include <QString>

#include <optional>

class QCPItemStraightLine;
class QCPItemText;
class QCustomPlot;
class QFont;

namespace distorsia::app {

class ChartFrequencyMark {
public:
    explicit ChartFrequencyMark(QCustomPlot* plot);

    void Place(double x, const QString& name);
    void Hide();
    // The chart's font and the projector's scale of line widths.
    void SetAppearance(const QFont& font, int scale);
    std::optional<double> X() const { return x_; }
    QString Name() const;

private:
    QCPItemStraightLine* line_;
    QCPItemText* name_;
    std::optional<double> x_;
};

} // namespace distorsia::app
