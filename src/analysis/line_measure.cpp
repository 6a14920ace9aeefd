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
// The strongest lines, whose leakage into the points of a weaker line is looked at.
constexpr std::size_t StrongLines = 8;
// Leakage above this fraction of a line's own amplitude makes its estimate doubtful.
constexpr long double DoubtfulLeak = 0.1L;

// What the measure works with: the drawn points, their step, and the window and sample count of
// the transform they come from (twice the points: the drawn half is the first).
struct Spectrum {
    const std::vector<double>& y;
    double step;
    AnalysisWindow window;
    std::size_t samples;
    int eachSide; // points each side of a line that the estimate adds up

    // Relative to a whole-point line, what one half of a cosine puts on a point x points away.
    std::complex<long double> Kernel(long double x) const { return WindowKernel(window, x, samples); }
    // What line `line` alone puts on point k, in chart units, complex (conjugated alike for
    // every line, so that sums over lines hold): a cosine A·cos(2πft + φ) puts
    // A·(e^(−iφ)·K(k − b) + e^(iφ)·K(k + b)) there.
    std::complex<long double> Share(const SpectralLine& line, long double k) const
    {
        const std::complex<long double> a(line.amplitude.real(), line.amplitude.imag());
        const long double b = line.frequency / static_cast<long double>(step);
        return std::conj(a) * Kernel(k - b) + a * Kernel(k + b);
    }
};

// A point's frequency, to the hundredth of a hertz.
std::string PointHertzText(long double hz)
{
    return HertzText(std::round(static_cast<double>(hz) * 100.0) / 100.0);
}

std::string PointText(long long index)
{
    return GroupedNumberText(static_cast<double>(index));
}

// The index of the strongest line whose leakage, as the window spreads it from where the
// prediction puts it, reaches a tenth of line `index` on its nearest point; lines within the
// estimate's points are left to the neighbour's note. Returns lines.size() if none.
std::size_t LeakingLine(const std::vector<SpectralLine>& lines, const std::vector<std::size_t>& strong,
                        std::size_t index, long double b, const Spectrum& s)
{
    const long double nearest = std::round(b);
    const long double own = std::abs(lines[index].amplitude);
    std::size_t worst = lines.size();
    long double worstLeak = DoubtfulLeak * own;
    for (std::size_t j : strong) {
        const long double bj = lines[j].frequency / static_cast<long double>(s.step);
        // |K| <= 1: a line weaker than the threshold cannot reach it.
        if (j == index || std::fabs(bj - b) < s.eachSide + 1 || std::abs(lines[j].amplitude) <= worstLeak)
            continue;
        const long double leak = std::abs(lines[j].amplitude) *
                                 std::max(std::abs(s.Kernel(nearest - bj)), std::abs(s.Kernel(nearest + bj)));
        if (leak > worstLeak) {
            worstLeak = leak;
            worst = j;
        }
    }
    return worst;
}

LineMeasure Unmeasured(const SpectralLine& line, const Spectrum& s)
{
    return {std::nullopt,
            "non mesurée : la raie, à " + HertzText(line.frequency) + ", est au-delà du dernier point du spectre (" +
                PointHertzText((s.y.size() - 1) * static_cast<long double>(s.step)) + ")",
            std::nullopt, std::nullopt};
}

// The points [from, to] the measure of a line at b points reads: the one it falls on, or those
// the estimate adds up. Empty (from > to) when the spectrum does not reach the line.
struct PointRange {
    long long from;
    long long to;
};
PointRange MeasuredPoints(long double b, const Spectrum& s)
{
    const long long last = static_cast<long long>(s.y.size()) - 1;
    const long long nearest = std::llround(b);
    if (std::fabs(b - nearest) <= OnPoint)
        return {nearest, nearest > last ? last : nearest};
    const long long below = static_cast<long long>(std::floor(b));
    return {std::max(0LL, below - s.eachSide + 1), std::min(last, below + s.eachSide)};
}

// The amplitude at b points: the point itself when the line falls on one, otherwise the energy
// of the points around it divided by the share of the line's energy that the window puts there.
// Near 0 Hz and near half the rate a cosine's two halves overlap and add with the predicted phase.
LineMeasure Read(const SpectralLine& line, long double b, const Spectrum& s)
{
    const std::complex<long double> turn = PolarExt(1.0L, std::arg(line.amplitude));
    const std::vector<double>& y = s.y;
    const long long last = static_cast<long long>(y.size()) - 1;
    const long long nearest = std::llround(b);
    if (std::fabs(b - nearest) <= OnPoint) {
        if (nearest > last)
            return Unmeasured(line, s);
        const double value = y[static_cast<std::size_t>(nearest)];
        return {value,
                "lue au point " + PointText(nearest) + " du spectre (" +
                    PointHertzText(nearest * static_cast<long double>(s.step)) + "), où tombe la raie",
                value, std::nullopt};
    }
    const long long below = static_cast<long long>(std::floor(b));
    const PointRange points = MeasuredPoints(b, s);
    if (points.from > points.to)
        return Unmeasured(line, s);
    long double energy = 0;
    long double share = 0;
    for (long long k = points.from; k <= points.to; ++k) {
        energy += static_cast<long double>(y[static_cast<std::size_t>(k)]) * y[static_cast<std::size_t>(k)];
        share += std::norm(std::conj(turn) * s.Kernel(k - b) + turn * s.Kernel(k + b));
    }
    // The cursor snaps to the peak the line makes: the higher of the two points around it.
    double cursor = y[static_cast<std::size_t>(std::clamp(below, 0LL, last))];
    if (below + 1 <= last)
        cursor = std::max(cursor, y[static_cast<std::size_t>(below + 1)]);
    return {StoreDouble(std::sqrt(energy / share)),
            "estimée par l'énergie des points " + PointText(points.from) + " à " + PointText(points.to) + " (" +
                PointHertzText(points.from * static_cast<long double>(s.step)) + " à " +
                PointHertzText(points.to * static_cast<long double>(s.step)) + "), corrigée de la part que la fenêtre " +
                WindowName(s.window) + " étale hors de ces points : la raie tombe entre deux points",
            cursor, std::nullopt};
}

