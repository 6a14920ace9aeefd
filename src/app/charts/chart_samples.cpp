#include "charts/chart_samples.hpp"

#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

constexpr int StemDotSize = 6; // pixels across a sample's filled dot, before the projector scale
constexpr int RingSize = 9;    // pixels across a ring: it circles a dot standing at the same point

bool DrawsLine(SampleDrawing drawing)
{
    return drawing == SampleDrawing::Staircase || drawing == SampleDrawing::Segments;
}

QVector<QCPGraphData> ToGraphData(const std::vector<QPointF>& points)
{
    QVector<QCPGraphData> data;
    data.reserve(static_cast<qsizetype>(points.size()));
    for (const QPointF& p : points)
        data.append(QCPGraphData(p.x(), p.y()));
    return data;
}

std::vector<QPointF> FromGraph(const QCPGraph* graph)
{
    std::vector<QPointF> points;
    if (graph == nullptr || !graph->visible())
        return points;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        points.emplace_back(it->key, it->value);
    return points;
}

} // namespace

SampleSpan SamplesWithin(const std::vector<double>& xs, double lower, double upper)
{
    const auto first = std::lower_bound(xs.begin(), xs.end(), lower);
    const auto last = std::upper_bound(first, xs.end(), upper);
    return {static_cast<std::size_t>(first - xs.begin()), static_cast<std::size_t>(last - xs.begin())};
}

bool ChartSamples::SetMarks(std::size_t index, const SampleMarks& marks, const QColor& colour)
{
    if (marked_.size() <= index)
        marked_.resize(index + 1);
    Marked& marked = marked_[index];
    if (marked.colour == colour && marked.marks.drawing == marks.drawing && marked.marks.samplesName == marks.samplesName &&
        marked.marks.lineName == marks.lineName)
        return false;
    // Hidden first, so that names that change leave the key and come back under the new ones.
    Show(marked, false);
    marked.marks = marks;
    marked.colour = colour;
    if (marks.drawing != SampleDrawing::None) {
        // The line under the dots: the dots of a held sample stay on top of its step.
        if (marked.line == nullptr && DrawsLine(marks.drawing))
            marked.line = plot_.addGraph();
        if (marked.dots == nullptr)
            marked.dots = plot_.addGraph();
        for (QCPGraph* graph : {marked.line, marked.dots})
            if (graph != nullptr) {
                graph->removeFromLegend();
                graph->setVisible(false);
                graph->setAdaptiveSampling(false); // a few hundred points at most: each is drawn
            }
        Style(marked);
    }
    valid_ = false;
    return true;
}

void ChartSamples::SetAppearance(int scale)
{
    scale_ = scale;
    for (Marked& marked : marked_)
        Style(marked);
}

void ChartSamples::Style(Marked& marked) const
{
    const QPen pen(marked.colour, scale_);
    if (marked.line != nullptr) {
        marked.line->setName(marked.marks.lineName);
        marked.line->setPen(pen);
        marked.line->setLineStyle(QCPGraph::lsLine);
        marked.line->setScatterStyle(QCPScatterStyle::ssNone);
    }
    if (marked.dots != nullptr) {
        marked.dots->setName(marked.marks.samplesName);
        marked.dots->setPen(pen);
        if (marked.marks.drawing == SampleDrawing::Stems) {
            // lsImpulse: a stem from the zero line up (or down) to each sample.
            marked.dots->setLineStyle(QCPGraph::lsImpulse);
            marked.dots->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, marked.colour, marked.colour, StemDotSize * scale_));
        } else {
            // An open ring: where the resample's sample is the input's own, the input's dot shows
            // inside it.
            marked.dots->setLineStyle(QCPGraph::lsNone);
            QCPScatterStyle ring(QCPScatterStyle::ssCircle, RingSize * scale_);
            ring.setPen(pen);
            marked.dots->setScatterStyle(ring);
        }
    }
}

bool ChartSamples::Show(Marked& marked, bool shown)
{
    if (marked.shown == shown)
        return false;
    marked.shown = shown;
    bool key = false;
    const auto showGraph = [&](QCPGraph* graph, const QString& name) {
        if (graph == nullptr)
            return;
        graph->setVisible(shown);
        if (!shown)
            graph->data()->clear();
        if (shown && !name.isEmpty())
            key = graph->addToLegend() || key;
        else
            key = graph->removeFromLegend() || key;
    };
    if (DrawsLine(marked.marks.drawing))
        showGraph(marked.line, marked.marks.lineName);
    showGraph(marked.dots, marked.marks.samplesName);
    return key;
}

