#pragma once
// Inside the chart layer only: the samples of a zoomed chart's series, marked by graphs of their
// own that hold only the samples in view. A trace of a million points costs a zoom or a pan a
// binary search and as many points as the chart is wide over the pitch, never a pass over the
// trace; zoomed out, where no samples can be told apart, the graphs are hidden and empty, and
// the chart draws exactly what it drew without them.
#include "charts/chart_series.hpp"
#include "charts/quantity.hpp"
#include "charts/sample_marks.hpp"

#include <QPointF>
#include <QStringList>
#include <qcustomplot.h>

#include <cstddef>
#include <vector>

namespace distorsia::app {

// The samples of ascending `xs` within [lower, upper]: indices first..last, last excluded.
struct SampleSpan {
    std::size_t first = 0;
    std::size_t last = 0;
};
SampleSpan SamplesWithin(const std::vector<double>& xs, double lower, double upper);

class ChartSamples {
public:
    explicit ChartSamples(QCustomPlot& plot) : plot_(plot) {}

    // The marks of series `index` in `colour`; its graphs are made the first time it has any.
    // False, and nothing done, for the marks it has.
    bool SetMarks(std::size_t index, const SampleMarks& marks, const QColor& colour);
    // The next Update fills the graphs again even for the same range: the points changed.
    void Invalidate() { valid_ = false; }
    // The projector's scale of line widths and dot sizes.
    void SetAppearance(int scale);

    struct Change {
        bool shown = false; // a series' samples came into view or left it
        bool key = false;   // a name entered the colour key or left it
    };
    // For the horizontal axis as laid out now: each marked series' samples shown where they
    // stand at least MinSamplePitch pixels apart, their graphs filled with the samples in view,
    // and the series' own line hidden where a staircase or segments replace it.
    Change Update(const std::vector<ChartSeries>& series, const QCPAxis& x, const ChartQuantities& quantities);

    bool Shown(std::size_t index) const;
    // The points of the dots and of the line as drawn now; none while hidden.
    std::vector<QPointF> Dots(std::size_t index) const;
    std::vector<QPointF> Line(std::size_t index) const;
    // The key's names of what is shown now.
    QStringList ShownNames() const;

private:
    struct Marked {
        SampleMarks marks;
        QColor colour;
        QCPGraph* dots = nullptr; // with stems for SampleDrawing::Stems
        QCPGraph* line = nullptr; // the staircase or the segments
        bool shown = false;
    };
    // Shows or hides one series' marks; whether its names entered or left the key.
    bool Show(Marked& marked, bool shown);
    void Fill(Marked& marked, const ChartSeries& series, const QCPRange& range, const ChartQuantities& quantities);
    void Style(Marked& marked) const;

    QCustomPlot& plot_;
    std::vector<Marked> marked_; // by series index
    int scale_ = 1;
    // What the graphs were last filled for: nothing is done again for the same.
    bool valid_ = false;
    QCPRange range_;
    int width_ = 0;
};

} // namespace distorsia::app
