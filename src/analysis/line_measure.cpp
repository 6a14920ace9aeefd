#include "analysis/line_measure.hpp"

#include "analysis/line_names.hpp"
#include "bench/spectrum.hpp"
#include "core/arithmetic.hpp"
#include "core/errors.hpp"

#include <algorithm>
#include <cmath>

namespace distorsia {
namespace {

// A line this close to a point (in points) is read there.
constexpr double OnPoint = 1e-6;
// The estimate adds the two points on each side of the line.
constexpr int PointsEachSide = 2;

// |D(x)|^2, the share of a line's energy that the rectangular window of N points puts on a
// point x points away from it; the shares of all N points add up to 1.
long double KernelShare(long double x)
{
    const long double denominator = TransformPointCount * std::sin(Pi * x / TransformPointCount);
    if (std::fabs(denominator) < 1e-30L)
        return 1.0L;
    const long double d = std::sin(Pi * x) / denominator;
    return d * d;
}

std::string HertzText(long double hz)
{
    return GroupedNumberText(std::round(static_cast<double>(hz) * 100.0) / 100.0) + " Hz";
}

std::string PointText(long long index)
{
    return GroupedNumberText(static_cast<double>(index));
}

// Lines stand in ascending frequency: only the next one on each side can share the points.
LineMeasure Measure(const std::vector<SpectralLine>& lines, std::size_t index, const std::vector<double>& y, double step)
{
    const SpectralLine& line = lines[index];
    const long double b = line.frequency / static_cast<long double>(step);
    const long long last = static_cast<long long>(y.size()) - 1;
    const long long nearest = std::llround(b);
    if (std::fabs(b - nearest) <= OnPoint) {
        if (nearest > last)
            return {std::nullopt, "non mesurée : la raie, à " + HertzText(line.frequency) +
                                      ", est au-delà du dernier point du spectre (" + HertzText(last * step) + ")"};
        return {y[static_cast<std::size_t>(nearest)], "lue au point " + PointText(nearest) + " du spectre (" +
                                                          HertzText(nearest * static_cast<long double>(step)) +
                                                          "), où tombe la raie"};
    }
    const long long below = static_cast<long long>(std::floor(b));
    const long long from = std::max(0LL, below - PointsEachSide + 1);
    const long long to = std::min(last, below + PointsEachSide);
    if (from > to)
        return {std::nullopt, "non mesurée : la raie, à " + HertzText(line.frequency) +
                                  ", est au-delà du dernier point du spectre (" + HertzText(last * step) + ")"};
    long double energy = 0;
    long double share = 0;
    for (long long k = from; k <= to; ++k) {
        energy += static_cast<long double>(y[static_cast<std::size_t>(k)]) * y[static_cast<std::size_t>(k)];
        // The conjugate half at −b leaks into the same points near 0 Hz and near half the rate.
        share += KernelShare(k - b) + KernelShare(k + b);
    }
    LineMeasure measure;
    measure.amplitude = StoreDouble(std::sqrt(energy / share));
    measure.method = "estimée par l'énergie des points " + PointText(from) + " à " + PointText(to) + " (" +
                     HertzText(from * static_cast<long double>(step)) + " à " +
                     HertzText(to * static_cast<long double>(step)) +
                     "), corrigée de la part que la fenêtre rectangulaire étale hors de ces points : la raie tombe "
                     "entre deux points";
    for (std::size_t other : {index - 1, index + 1}) {
        if (other >= lines.size()) // index - 1 wraps around for the first line
            continue;
        const long double distance = lines[other].frequency / static_cast<long double>(step) - b;
        if (std::fabs(distance) < PointsEachSide + 1) {
            measure.method += " ; la raie à " + HertzText(lines[other].frequency) +
                              " tombe aussi dans ces points et fausse l'estimation";
            break;
        }
    }
    return measure;
}

} // namespace

std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const std::vector<double>& spectrum,
                                      double step)
{
    if (spectrum.empty() || !(step > 0.0) || !std::isfinite(step))
        throw DistorsiaError("Mesure des raies impossible : le spectre n'a pas de points ou son pas de fréquence "
                             "n'est pas positif");
    std::vector<LineMeasure> measures;
    measures.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        measures.push_back(Measure(lines, i, spectrum, step));
    return measures;
}

std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const Trace& series4)
{
    const std::vector<double>& x = series4.XValues();
    return MeasureLines(lines, series4.YValues(), x.size() >= 2 ? x[1] - x[0] : 0.0);
}

} // namespace distorsia
