/*
 * Checks a number of points against the power-of-two range, builds the error that refuses one, and
 * turns a sampling rate and a point count into the spectrum's frequency step as display text. That
 * step can come from numbers or from field texts that are read without any message.
 */
#include "bench/point_count.hpp"

#include "core/number_forms.hpp"
#include "core/number_text.hpp"

#include "core/message_sink.hpp"

#include <cmath>
#include <limits>

namespace distorsia {

bool AcceptedPointCount(double value)
{
    // Doubling from 1024 reaches 1048576 in ten steps, so 3000 or 1024,5 match no n and are
    // refused.
    for (long long n = SmallestPointCount; n <= LargestPointCount; n *= 2)
        if (value == static_cast<double>(n))
            return true;
    return false;
}

PointCountRefused::PointCountRefused(double value)
    : DistorsiaError("Nombre de points refusé (" + FloatToText(value) + ")")
{
}

std::string ResolutionText(double rate, double pointCount)
{
    // Whole hertz, as the reading of the rates truncates them.
    const double whole = std::trunc(rate);
    if (!std::isfinite(whole) || whole == 0.0 || !AcceptedPointCount(pointCount))
        return std::string(NoValueText);
    return DisplayNumber(std::fabs(whole) / pointCount, 4) + " Hz";
}

std::string ResolutionOfTexts(std::string_view rateText, std::string_view pointCountText)
{
    // A field that does not read leaves NaN or 0 here, and ResolutionText turns either into
    // NoValueText.
    double rate = std::numeric_limits<double>::quiet_NaN();
    double count = 0.0;
    {
        // Restored before the number is written: the display form takes the separator in force.
        const DecimalSeparatorGuard restoreSeparator;
        const char separator = restoreSeparator.Saved();
        // The rows' messages go nowhere, so a half-typed field shows "—" and no message.
        SilentMessageSink silent;
        if (ReadsAsTypedNumber(rateText, separator))
            ReadTypedField(rateText, separator, rate, "", silent);
        if (ReadsAsTypedNumber(pointCountText, separator))
            ReadTypedField(pointCountText, separator, count, "", silent);
    }
    return ResolutionText(rate, count);
}

} // namespace distorsia
