#include "bench/point_count.hpp"

#include "core/number_forms.hpp"
#include "core/number_text.hpp"

#include <cmath>

namespace distorsia {

bool AcceptedPointCount(double value)
{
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

} // namespace distorsia
