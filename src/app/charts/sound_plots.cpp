/*
 * Wraps QCustomPlot in three widgets, each built around a plot that MakePlot fills its widget
 * with: the sound's outline as filled bands with a selection, the selection's spectrum with dashed
 * harmonic marks, and a spectrogram colour map with a dB key. Callers push data through the Set
 * methods, which rebuild graphs, items or cells and queue a replot. Here the code only converts
 * units and reduces the spectrogram to a bounded grid. EnvelopePlot keeps start_, length_ and
 * dragFrom_ between events, so mouse drags and arrow keys build on the last selection and report
 * it through SelectionDragged.
 */
#include "charts/sound_plots.hpp"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <qcustomplot.h>

#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

// The most cells the spectrogram hands QCustomPlot (8 bytes each): more than the screen shows.
constexpr std::size_t MostMapColumns = 2048;
// A spectrogram with more bins than this gets several bins folded into each row.
constexpr std::size_t MostMapRows = 1024;
// Bottom of the logarithmic frequency axis, lowered to half the top frequency when that is under
// 20 Hz.
constexpr double LowestLogFrequency = 20.0;
// Bottom of the spectrum's dB axis and of the spectrogram's colour key; anything quieter takes the
// lowest colour.
constexpr double QuietestShownDb = -100.0;

QCustomPlot* MakePlot(QWidget* owner)
{
    auto* plot = new QCustomPlot(owner);
    // A margin-free layout on the owner makes the plot fill the whole widget.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(plot);
    plot->setNoAntialiasingOnDrag(true);
    // Keyboard focus stays on the wrapping widget, where EnvelopePlot handles the arrow keys.
    plot->setFocusPolicy(Qt::NoFocus);
    return plot;
}

QCPItemRect* MakeSelectionRect(QCustomPlot* plot)
{
    auto* rect = new QCPItemRect(plot);
    rect->setPen(QPen(QColor(0, 90, 200), 1));
    rect->setBrush(QColor(0, 90, 200, 40));
    // Only the vertical position is an axis-rect ratio (0 top, 1 bottom), so the rectangle spans
    // the full height whatever the y range; horizontally it stays in seconds.
    rect->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
    rect->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
    rect->setVisible(false);
    return rect;
}

void PlaceSelection(QCPItemRect* rect, double start, double length)
{
    rect->topLeft->setCoords(start, 0);
    rect->bottomRight->setCoords(start + length, 1);
    // A zero length hides the rectangle rather than drawing a line.
    rect->setVisible(length > 0);
}

const QColor BeforeColour(30, 80, 200);
const QColor AfterColour(210, 40, 30);

// The legend names the two sounds when the one after the curve is drawn.
void ShowLegend(QCustomPlot* plot, bool shown)
{
    plot->legend->setVisible(shown);
    plot->legend->setFont(plot->font());
    // One row: the outline is a short chart, which a legend of two rows would cover.
    plot->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
    plot->legend->setMargins(QMargins(4, 2, 4, 2));
    // The spectrum plot moves its legend out of the inset layout, leaving it empty; the alignment
    // of inset 0 is set only when there is one.
    if (plot->axisRect()->insetLayout()->elementCount() > 0)
        plot->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
}

void SetBand(QCustomPlot* plot, double seconds, const std::vector<EnvelopeColumn>& columns, const QColor& colour,
             const QString& name)
{
    // The band is filled from the high graph down to the low one through setChannelFillGraph.
    QCPGraph* high = plot->addGraph();
    QCPGraph* low = plot->addGraph();
    QVector<double> t, lows, highs;
    // Each column is plotted at its centre: 4 columns over 2 s give a step of 0.5 and times 0.25,
    // 0.75, 1.25 and 1.75.
    const double step = columns.empty() ? 0 : seconds / static_cast<double>(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        t.push_back((static_cast<double>(c) + 0.5) * step);
        lows.push_back(columns[c].low);
        highs.push_back(columns[c].high);
    }
    // The true flag tells QCustomPlot the keys are already sorted, which holds because they grow
    // with c.
    high->setData(t, highs, true);
    low->setData(t, lows, true);
    high->setPen(QPen(colour));
    low->setPen(QPen(colour));
    QColor fill = colour;
    fill.setAlpha(110);
    high->setBrush(fill);
    high->setChannelFillGraph(low);
    high->setName(name);
    // Only the high graph keeps a legend entry, so each band is named once.
    low->removeFromLegend();
}

} // namespace

