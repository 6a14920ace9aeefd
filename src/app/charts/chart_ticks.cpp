#include "charts/chart_ticks.hpp"

#include "core/number_forms.hpp"

#include <algorithm>
#include <cmath>

namespace distorsia::app {
namespace {

// Decimal exponent of |x| > 0; the nudge keeps a power of ten computed as 0.0999… at its own.
int DecimalExponent(double x)
{
    return static_cast<int>(std::floor(std::log10(std::fabs(x)) + 1e-9));
}

} // namespace

QString TickLabel(double tick, double step)
{
    if (tick == 0.0 || !(step > 0.0))
        return QString::fromStdString(DisplayNumber(tick, 6));
    const int digits = DecimalExponent(tick) - DecimalExponent(step) + 2;
    return QString::fromStdString(DisplayNumber(tick, std::max(digits, 1)));
}

double DisplayTicker::getTickStep(const QCPRange& range)
{
    // The room from the chart's whole size, not the plotting area's: the area depends on the
    // labels' width, and ticks that followed it would move the area at every key shown.
    constexpr int UsualTickCount = 5; // QCustomPlot's own
    constexpr int AxisMargins = 50;   // the other axis's labels and title, or the chart's title
    const bool horizontal = axis_.orientation() == Qt::Horizontal;
    const QRect viewport = axis_.parentPlot()->viewport();
    const int length = (horizontal ? viewport.width() : viewport.height()) - AxisMargins;
    setTickCount(UsualTickCount);
    const double usualStep = QCPAxisTicker::getTickStep(range);
    const QFontMetrics metrics(axis_.tickLabelFont());
    const int labelRoom = horizontal ? std::max(metrics.horizontalAdvance(TickLabel(range.lower, usualStep)),
                                                metrics.horizontalAdvance(TickLabel(range.upper, usualStep))) +
                                           metrics.averageCharWidth() * 2
                                     : metrics.height() * 2;
    setTickCount(std::clamp(length / std::max(1, labelRoom), 1, UsualTickCount));
    step_ = QCPAxisTicker::getTickStep(range);
    return step_;
}

QVector<QString> DisplayTicker::createLabelVector(const QVector<double>& ticks, const QLocale&, QChar, int)
{
    QVector<QString> labels;
    labels.reserve(ticks.size());
    for (double tick : ticks)
        labels.append(TickLabel(tick, step_));
    return labels;
}

} // namespace distorsia::app
