#pragma once
// Inside the chart layer only: the axes' tick labels in the display form of
// core/number_forms.hpp (digit groups, true minus, the decimal separator in force, powers of
// ten as "5·10⁻⁴"), so that a tick reads as the same value does in the readout and the tables.
#include <QString>
#include <qcustomplot.h>

namespace distorsia::app {

// The label of `tick` on an axis whose ticks lie `step` apart (step > 0): the significant
// digits down to one place below the step's leading digit, which the steps of 2.5·10ⁿ need,
// without trailing zeros. 1000.5 every 0.5 -> "1 000,5"; 0.0005 every 0.0005 -> "5·10⁻⁴".
QString TickLabel(double tick, double step);

// QCustomPlot's ticker (its steps and ticks), with TickLabel for the labels, and no more ticks
// than the axis has room for: a narrow chart's labels no longer run into each other.
class DisplayTicker : public QCPAxisTicker {
public:
    explicit DisplayTicker(const QCPAxis& axis) : axis_(axis) {}

protected:
    double getTickStep(const QCPRange& range) override;
    QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale& locale, QChar formatChar,
                                       int precision) override;

private:
    const QCPAxis& axis_;
    double step_ = 1.0; // of the ticks being labelled: getTickStep runs first in each generation
};

} // namespace distorsia::app
