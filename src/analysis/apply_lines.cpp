#include "analysis/apply_lines.hpp"

#include "analysis/analysis_checks.hpp"
#include "analysis/line_gathering.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace distorsia {
namespace {

constexpr int Degree = 6;
constexpr int Span = 2 * Degree + 1; // n_j from -6 to 6

// The polynomial of the sum of the tones as a Laurent polynomial in z_j = e^(i(2π f_j t + φ_j)):
// x = Σ (A_j/2)(z_j + 1/z_j), so that y = Σ Y[n] Π z_j^n_j with real Y[n]. Dense over the
// sounding tones, visited only on the ball |n1| + ... + |nT| <= 6 (at most 1,289 entries).
class LaurentExpansion {
public:
    explicit LaurentExpansion(const std::vector<Tone>& tones) : tones_(tones)
    {
        std::size_t size = 1;
        for (std::size_t d = 0; d < tones_.size(); ++d) {
            strides_.push_back(size);
            size *= Span;
        }
        values_.assign(size, 0.0L);
        next_.assign(size, 0.0L);
        std::array<int, ToneCount> n{};
        for (std::size_t d = 0; d < tones_.size(); ++d)
            n[d] = -Degree;
        for (std::size_t flat = 0; flat < size; ++flat) {
            int order = 0;
            for (int v : n)
                order += std::abs(v);
            if (order <= Degree)
                ball_.push_back({flat, order, n});
            for (std::size_t d = 0; d < tones_.size() && ++n[d] > Degree; ++d)
                n[d] = -Degree;
        }
    }

    // y = a0 + x(a1 + x(a2 + ... x·a6)), the running value exact in extended precision.
    void Horner(const std::array<double, 7>& a)
    {
        const std::size_t centre = values_.size() / 2;
        values_[centre] = a[Degree];
        for (int k = Degree - 1; k >= 0; --k) {
            const int reached = Degree - 1 - k; // highest order held before this step
            std::fill(next_.begin(), next_.end(), 0.0L);
            for (const Entry& e : ball_) {
                if (e.order > reached)
                    continue;
                for (std::size_t d = 0; d < tones_.size(); ++d) {
                    const long double share = tones_[d].amplitude / 2.0L * values_[e.flat];
                    next_[e.flat + strides_[d]] += share;
                    next_[e.flat - strides_[d]] += share;
                }
            }
            next_[centre] += a[static_cast<std::size_t>(k)];
            values_.swap(next_);
        }
    }

    // One component per non-zero term: frequency Σ n_j f_j, coefficient Y[n]·e^(iΣ n_j φ_j).
    std::vector<LineComponent> Components() const
    {
        std::vector<LineComponent> components;
        for (const Entry& e : ball_) {
            const long double y = values_[e.flat];
            if (y == 0.0L)
                continue;
            LineComponent c;
            long double phase = 0.0L;
            for (std::size_t d = 0; d < tones_.size(); ++d) {
                c.frequency += e.n[d] * static_cast<long double>(tones_[d].frequency);
                phase += e.n[d] * static_cast<long double>(tones_[d].phase);
                c.combination[static_cast<std::size_t>(tones_[d].number - 1)] = e.n[d];
            }
            c.coefficient = std::polar(y, phase);
            components.push_back(c);
        }
        return components;
    }

private:
    struct Entry {
        std::size_t flat;
        int order;
        std::array<int, ToneCount> n; // over the sounding tones, in their order
    };
    std::vector<Tone> tones_;
    std::vector<std::size_t> strides_;
    std::vector<Entry> ball_;
    std::vector<long double> values_, next_;
};

} // namespace

LinePrediction PredictApplyLines(const BenchInput& input)
{
    CheckAnalysisInput(input, false);
    std::vector<Tone> sounding;
    for (const Tone& tone : input.tones)
        if (tone.amplitude != 0.0)
            sounding.push_back(tone);

    LaurentExpansion expansion(sounding);
    expansion.Horner(input.coefficients);

    LinePrediction prediction;
    prediction.source = SpectrumSource::Apply;
    prediction.rate = input.samplingRate;
    prediction.toneCount = static_cast<int>(sounding.size());
    prediction.lines = GatherLines(expansion.Components(), input.samplingRate, SpectrumSource::Apply, 0.0);
    return prediction;
}

} // namespace distorsia
