#include "analysis/line_measure.hpp"

#include "analysis/extended_polar.hpp"
#include "analysis/line_names.hpp"
#include "core/arithmetic.hpp"
#include "core/errors.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>

namespace distorsia {
namespace {

// A line this close to a point (in points) is read there.
constexpr double OnPoint = 1e-6;
// The estimate adds the two points on each side of the line.
constexpr int PointsEachSide = 2;
// The strongest lines, whose leakage into the points of a weaker line is looked at.
constexpr std::size_t StrongLines = 8;
// Leakage above this fraction of a line's own amplitude makes its estimate doubtful.
constexpr long double DoubtfulLeak = 0.1L;

// D(x) = (1/N) Σ e^(2πi·x·m/N) over the N samples: what the rectangular window of N points puts,
// relative to a whole-point line, on a point x points away from one half of a cosine.
std::complex<long double> Kernel(long double x, long double n)
{
    const long double denominator = n * SinExt(Pi * x / n);
    const long double magnitude = std::fabs(denominator) < 1e-30L ? 1.0L : SinExt(Pi * x) / denominator;
    return PolarExt(magnitude, Pi * x * (n - 1) / n);
}

// |D(x)|, the part of one half's amplitude on that point; the squares over all N points add up to 1.
long double KernelMagnitude(long double x, long double n)
{
    const long double denominator = n * SinExt(Pi * x / n);
    return std::fabs(denominator) < 1e-30L ? 1.0L : std::fabs(SinExt(Pi * x) / denominator);
}

// A point's frequency, to the hundredth of a hertz.
std::string PointHertzText(long double hz)
{
    return HertzText(std::round(static_cast<double>(hz) * 100.0) / 100.0);
}

std::string PointText(long long index)
{
    return GroupedNumberText(static_cast<double>(index));
}

// The index of the strongest line whose leakage, as the rectangular window spreads it from
// where the prediction puts it, reaches a tenth of line `index` on its nearest point; lines
// within the estimate's points are left to the neighbour's note. Returns lines.size() if none.
std::size_t LeakingLine(const std::vector<SpectralLine>& lines, const std::vector<std::size_t>& strong,
                        std::size_t index, long double b, double step, long double n)
{
    const long double nearest = std::round(b);
    const long double own = std::abs(lines[index].amplitude);
    std::size_t worst = lines.size();
    long double worstLeak = DoubtfulLeak * own;
    for (std::size_t j : strong) {
        const long double bj = lines[j].frequency / static_cast<long double>(step);
        // |D| <= 1: a line weaker than the threshold cannot reach it.
        if (j == index || std::fabs(bj - b) < PointsEachSide + 1 || std::abs(lines[j].amplitude) <= worstLeak)
            continue;
        const long double leak =
            std::abs(lines[j].amplitude) * std::max(KernelMagnitude(nearest - bj, n), KernelMagnitude(nearest + bj, n));
        if (leak > worstLeak) {
            worstLeak = leak;
            worst = j;
        }
    }
    return worst;
}

LineMeasure Unmeasured(const SpectralLine& line, std::size_t points, double step)
{
    return {std::nullopt, "non mesurée : la raie, à " + HertzText(line.frequency) +
                              ", est au-delà du dernier point du spectre (" +
                              PointHertzText((points - 1) * static_cast<long double>(step)) + ")"};
}

// The amplitude at b points: the point itself when the line falls on one, otherwise the energy
// of the points around it divided by the share of the line's energy that the window puts there.
// A cosine A·cos(2πft + φ) reads A·|e^(−iφ)·D(k − b) + e^(iφ)·D(k + b)| on point k: near 0 Hz
// and near half the rate its two halves overlap and add with the predicted phase φ.
LineMeasure Read(const SpectralLine& line, long double b, const std::vector<double>& y, double step)
{
    const std::complex<long double> turn = PolarExt(1.0L, std::arg(line.amplitude));
    const long long last = static_cast<long long>(y.size()) - 1;
    const long long nearest = std::llround(b);
    const long double n = 2.0L * static_cast<long double>(y.size()); // the samples behind the drawn half
    if (std::fabs(b - nearest) <= OnPoint) {
        if (nearest > last)
            return Unmeasured(line, y.size(), step);
        return {y[static_cast<std::size_t>(nearest)], "lue au point " + PointText(nearest) + " du spectre (" +
                                                          PointHertzText(nearest * static_cast<long double>(step)) +
                                                          "), où tombe la raie"};
    }
    const long long below = static_cast<long long>(std::floor(b));
    const long long from = std::max(0LL, below - PointsEachSide + 1);
    const long long to = std::min(last, below + PointsEachSide);
    if (from > to)
        return Unmeasured(line, y.size(), step);
    long double energy = 0;
    long double share = 0;
    for (long long k = from; k <= to; ++k) {
        energy += static_cast<long double>(y[static_cast<std::size_t>(k)]) * y[static_cast<std::size_t>(k)];
        share += std::norm(std::conj(turn) * Kernel(k - b, n) + turn * Kernel(k + b, n));
    }
    return {StoreDouble(std::sqrt(energy / share)),
            "estimée par l'énergie des points " + PointText(from) + " à " + PointText(to) + " (" +
                PointHertzText(from * static_cast<long double>(step)) + " à " +
                PointHertzText(to * static_cast<long double>(step)) +
                "), corrigée de la part que la fenêtre rectangulaire étale hors de ces points : la raie tombe entre "
                "deux points"};
}

// Lines stand in ascending frequency: those that share the points stand next to this one.
LineMeasure Measure(const std::vector<SpectralLine>& lines, const std::vector<std::size_t>& strong, std::size_t index,
                    const std::vector<double>& y, double step)
{
    const long double b = lines[index].frequency / static_cast<long double>(step);
    LineMeasure measure = Read(lines[index], b, y, step);
    if (!measure.amplitude)
        return measure;
    // Of the lines that share these points, the strongest is named.
    auto sharesPoints = [&](std::size_t j) {
        return std::fabs(lines[j].frequency / static_cast<long double>(step) - b) < PointsEachSide + 1;
    };
    std::size_t neighbour = lines.size();
    for (std::size_t j = index + 1; j < lines.size() && sharesPoints(j); ++j)
        if (neighbour == lines.size() || std::abs(lines[j].amplitude) > std::abs(lines[neighbour].amplitude))
            neighbour = j;
    for (std::size_t j = index; j-- > 0 && sharesPoints(j);)
        if (neighbour == lines.size() || std::abs(lines[j].amplitude) > std::abs(lines[neighbour].amplitude))
            neighbour = j;
    if (neighbour < lines.size())
        measure.method += " ; la raie à " + HertzText(lines[neighbour].frequency) +
                          " tombe aussi dans ces points et fausse l'estimation";
    const std::size_t leaking = LeakingLine(lines, strong, index, b, step, 2.0L * static_cast<long double>(y.size()));
    if (leaking < lines.size())
        measure.method += " ; d'après les raies prévues, la fuite de la raie à " + HertzText(lines[leaking].frequency) +
                          ", plus forte, pèse sur ces points";
    return measure;
}

} // namespace

std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const std::vector<double>& spectrum,
                                      double step)
{
    if (spectrum.empty() || !(step > 0.0) || !std::isfinite(step))
        throw DistorsiaError("Mesure des raies impossible : le spectre n'a pas de points ou son pas de fréquence "
                             "n'est pas positif");
    std::vector<std::size_t> strong(lines.size());
    std::iota(strong.begin(), strong.end(), std::size_t{0});
    const std::size_t kept = std::min(StrongLines, strong.size());
    std::partial_sort(strong.begin(), strong.begin() + static_cast<std::ptrdiff_t>(kept), strong.end(),
                      [&](std::size_t a, std::size_t b) { return std::abs(lines[a].amplitude) > std::abs(lines[b].amplitude); });
    strong.resize(kept);

    std::vector<LineMeasure> measures;
    measures.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        measures.push_back(Measure(lines, strong, i, spectrum, step));
    return measures;
}

std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const Trace& series4)
{
    const std::vector<double>& x = series4.XValues();
    return MeasureLines(lines, series4.YValues(), x.size() >= 2 ? x[1] - x[0] : 0.0);
}

} // namespace distorsia