// plot_ is declared before selection_, so it exists when MakeSelectionRect uses it.
EnvelopePlot::EnvelopePlot(QWidget* parent) : QWidget(parent), plot_(MakePlot(this)), selection_(MakeSelectionRect(plot_))
{
    // Strong focus lets the widget receive the arrow keys handled in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    plot_->xAxis->setLabel(QStringLiteral("temps (s)"));
    plot_->yAxis->setLabel(QStringLiteral("pleine échelle"));
    // Slightly wider than full scale, so peaks at ±1 do not sit on the frame.
    plot_->yAxis->setRange(-1.05, 1.05);
    // Mouse events reach the inner plot, not this widget, so they are caught through this filter.
    plot_->installEventFilter(this);
    setMinimumHeight(fontMetrics().height() * 9); // room for the axes, the legend and a readable outline
    setAccessibleName(QStringLiteral("Enveloppe du son"));
}

void EnvelopePlot::SetEnvelope(double seconds, const std::vector<EnvelopeColumn>& before,
                               const std::vector<EnvelopeColumn>& after)
{
    seconds_ = seconds;
    // Clearing graphs leaves the selection rectangle in place, since it is an item.
    plot_->clearGraphs();
    if (!before.empty())
        SetBand(plot_, seconds, before, BeforeColour, QStringLiteral("avant la courbe"));
    if (!after.empty())
        SetBand(plot_, seconds, after, AfterColour, QStringLiteral("après la courbe"));
    ShowLegend(plot_, !after.empty());
    // The 1 ms floor keeps the axis range valid when seconds is 0.
    plot_->xAxis->setRange(0, std::max(seconds, 1e-3));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void EnvelopePlot::SetSelection(double start, double length)
{
    // Kept so that arrow keys and later drags continue from a selection set from outside too.
    start_ = start;
    length_ = length;
    PlaceSelection(selection_, start, length);
    // French formatting to three decimals: start 1.5, length 0.25 reads "Sélection de 1,500 s à
    // 1,750 s".
    setAccessibleDescription(QStringLiteral("Sélection de %1 s à %2 s")
                                 .arg(QLocale(QLocale::French).toString(start, 'f', 3),
                                      QLocale(QLocale::French).toString(start + length, 'f', 3)));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

bool EnvelopePlot::eventFilter(QObject* watched, QEvent* event)
{
    // With no sound loaded, nothing can be selected, and events pass on unchanged.
    if (watched != plot_ || seconds_ <= 0)
        return QWidget::eventFilter(watched, event);
    // Converts the mouse's pixel to seconds, clamped to the sound, so a drag past either edge
    // stops there.
    auto at = [&](QMouseEvent* e) { return std::clamp(plot_->xAxis->pixelToCoord(e->position().x()), 0.0, seconds_); };
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            break;
        setFocus(Qt::MouseFocusReason);
        // The anchor is at least 0 after clamping, while -1 marks that no drag is under way.
        dragFrom_ = at(e);
        // Consuming the event keeps QCustomPlot from acting on it.
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (dragFrom_ < 0)
            break;
        const double here = at(e);
        // Dragging leftwards works too: anchor 3 s and mouse at 2 s give start 2 and length 1.
        SetSelection(std::min(dragFrom_, here), std::fabs(here - dragFrom_));
        if (length_ > 0) // the other views follow as the mouse moves
            emit SelectionDragged(start_, length_);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        // A release with no drag in progress, such as of another button, is left to the plot.
        if (dragFrom_ < 0)
            break;
        dragFrom_ = -1;
        if (length_ > 0)
            emit SelectionDragged(start_, length_);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void EnvelopePlot::keyPressEvent(QKeyEvent* event)
{
    // Right gives 1, Left gives -1, and any other key gives 0.
    const int direction = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    // Without a sound or a selection, the arrows do nothing here.
    if (direction == 0 || seconds_ <= 0 || length_ <= 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A 2 s selection moves or grows by 0.2 s per press.
    const double step = length_ / 10;
    // Shift changes the length between 1 ms and the room left before the end; otherwise the start
    // moves within 0 to seconds_ minus the length.
    if (event->modifiers() & Qt::ShiftModifier)
        length_ = std::clamp(length_ + direction * step, 1e-3, seconds_ - start_);
    else
        start_ = std::clamp(start_ + direction * step, 0.0, seconds_ - length_);
    SetSelection(start_, length_);
    emit SelectionDragged(start_, length_);
}

SoundSpectrumPlot::SoundSpectrumPlot(QWidget* parent) : QWidget(parent), plot_(MakePlot(this))
{
    // The wheel zooms and a drag pans, along the frequency axis: the whole band is there.
    plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    // Drag and zoom act on the frequency axis only, so the amplitude axis stays put.
    plot_->axisRect()->setRangeDrag(Qt::Horizontal);
    plot_->axisRect()->setRangeZoom(Qt::Horizontal);
    plot_->xAxis->setLabel(QStringLiteral("fréquence (Hz)"));
    // The legend above the chart: inside, it would hide the names of the harmonics.
    plot_->axisRect()->insetLayout()->take(plot_->legend);
    plot_->axisRect()->insetLayout()->simplify();
    plot_->plotLayout()->insertRow(0);
    plot_->plotLayout()->addElement(0, 0, plot_->legend);
    // The tiny stretch factor gives the legend row little more than its minimum height, leaving
    // the rest to the chart.
    plot_->plotLayout()->setRowStretchFactor(0, 0.001);
    plot_->legend->setBorderPen(Qt::NoPen);
    plot_->legend->setBrush(Qt::NoBrush);
    setAccessibleName(QStringLiteral("Spectre de la sélection"));
}

void SoundSpectrumPlot::SetSpectrum(double binWidth, const std::vector<float>& before, const std::vector<float>& after,
                                    bool decibels, double fullScaleVolts, double highest)
{
    decibels_ = decibels;
    fullScaleVolts_ = fullScaleVolts;
    binWidth_ = binWidth;
    plot_->clearGraphs();
    auto add = [&](const std::vector<float>& amplitudes, const QColor& colour, const QString& name) {
        if (amplitudes.empty())
            return;
        QVector<double> f, y;
        f.reserve(static_cast<qsizetype>(amplitudes.size()));
        y.reserve(static_cast<qsizetype>(amplitudes.size()));
        for (std::size_t k = 0; k < amplitudes.size(); ++k) {
            // Bin k sits at k × binWidth: bin 3 at a width of 10 Hz is 30 Hz.
            f.push_back(static_cast<double>(k) * binWidth);
            // The 1e-8 floor turns silence into -160 dB rather than minus infinity, below the -100
            // shown. In volts, 0.5 at a full scale of 2 V is 1 V.
            y.push_back(decibels ? 20 * std::log10(std::max(static_cast<double>(amplitudes[k]), 1e-8))
                                 : amplitudes[k] * fullScaleVolts);
        }
        QCPGraph* graph = plot_->addGraph();
        graph->setData(f, y, true);
        graph->setPen(QPen(colour));
        graph->setName(name);
    };
    add(before, BeforeColour, QStringLiteral("avant la courbe"));
    add(after, AfterColour, QStringLiteral("après la courbe"));
    ShowLegend(plot_, !after.empty());
    plot_->yAxis->setLabel(decibels ? QStringLiteral("amplitude (dBFS)") : QStringLiteral("amplitude (V)"));
    plot_->xAxis->setRange(0, highest);
    // dB uses a fixed range up to +5, while volts rescale to the data.
    if (decibels)
        plot_->yAxis->setRange(QuietestShownDb, 5);
    else
        plot_->yAxis->rescale();
    // Redraws the kept harmonic marks and, through SetMarks, queues the replot that shows the new
    // graphs.
    SetMarks(marks_);
}

void SoundSpectrumPlot::SetMarks(const std::vector<Harmonic>& harmonics)
{
    marks_ = harmonics;
    // This clears every item on the plot, which here are only the previous marks.
    plot_->clearItems();
    // Harmonic 1 is named "f" and harmonic 3 is named "3f".
    const auto name = [](const Harmonic& h) { return h.number == 1 ? QStringLiteral("f") : QStringLiteral("%1f").arg(h.number); };
    for (const Harmonic& mark : harmonics) {
        // Two points at the same frequency make an endless vertical line.
        auto* line = new QCPItemStraightLine(plot_);
        line->point1->setCoords(mark.frequency, 0);
        line->point2->setCoords(mark.frequency, 1);
        line->setPen(QPen(QColor(0, 130, 60), 1, Qt::DashLine));
        auto* text = new QCPItemText(plot_);
        text->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        // Placed 2 % below the top of the axis rect, hanging down from that point.
        text->position->setCoords(mark.frequency, 0.02);
        text->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        text->setText(name(mark));
        text->setColor(QColor(0, 110, 50));
    }
    QStringList names;
    for (const Harmonic& mark : harmonics)
        names << QStringLiteral("%1 à %2 Hz").arg(name(mark), QLocale(QLocale::French).toString(mark.frequency, 'f', 1));
    setAccessibleDescription(names.join(QStringLiteral(", ")));
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

SpectrogramPlot::SpectrogramPlot(QWidget* parent)
    : QWidget(parent), plot_(MakePlot(this)), map_(new QCPColorMap(plot_->xAxis, plot_->yAxis)),
      scale_(new QCPColorScale(plot_)), selection_(MakeSelectionRect(plot_))
{
    // The colour scale takes the column to the right of the axis rect.
    plot_->plotLayout()->addElement(0, 1, scale_);
    scale_->setType(QCPAxis::atRight);
    scale_->axis()->setLabel(QStringLiteral("dBFS"));
    map_->setColorScale(scale_);
    map_->setGradient(QCPColorGradient::gpThermal);
    // Without interpolation, each cell shows as a flat block of its own loudness.
    map_->setInterpolate(false);
    scale_->setDataRange(QCPRange(QuietestShownDb, 0));
    plot_->xAxis->setLabel(QStringLiteral("temps (s)"));
    plot_->yAxis->setLabel(QStringLiteral("fréquence (Hz)"));
    auto* margins = new QCPMarginGroup(plot_);
    // The shared margin group lines the key's top and bottom up with the map's.
    plot_->axisRect()->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
    scale_->setMarginGroup(QCP::msBottom | QCP::msTop, margins);
    setAccessibleName(QStringLiteral("Spectrogramme"));
}

void SpectrogramPlot::SetSpectrogram(const Spectrogram& s, double seconds, bool logarithmic)
{
    // The spectrogram is taken to start at 0 s.
    SetSpectrogram(s, 0, seconds, logarithmic);
}

void SpectrogramPlot::SetSpectrogram(const Spectrogram& s, double from, double to, bool logarithmic)
{
    // The last bin's frequency: 1025 bins of 21.5 Hz reach 22016 Hz.
    const double highest = s.binWidth * static_cast<double>(s.bins - 1);
    const std::size_t columns = std::min(s.columns, MostMapColumns);
    const std::size_t rows = std::min(s.bins, MostMapRows);
    // On a logarithmic axis the bottom is 20 Hz, or half the top when that is lower (15 Hz for a
    // top of 30 Hz).
    const double lowest = logarithmic ? std::min(LowestLogFrequency, highest / 2) : 0.0;
    // The bins each row covers: evenly spread, or spread on a logarithmic scale.
    auto rowEdge = [&](double r) {
        const double share = r / static_cast<double>(rows);
        // Logarithmic: with 1024 rows from 20 to 20480 Hz, row 512 starts at 20 × √1024 = 640 Hz,
        // then becomes a bin index, truncated.
        const double f = logarithmic ? lowest * std::pow(highest / lowest, share) : highest * share;
        return static_cast<std::size_t>(std::clamp(f / s.binWidth, 0.0, static_cast<double>(s.bins - 1)));
    };
    // Row r covers bins from edges[r] up to but not including edges[r + 1].
    std::vector<std::size_t> edges(rows + 1);
    for (std::size_t r = 0; r <= rows; ++r)
        edges[r] = rowEdge(static_cast<double>(r));
    map_->data()->setSize(static_cast<int>(columns), static_cast<int>(rows));
    map_->data()->setRange(QCPRange(from, to), QCPRange(lowest, highest));
    for (std::size_t c = 0; c < columns; ++c) {
        // Each cell the loudest of what it covers, so that no short sound or narrow line vanishes.
        const std::size_t c0 = c * s.columns / columns, c1 = std::max(c0 + 1, (c + 1) * s.columns / columns);
        for (std::size_t r = 0; r < rows; ++r) {
            // A row narrower than a bin, common low down on a logarithmic axis, still reads one
            // bin.
            const std::size_t b0 = edges[r], b1 = std::max(b0 + 1, edges[r + 1]);
            float loudest = SpectrogramFloorDb;
            for (std::size_t cc = c0; cc < c1; ++cc)
                for (std::size_t b = b0; b < b1 && b < s.bins; ++b)
                    loudest = std::max(loudest, s.At(cc, b));
            map_->data()->setCell(static_cast<int>(c), static_cast<int>(r), loudest);
        }
    }
    plot_->yAxis->setScaleType(logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
    if (logarithmic)
        plot_->yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>(new QCPAxisTickerLog));
    else
        plot_->yAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    plot_->xAxis->setRange(from, to);
    // A logarithmic axis cannot reach 0, so its lower bound is at least 1 Hz.
    plot_->yAxis->setRange(std::max(lowest, logarithmic ? 1.0 : 0.0), highest);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

// Unlike EnvelopePlot, this only draws the selection; it keeps no state and emits nothing.
void SpectrogramPlot::SetSelection(double start, double length)
{
    PlaceSelection(selection_, start, length);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

} // namespace distorsia::app