// The stronger line among `candidates` whose leakage on the points of line `index`, added to that
// of the others, reaches DominantLeak of what the line itself puts there; lines.size() if none.
std::size_t DominatingLine(const std::vector<SpectralLine>& lines, const std::vector<std::size_t>& candidates,
                           std::size_t index, long double b, const Spectrum& s)
{
    const PointRange points = MeasuredPoints(b, s);
    const long double own = std::abs(lines[index].amplitude);
    long double ownEnergy = 0;
    long double leakEnergy = 0;
    std::size_t worst = lines.size();
    long double worstEnergy = 0;
    std::vector<std::complex<long double>> leak(static_cast<std::size_t>(points.to - points.from + 1));
    const long double nearest = std::round(b);
    for (std::size_t j : candidates) {
        if (j == index || std::abs(lines[j].amplitude) <= own)
            continue;
        // Beyond the main lobe a line's leak changes slowly from one point to the next: through
        // Hann and the flat-top window, whose kernels cost three and nine sines a point, a line
        // that brings under a fiftieth of the limit to the nearest point is not summed over them
        // all (about half the measure's time on 645 lines, and the same lines flagged).
        // The rectangular kernel is cheap: its sum stays whole.
        const long double bj = lines[j].frequency / static_cast<long double>(s.step);
        if (s.window != AnalysisWindow::Rectangular && std::fabs(bj - b) > s.eachSide + 2 &&
            std::abs(lines[j].amplitude) * std::max(std::abs(s.Kernel(nearest - bj)), std::abs(s.Kernel(nearest + bj))) <
                DominantLeak * own / 50)
            continue;
        long double energy = 0;
        for (long long k = points.from; k <= points.to; ++k) {
            const std::complex<long double> share = s.Share(lines[j], k);
            leak[static_cast<std::size_t>(k - points.from)] += share;
            energy += std::norm(share);
        }
        if (energy > worstEnergy) {
            worstEnergy = energy;
            worst = j;
        }
    }
    if (worst == lines.size())
        return worst;
    for (long long k = points.from; k <= points.to; ++k) {
        ownEnergy += std::norm(s.Share(lines[index], k));
        leakEnergy += std::norm(leak[static_cast<std::size_t>(k - points.from)]);
    }
    const long double limit = static_cast<long double>(DominantLeak) * DominantLeak;
    return leakEnergy >= limit * ownEnergy ? worst : lines.size();
}

// Lines stand in ascending frequency: those that share the points stand next to this one.
LineMeasure Measure(const std::vector<SpectralLine>& lines, const std::vector<std::size_t>& strong, std::size_t index,
                    const Spectrum& s)
{
    const long double b = lines[index].frequency / static_cast<long double>(s.step);
    LineMeasure measure = Read(lines[index], b, s);
    if (!measure.amplitude)
        return measure;
    // Of the lines that share these points, the strongest is named.
    auto sharesPoints = [&](std::size_t j) {
        return std::fabs(lines[j].frequency / static_cast<long double>(s.step) - b) < s.eachSide + 1;
    };
    std::vector<std::size_t> candidates = strong;
    std::size_t neighbour = lines.size();
    for (std::size_t j = index + 1; j < lines.size() && sharesPoints(j); ++j) {
        candidates.push_back(j);
        if (neighbour == lines.size() || std::abs(lines[j].amplitude) > std::abs(lines[neighbour].amplitude))
            neighbour = j;
    }
    for (std::size_t j = index; j-- > 0 && sharesPoints(j);) {
        candidates.push_back(j);
        if (neighbour == lines.size() || std::abs(lines[j].amplitude) > std::abs(lines[neighbour].amplitude))
            neighbour = j;
    }
    if (neighbour < lines.size())
        measure.method += " ; la raie à " + HertzText(lines[neighbour].frequency) +
                          " tombe aussi dans ces points et fausse l'estimation";
    const std::size_t leaking = LeakingLine(lines, strong, index, b, s);
    if (leaking < lines.size())
        measure.method += " ; d'après les raies prévues, la fuite de la raie à " + HertzText(lines[leaking].frequency) +
                          ", plus forte, pèse sur ces points";
    // A strong line may also be a neighbour: counted once.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    const std::size_t dominating = DominatingLine(lines, candidates, index, b, s);
    if (dominating < lines.size())
        measure.dominatedBy = lines[dominating].frequency;
    return measure;
}

} // namespace

std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const std::vector<double>& spectrum,
                                      double step, AnalysisWindow window)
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

    const Spectrum s{spectrum, step, window, 2 * spectrum.size(), PointsEachSide(window)};
    std::vector<LineMeasure> measures;
    measures.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        measures.push_back(Measure(lines, strong, i, s));
    return measures;
}

std::vector<LineMeasure> MeasureLines(const std::vector<SpectralLine>& lines, const Trace& series4,
                                      AnalysisWindow window)
{
    const std::vector<double>& x = series4.XValues();
    return MeasureLines(lines, series4.YValues(), x.size() >= 2 ? x[1] - x[0] : 0.0, window);
}

} // namespace distorsia
