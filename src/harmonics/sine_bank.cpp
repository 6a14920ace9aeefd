#include "harmonics/sine_bank.hpp"

#include "core/extended_trig.hpp"
#include "wave/wav_stream.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace distorsia {
namespace {

// Four rows at once: GCC's vector type, lowered to whatever the target has (two SSE2
// operations a vector on plain x86-64).
constexpr std::size_t Width = 4;
using Quad = double __attribute__((vector_size(Width * sizeof(double))));

// Four doubles from memory, filled in place: a function returning a Quad would change the
// ABI when the target lacks AVX (GCC warns about it).
void Load(Quad& q, const double* from)
{
    std::memcpy(&q, from, sizeof q);
}

// Beyond this sum of amplitudes (volts) the bank is not used: such a note is clamped or
// refused almost everywhere, and the exact sums then decide every sample anyway.
constexpr double LargestUsefulAmplitude = 1e6;
// A bound wider than this (volts, a hundredth of a sample unit) would send too many samples
// back to the exact sum for the bank to pay.
constexpr double WidestUsefulBound = 0.01 / SampleScale;

} // namespace

SineBank::SineBank(std::span<const SoundingRow> rows, double stepIn, std::size_t sampleCount) : step(stepIn)
{
    const std::size_t lanes = (rows.size() + Width - 1) / Width * Width;
    frequencies.assign(lanes, 0.0L);
    amplitudes.assign(lanes, 0.0);
    stepCos.assign(lanes, 1.0);
    stepSin.assign(lanes, 0.0);

    // The error of a row's sine, for |w| * tMax the largest phase it reaches:
    // - the instants t_i are i*step rounded to a double, off the even steps the rotation takes
    //   by up to 2^-53 t_i, at a seed and at the sample: |w| tMax 2^-52, with the extended
    //   roundings of w*t and of w*step well below;
    // - each rotation turns by cos and sin rounded to doubles and rounds its four products and
    //   two sums: under 2^-49 a step, over at most ReseedInterval steps;
    // - the seeds rounded to doubles and the extended sine's own error: under 2^-49.
    // The sums, ours in lanes and the note's row after row with each partial sum rounded to a
    // double, are each within (rows + 2) * 2^-53 of the sum of the amplitudes. All doubled.
    const double tMax = std::max(1.0, static_cast<double>(sampleCount)) * step;
    double amplitudeSum = 0.0;
    double rowErrors = 0.0;
    bool finite = true;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const SoundingRow& row = rows[k];
        const double a = std::fabs(row.amplitude);
        const double w = static_cast<double>(std::fabs(row.angularFrequency));
        finite = finite && std::isfinite(w) && std::isfinite(a);
        if (!finite)
            break;
        frequencies[k] = row.angularFrequency;
        amplitudes[k] = row.amplitude;
        const long double phaseStep = row.angularFrequency * step;
        stepCos[k] = static_cast<double>(CosExt(phaseStep));
        stepSin[k] = static_cast<double>(SinExt(phaseStep));
        amplitudeSum += a;
        rowErrors += a * (w * tMax * 0x1p-50 + (static_cast<double>(ReseedInterval) + 1.0) * 0x1p-49);
    }
    const double summing = 2.0 * static_cast<double>(rows.size() + 2) * DoubleRounding * amplitudeSum;
    bound = 2.0 * (rowErrors + summing);
    usable = finite && amplitudeSum <= LargestUsefulAmplitude && bound <= WidestUsefulBound;
}

void SineBank::Sums(std::size_t first, std::span<double> out) const
{
    const std::size_t count = out.size();
    // The exact instant of the seed, as the note forms it.
    const double t0 = static_cast<double>(static_cast<long double>(first) * step);
    std::array<Quad, ReseedInterval> partial;
    std::fill_n(partial.begin(), count, Quad{});
    for (std::size_t lane = 0; lane < frequencies.size(); lane += Width) {
        std::array<double, Width> seedSin{};
        std::array<double, Width> seedCos{};
        for (std::size_t k = 0; k < Width; ++k) {
            const long double phase = frequencies[lane + k] * t0;
            seedSin[k] = static_cast<double>(SinExt(phase));
            seedCos[k] = static_cast<double>(CosExt(phase));
        }
        Quad s, c, a, turnCos, turnSin;
        Load(s, seedSin.data());
        Load(c, seedCos.data());
        Load(a, &amplitudes[lane]);
        Load(turnCos, &stepCos[lane]);
        Load(turnSin, &stepSin[lane]);
        for (std::size_t j = 0; j < count; ++j) {
            const Quad term = a * s;
            partial[j] += term;
            const Quad nextS = s * turnCos + c * turnSin;
            c = c * turnCos - s * turnSin;
            s = nextS;
        }
    }
    for (std::size_t j = 0; j < count; ++j) {
        double sum = 0.0;
        for (std::size_t k = 0; k < Width; ++k)
            sum += partial[j][k];
        out[j] = sum;
    }
}

} // namespace distorsia
