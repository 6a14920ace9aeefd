/*
 * Radix-2 FFT and the spectrogram of a whole recording. Transform reorders the data into
 * bit-reversed order and then runs butterfly stages with a Twiddles table built for that size.
 * TransformInPlace checks the size and builds a fresh table on every call. ComputeSpectrogram
 * checks the window and overlap, derives the hop, and widens it when there would be more than
 * mostColumns columns. It then transforms column ranges, each with its own buffers, reading the
 * shared samples, weights and twiddles and writing only its own columns' slice of decibels.
 */
#include "recording/spectrogram.hpp"

#include "core/parallel_chunks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace distorsia {
namespace {

bool PowerOfTwo(std::size_t n)
{
    // n & (n − 1) clears the lowest set bit: 8 & 7 is 0, but 12 & 11 is 8.
    return n != 0 && (n & (n - 1)) == 0;
}

// Twiddles of one size, computed once per spectrogram in double and stored as float.
struct Twiddles {
    // Only n/2 factors are needed, because the butterflies index k·stride below half·stride = n/2.
    explicit Twiddles(std::size_t n) : cos(n / 2), sin(n / 2)
    {
        for (std::size_t k = 0; k < n / 2; ++k) {
            const double angle = -2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
            cos[k] = static_cast<float>(std::cos(angle));
            sin[k] = static_cast<float>(std::sin(angle));
        }
    }
    std::vector<float> cos, sin;
};

void Transform(std::vector<float>& re, std::vector<float>& im, const Twiddles& w)
{
    const std::size_t n = re.size();
    // j tracks the bit reversal of i, adding one from the top bit down. For n = 8, i = 1 gives j =
    // 4 and i = 3 gives j = 6. Swapping only when i < j swaps each pair once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    // Each stage doubles the butterfly length. The stride n/len maps the stage's k onto the size-n
    // table, so len = 2 uses only cos[0] = 1 and sin[0] = 0.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::size_t half = len / 2, stride = n / len;
        for (std::size_t i = 0; i < n; i += len) {
            for (std::size_t k = 0; k < half; ++k) {
                const float c = w.cos[k * stride], s = w.sin[k * stride];
                const std::size_t a = i + k, b = a + half;
                // This is the complex product (re[b] + i·im[b])·(c + i·s).
                const float xr = re[b] * c - im[b] * s;
                const float xi = re[b] * s + im[b] * c;
                re[b] = re[a] - xr;
                im[b] = im[a] - xi;
                re[a] += xr;
                im[a] += xi;
            }
        }
    }
}

} // namespace

void TransformInPlace(std::vector<float>& re, std::vector<float>& im)
{
    if (!PowerOfTwo(re.size()) || im.size() != re.size())
        throw std::invalid_argument("transform size");
    Transform(re, im, Twiddles(re.size()));
}

Spectrogram ComputeSpectrogram(const std::vector<float>& samples, int rate, const std::vector<float>& weights,
                               double overlap, std::size_t mostColumns)
{
    const std::size_t n = weights.size();
    if (!PowerOfTwo(n) || n < ShortestSpectrogramWindow || n > LongestSpectrogramWindow)
        throw std::invalid_argument("spectrogram window length");
    // The negated test also rejects a NaN overlap.
    if (!(overlap >= 0 && overlap <= 0.9375))
        throw std::invalid_argument("spectrogram overlap");
    Spectrogram result;
    // For example, 1,024 points at overlap 0.75 give a hop of 256; rounding can reach 0 only for
    // tiny windows, hence the floor of 1.
    result.hop = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(static_cast<double>(n) * (1 - overlap))));
    result.bins = n / 2 + 1;
    result.binWidth = static_cast<double>(rate) / static_cast<double>(n);
    // The hop becomes the ceiling of (samples − n)/(mostColumns − 1). For 1,000,000 samples, n
    // 1,024, hop 256 and mostColumns 1,000, the 3,903 columns shrink to 999, with a hop of 1,000.
    if (mostColumns > 1 && samples.size() > n && (samples.size() - n) / result.hop + 1 > mostColumns)
        result.hop = (samples.size() - n + mostColumns - 2) / (mostColumns - 1);
    result.columns = samples.size() <= n ? 1 : (samples.size() - n) / result.hop + 1;
    result.decibels.assign(result.columns * result.bins, SpectrogramFloorDb);

    double sum = 0;
    for (float w : weights)
        sum += w;
    // A cosine of amplitude A on a bin gives A·Σw/2 there; at 0 Hz and half the rate, A·Σw.
    const float toAmplitude = static_cast<float>(2 / sum);
    const Twiddles twiddles(n);
    // Each column range gets its own re and im buffers, and a range writes only its own columns,
    // so ranges share no writable memory.
    RunInChunks(result.columns, [&](std::size_t begin, std::size_t end) {
        std::vector<float> re(n), im(n);
        for (std::size_t c = begin; c < end; ++c) {
            const std::size_t start = c * result.hop;
            for (std::size_t i = 0; i < n; ++i)
                re[i] = start + i < samples.size() ? samples[start + i] * weights[i] : 0.0f;
            std::fill(im.begin(), im.end(), 0.0f);
            Transform(re, im, twiddles);
            float* column = result.decibels.data() + c * result.bins;
            for (std::size_t k = 0; k < result.bins; ++k) {
                const float edge = k == 0 || k == n / 2 ? 0.5f : 1.0f;
                const float amplitude = std::sqrt(re[k] * re[k] + im[k] * im[k]) * toAmplitude * edge;
                // An amplitude of 1 reads 0 dB; 1e-9 would read −180 dB and is clamped to the
                // floor.
                column[k] = amplitude > 0 ? std::max(SpectrogramFloorDb, 20 * std::log10(amplitude)) : SpectrogramFloorDb;
            }
        }
    });
    return result;
}

Spectrogram ComputeSpectrogram(const std::vector<float>& samples, int rate, AnalysisWindow window, std::size_t length,
                               double overlap, std::size_t mostColumns)
{
    // The window's long double weights are narrowed to float for ComputeSpectrogram.
    const std::vector<long double> weights = WindowWeights(window, length);
    return ComputeSpectrogram(samples, rate, std::vector<float>(weights.begin(), weights.end()), overlap, mostColumns);
}

} // namespace distorsia
