#include "recording/fundamental.hpp"

#include "core/number_forms.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace distorsia {
namespace {

constexpr std::size_t MostSamples = 8192;
// Below this r.m.s. (full scale 1), −70 dBFS, the stretch is silence.
constexpr double SilentRms = 3.16e-4;
// The first dip of the normalised difference under this value is the period.
constexpr double DipThreshold = 0.15;
// Without any dip under this value there is no clear period.
constexpr double ClearPeriod = 0.35;
// A note has one of its harmonics 1 to 3 within this many dB of its strongest.
constexpr double LowHarmonicsWithin = 20.0;

std::string Hertz(double f)
{
    return DisplayFixed(f, f < 100 ? 2 : 1, TrailingZeros::Dropped) + " Hz";
}

} // namespace

double AmplitudeNear(const float* samples, std::size_t count, int rate, double frequency)
{
    if (count < 2)
        return 0;
    // The tone's phasor and the window's cosine by rotation, one complex product a sample
    // instead of three sines and cosines: the live spectrum does this 20 times, 30 times a
    // second. Over 65,536 samples the rotations drift by some 1e-12, far below what is read.
    const double step = 2 * std::numbers::pi * frequency / rate;
    const double windowStep = 2 * std::numbers::pi / static_cast<double>(count - 1);
    const double stepCos = std::cos(step), stepSin = std::sin(step);
    const double windowCos = std::cos(windowStep), windowSin = std::sin(windowStep);
    double toneRe = 1, toneIm = 0, winRe = 1, winIm = 0;
    double re = 0, im = 0, weights = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const double w = 0.5 - 0.5 * winRe;
        re += w * samples[n] * toneRe;
        im -= w * samples[n] * toneIm;
        weights += w;
        const double nextRe = toneRe * stepCos - toneIm * stepSin;
        toneIm = toneRe * stepSin + toneIm * stepCos;
        toneRe = nextRe;
        const double nextWin = winRe * windowCos - winIm * windowSin;
        winIm = winRe * windowSin + winIm * windowCos;
        winRe = nextWin;
    }
    return 2 * std::sqrt(re * re + im * im) / weights;
}

Fundamental FindFundamental(const float* samples, std::size_t count, int rate)
{
    Fundamental result;
    const std::size_t n = std::min(count, MostSamples);
    long double energy = 0;
    for (std::size_t i = 0; i < n; ++i)
        energy += static_cast<long double>(samples[i]) * samples[i];
    const double rms = n == 0 ? 0 : static_cast<double>(std::sqrt(energy / n));
    if (rms < SilentRms) {
        result.text = "Pas de fondamental : c'est un silence (niveau " +
                      (rms > 0 ? DisplayFixed(20 * std::log10(rms), 0) + " dBFS" : std::string("nul")) + ").";
        return result;
    }
    // Periods from the highest fundamental to the lowest, with at least two periods of the
    // lowest one in the stretch.
    const auto shortest = static_cast<std::size_t>(std::max(2.0, std::floor(rate / HighestFundamental)));
    const std::size_t longest = std::min(static_cast<std::size_t>(std::ceil(rate / LowestFundamental)), n / 2);
    if (longest <= shortest + 2) {
        result.text = "Pas de fondamental : la sélection est trop courte pour y lire une période (il en faut deux au moins).";
        return result;
    }
    // d is worked out up to longest + 1, for the parabola through the dip's right neighbour:
    // j + τ stays below n.
    const std::size_t width = n - longest - 1;
    // d(τ) and its cumulative mean normalised form d'(τ) = d(τ)·τ / Σ_{k≤τ} d(k), worked out only
    // as far as the search needs: a clear period stops it at its dip, far below the longest
    // period for most notes (a live update looks 30 times a second).
    std::vector<double> raw(longest + 2, 0.0), normalised(longest + 2, 1.0);
    long double running = 0;
    std::size_t known = 0; // d and d' are worked out for τ ≤ known
    const auto upTo = [&](std::size_t last) {
        for (std::size_t tau = known + 1; tau <= last; ++tau) {
            double d = 0; // a sum of squares: double is enough, and four times faster here
            for (std::size_t j = 0; j < width; ++j) {
                const double diff = static_cast<double>(samples[j]) - samples[j + tau];
                d += diff * diff;
            }
            raw[tau] = d;
            running += d;
            normalised[tau] = running > 0 ? static_cast<double>(d * tau / running) : 1.0;
        }
        known = std::max(known, last);
    };
    std::size_t best = 0;
    for (std::size_t tau = shortest; tau <= longest; ++tau) {
        upTo(tau);
        if (normalised[tau] < DipThreshold) {
            while (tau + 1 <= longest && (upTo(tau + 1), normalised[tau + 1] < normalised[tau]))
                ++tau;
            best = tau;
            break;
        }
    }
    if (best == 0) {
        best = static_cast<std::size_t>(std::min_element(normalised.begin() + static_cast<std::ptrdiff_t>(shortest),
                                                         normalised.begin() + static_cast<std::ptrdiff_t>(longest) + 1) -
                                        normalised.begin());
    }
    upTo(best + 1); // the parabola's right neighbour
    const double depth = normalised[best];
    result.clarity = std::clamp(1.0 - depth, 0.0, 1.0);
    if (depth > ClearPeriod) {
        result.text = "Pas de fondamental : le son n'a pas de période nette (bruit, ou plusieurs notes à la fois).";
        return result;
    }
    // The dip's bottom between samples, by the parabola through the plain difference (the
    // normalised one leans towards longer periods, by 0,7 % at 8 samples a period).
    double period = static_cast<double>(best);
    const double a = raw[best - 1], b = raw[best], c = raw[best + 1];
    const double curvature = a - 2 * b + c;
    if (curvature > 0)
        period += 0.5 * (a - c) / curvature;
    const double f0 = rate / period;

    // A note has one of its lowest harmonics among its strongest; partials that only share a
    // period far below them (4:5:6 of a major chord) have none of them.
    double strongest = 0, lowest = 0;
    for (int h = 1; h * f0 < rate / 2.0 && h <= 10; ++h) {
        const double amplitude = AmplitudeNear(samples, n, rate, h * f0);
        strongest = std::max(strongest, amplitude);
        if (h <= 3)
            lowest = std::max(lowest, amplitude);
    }
    if (lowest < strongest * std::pow(10.0, -LowHarmonicsWithin / 20)) {
        result.text = "Pas de fondamental : les sons présents n'ont en commun qu'une période de " + Hertz(f0) +
                      " dont les harmoniques 1 à 3 manquent (plusieurs notes à la fois, un accord).";
        return result;
    }
    result.frequency = f0;
    result.text = "Fondamental " + Hertz(f0) + ", trouvé par sa période (méthode YIN sur " +
                  DisplayFixed(static_cast<double>(n), 0) + " échantillons, netteté " +
                  DisplayFixed(result.clarity, 2) + ").";
    return result;
}

} // namespace distorsia
