#include "charts/input_span_text.hpp"

#include "core/number_forms.hpp"

namespace distorsia::app {
namespace {

constexpr int SpanDigits = 3;

QString Volts(double value)
{
    return QString::fromStdString(DisplayNumber(value, SpanDigits));
}

} // namespace

InputSpan InputSpanOf(const InputReach& reach)
{
    InputSpan span;
    span.lower = reach.lowest;
    span.upper = reach.highest;
    const QString from = Volts(reach.lowest);
    const QString to = Volts(reach.highest);
    const QString edge = QStringLiteral("±") + Volts(reach.curveEdge) + QStringLiteral("\u00A0V");
    const bool beyond = reach.BelowCurve() || reach.AboveCurve();
    // The chart is 200 pixels wide: the note holds the band's ends, no more; the dashes beyond
    // ±x max speak for themselves, and the readout names them where the pointer is.
    // With a drive the band is where the curve is fed, g times the input: the note says so.
    const bool driven = reach.gain != 1.0;
    const QString input = driven ? QStringLiteral("entrée × ") + Volts(reach.gain) : QStringLiteral("entrée");
    const QString said = driven ? QStringLiteral("l'entrée multipliée par ") + Volts(reach.gain) +
                                      QString::fromUtf8(" (gain d'entrée)")
                                : QStringLiteral("l'entrée");
    span.note = driven ? QStringLiteral("%1 : %2 à %3\u00A0V").arg(input, from, to)
                       : QStringLiteral("entrée %1 à %2\u00A0V").arg(from, to);
    span.description =
        beyond ? QStringLiteral("zone bleue : %4 va de %1\u00A0V à %2\u00A0V, au-delà de x max (%3) ; "
                                "l'entrée n'est pas écrêtée, le même polynôme s'applique au-delà : "
                                "la courbe y est prolongée en tirets pâles")
                     .arg(from, to, edge, said)
               : QStringLiteral("zone bleue : %4 va de %1\u00A0V à %2\u00A0V, dans la courbe tracée (x max %3)")
                     .arg(from, to, edge, said);
    span.continuationName = QStringLiteral("sortie prolongée");
    return span;
}

} // namespace distorsia::app
