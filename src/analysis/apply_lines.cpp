#include "analysis/apply_lines.hpp"

#include "analysis/analysis_checks.hpp"
#include "analysis/extended_polar.hpp"
#include "analysis/filtered_output.hpp"
#include "analysis/line_gathering.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace distorsia {
namespace {

constexpr int Degree = 6;
constexpr int Span = 2 * Degree + 1; // n_j from -6 to 6

// The combinations n of the four tones with |n1| + ... + |n4| <= 6, in ascending order, each
// with the places of n ± e_j among them: worked out once for every expansion.
struct CombinationBall {
    struct Entry {
        std::array<int, ToneCount> n;
        int order;
        std::array<int, ToneCount> up, down; // place of n + e_j and n − e_j, −1 beyond order 6
    };
    std::vector<Entry> entries;                // entries[0] is n = 0
    std::array<std::size_t, Degree + 1> ends{}; // entries of order <= r are [0, ends[r])
};

CombinationBall MakeBall()
{
    CombinationBall ball;
    std::vector<int> place(Span * Span * Span * Span, -1);
    auto flat = [](const std::array<int, ToneCount>& n) {
        std::size_t f = 0;
        for (int v : n)
            f = f * Span + static_cast<std::size_t>(v + Degree);
        return f;
    };
    for (int order = 0; order <= Degree; ++order) {
        for (std::size_t f = 0; f < place.size(); ++f) {
            std::array<int, ToneCount> n{};
            std::size_t rest = f;
            int sum = 0;
            for (int j = ToneCount - 1; j >= 0; --j, rest /= Span) {
                n[static_cast<std::size_t>(j)] = static_cast<int>(rest % Span) - Degree;
                sum += std::abs(n[static_cast<std::size_t>(j)]);
            }
            if (sum != order)
                continue;
            place[f] = static_cast<int>(ball.entries.size());
            ball.entries.push_back({n, order, {}, {}});
        }
        ball.ends[static_cast<std::size_t>(order)] = ball.entries.size();
    }
    for (CombinationBall::Entry& e : ball.entries)
        for (std::size_t j = 0; j < ToneCount; ++j) {
            std::array<int, ToneCount> m = e.n;
            m[j] = e.n[j] + 1;
            e.up[j] = m[j] > Degree ? -1 : place[flat(m)];
            m[j] = e.n[j] - 1;
            e.down[j] = m[j] < -Degree ? -1 : place[flat(m)];
        }
    return ball;
}

const CombinationBall& Ball()
{
    static const CombinationBall ball = MakeBall();
    return ball;
}

// The polynomial of the sum of the tones as a Laurent polynomial in z_j = e^(i(2π f_j t + φ_j)):
// x = Σ (A_j/2)(z_j + 1/z_j), so that y = Σ Y[n] Π z_j^n_j with real Y[n], by Horner's rule
// y = a0 + x(a1 + x(a2 + ... x·a6)), carried in extended precision. The sounding tones take the
// first places of n; the others stay 0.
std::vector<long double> Expand(const std::array<double, 7>& a, const std::vector<Tone>& tones)
{
    const CombinationBall& ball = Ball();
    std::vector<long double> values(ball.entries.size(), 0.0L);
    std::vector<long double> next(ball.entries.size(), 0.0L);
    values[0] = a[Degree];
    for (int k = Degree - 1; k >= 0; --k) {
        const auto reached = static_cast<std::size_t>(Degree - 1 - k); // highest order held
        std::fill(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(ball.ends[reached + 1]), 0.0L);
        for (std::size_t i = 0; i < ball.ends[reached]; ++i) {
            if (values[i] == 0.0L)
                continue;
            const CombinationBall::Entry& e = ball.entries[i];
            for (std::size_t j = 0; j < tones.size(); ++j) {
                const long double share = tones[j].amplitude / 2.0L * values[i];
                next[static_cast<std::size_t>(e.up[j])] += share;
                next[static_cast<std::size_t>(e.down[j])] += share;
            }
        }
        next[0] += a[static_cast<std::size_t>(k)];
        values.swap(next);
    }
    return values;
}

// One component per non-zero term: frequency Σ n_j f_j, coefficient Y[n]·e^(iΣ n_j φ_j).
std::vector<LineComponent> Components(const std::vector<long double>& values, const std::vector<Tone>& tones)
{
    const CombinationBall& ball = Ball();
    std::vector<LineComponent> components;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == 0.0L)
            continue;
        const CombinationBall::Entry& e = ball.entries[i];
        LineComponent c;
        long double phase = 0.0L;
        for (std::size_t j = 0; j < tones.size(); ++j) {
            c.frequency += e.n[j] * static_cast<long double>(tones[j].frequency);
            phase += e.n[j] * static_cast<long double>(tones[j].phase);
            c.combination[static_cast<std::size_t>(tones[j].number - 1)] = e.n[j];
        }
        c.coefficient = PolarExt(values[i], phase);
        components.push_back(c);
    }
    return components;
}

} // namespace

namespace {

std::vector<Tone> Sounding(const BenchInput& input)
{
    std::vector<Tone> sounding;
    for (const Tone& tone : input.tones)
        if (tone.amplitude != 0.0)
            sounding.push_back(tone);
    return sounding;
}

} // namespace

std::vector<LineComponent> ApplyComponents(const BenchInput& input)
{
    CheckAnalysisInput(input, false);
    const std::vector<Tone> sounding = Sounding(input);
    return Components(Expand(input.coefficients, sounding), sounding);
}

LinePrediction PredictApplyLines(const BenchInput& input, AntiAliasFilter filter)
{
    CheckAnalysisInput(input, false);
    const std::vector<Tone> sounding = Sounding(input);
    std::vector<LineComponent> components = Components(Expand(input.coefficients, sounding), sounding);
    if (filter != AntiAliasFilter::None)
        components = FilterComponents(std::move(components), filter, input.samplingRate);

    LinePrediction prediction;
    prediction.source = SpectrumSource::Apply;
    prediction.rate = input.samplingRate;
    prediction.toneCount = static_cast<int>(sounding.size());
    prediction.lines = GatherLines(components, input.samplingRate, SpectrumSource::Apply, 0.0, &prediction.cancelled);
    return prediction;
}

} // namespace distorsia
