/*
 * Builds the sampling note from a trace's x values, taking them as evenly spaced.
 */
#include "charts/sampling_note.hpp"

#include "core/number_forms.hpp"

#include <cmath>

namespace distorsia::app {

QString SamplingNote(const QString& name, const QString& sampled, const Trace& trace)
{
    const std::vector<double>& xs = trace.XValues();
    if (xs.size() < 2)
        return name;
    const double width = xs.back() - xs.front();
    // The negated test also rejects a NaN width.
    if (!(width > 0.0) || !std::isfinite(width))
        return name;
    // The rate is n−1 intervals over the span: 5 points over 0.004 s give 1000 Hz and a duration
    // of 0.005 s.
    const double rate = static_cast<double>(xs.size() - 1) / width;
    // Each point stands for one sampling period: n points last n / rate.
    const double duration = static_cast<double>(xs.size()) / rate;
    return QStringLiteral("%1 %2 à %3\u00A0Hz (%4\u00A0s)")
        .arg(name, sampled, QString::fromStdString(DisplayNumber(rate, 6)), QString::fromStdString(DisplayNumber(duration, 3)));
}

} // namespace distorsia::app