void ChartSamples::Fill(Marked& marked, const ChartSeries& series, const QCPRange& range, const ChartQuantities& quantities)
{
    const std::vector<double>& xs = series.xs;
    const std::vector<double>& ys = series.ys;
    const SampleSpan span = SamplesWithin(xs, range.lower, range.upper);
    std::vector<QPointF> dots;
    dots.reserve(span.last - span.first);
    for (std::size_t i = span.first; i < span.last; ++i)
        dots.emplace_back(xs[i], quantities.ShownY(ys[i]));
    marked.dots->data()->set(ToGraphData(dots), true);
    if (!DrawsLine(marked.marks.drawing))
        return;
    // One sample beyond each edge, so that the line runs to the edges of the plotting area.
    const std::size_t from = span.first > 0 ? span.first - 1 : 0;
    const std::size_t to = std::min(span.last + 1, xs.size());
    std::vector<QPointF> line;
    line.reserve(2 * (to - from));
    for (std::size_t i = from; i < to; ++i) {
        const double y = quantities.ShownY(ys[i]);
        // Held: the previous value runs up to this sample's instant, where the step rises to
        // this one; two points at each instant but the first.
        if (marked.marks.drawing == SampleDrawing::Staircase && i > from)
            line.emplace_back(xs[i], quantities.ShownY(ys[i - 1]));
        line.emplace_back(xs[i], y);
    }
    marked.line->data()->set(ToGraphData(line), true);
}

ChartSamples::Change ChartSamples::Update(const std::vector<ChartSeries>& series, const QCPAxis& x, const ChartQuantities& quantities)
{
    const QCPRange range = x.range();
    const int width = x.axisRect()->width();
    if (valid_ && range == range_ && width == width_)
        return {};
    valid_ = true;
    range_ = range;
    width_ = width;
    Change change;
    const double pixelsPerUnit = range.size() > 0.0 ? width / range.size() : 0.0;
    for (std::size_t i = 0; i < marked_.size() && i < series.size(); ++i) {
        Marked& marked = marked_[i];
        if (marked.marks.drawing == SampleDrawing::None) {
            series[i].graph->setVisible(true); // its line back, were it replaced before
            continue;
        }
        const std::vector<double>& xs = series[i].xs;
        // The traces stand evenly spaced: their mean step is the step between any two samples.
        const double pitch = xs.size() >= 2 ? (xs.back() - xs.front()) / static_cast<double>(xs.size() - 1) * pixelsPerUnit : 0.0;
        const bool apart = std::isfinite(pitch) && pitch >= MinSamplePitch;
        const SampleSpan span = apart ? SamplesWithin(xs, range.lower, range.upper) : SampleSpan{};
        const bool shown = span.last > span.first;
        const bool wasShown = marked.shown;
        change.key = Show(marked, shown) || change.key;
        change.shown = change.shown || wasShown != shown;
        if (shown)
            Fill(marked, series[i], range, quantities);
        // The series' own line joins its samples by slopes: where the held form's steps or the
        // segments are drawn, it would show a second, wrong line under them. Back in every other
        // case, also after marks of another form replaced those that hid it.
        series[i].graph->setVisible(!(shown && DrawsLine(marked.marks.drawing)));
    }
    return change;
}

bool ChartSamples::Shown(std::size_t index) const
{
    return index < marked_.size() && marked_[index].shown;
}

std::vector<QPointF> ChartSamples::Dots(std::size_t index) const
{
    return index < marked_.size() ? FromGraph(marked_[index].dots) : std::vector<QPointF>{};
}

std::vector<QPointF> ChartSamples::Line(std::size_t index) const
{
    return index < marked_.size() ? FromGraph(marked_[index].line) : std::vector<QPointF>{};
}

QStringList ChartSamples::ShownNames() const
{
    QStringList names;
    for (const Marked& marked : marked_)
        if (marked.shown)
            for (const QString& name : {marked.marks.lineName, marked.marks.samplesName})
                if (!name.isEmpty())
                    names << name;
    return names;
}

} // namespace distorsia::app
