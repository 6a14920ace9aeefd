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
