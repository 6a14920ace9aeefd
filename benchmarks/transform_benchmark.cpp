// Speed and accuracy of the 65,536-point forward transform of the spectrum pipeline, side by
// side with FFTW's long-double real-to-complex plan (FFTW_MEASURE, planned outside the timing)
// and with the literal radix-2 loop that advances its twiddle factor by recurrence.
// Accuracy is reported in counters: the largest error of a real or imaginary part, relative
// to the largest modulus, against a direct sum in __float128 over 48 bins (err_vs_quad) and
// against FFTW over all bins (err_vs_fftw). The first benchmark reports the resident memory
// of a process that has built one component and run one spectrum.
// The transform shares its work between the cores; run under `taskset -c 0` to see it alone.
#include "core/arithmetic.hpp"
#include "core/message_sink.hpp"
#include "transform/UZetaFFT.hpp"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <time.h>
#include <string>
#include <vector>

namespace {

using distorsia::TZetaFFT;

constexpr std::int32_t N = 65536;

// White noise in [-1, 1], as doubles: every bin carries about the same power.
const std::vector<double>& Samples()
{
    static const std::vector<double> samples = [] {
        std::mt19937_64 generator(20240611);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        std::vector<double> x(N);
        for (double& v : x)
            v = uniform(generator);
        return x;
    }();
    return samples;
}

// ---------------------------------------------------------------------------------------
// Reference: the exact DFT of a few bins, summed in __float128 with roots from a Taylor
// series in __float128 (no libquadmath needed).

using Quad = __float128;

// π as the sum of the nearest extended value and its remainder.
const Quad QuadPi = static_cast<Quad>(3.14159265358979323851L) + static_cast<Quad>(-5.01655761266833202345e-20L);

Quad QuadSinSeries(Quad x)
{
    Quad term = x, sum = x;
    for (int k = 1; k < 30; ++k) {
        term = -term * x * x / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

Quad QuadCosSeries(Quad x)
{
    Quad term = 1, sum = 1;
    for (int k = 1; k < 30; ++k) {
        term = -term * x * x / ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

struct QuadRoot {
    Quad re, im;
};

// e^(2πi·j/N) for j < N, each from a series at an angle of at most π/4.
std::vector<QuadRoot> QuadRoots()
{
    std::vector<QuadRoot> roots(N);
    for (std::int32_t j = 0; j <= N / 8; ++j) {
        const Quad a = 2 * QuadPi * j / N;
        roots[j] = {QuadCosSeries(a), QuadSinSeries(a)};
    }
    for (std::int32_t j = N / 8 + 1; j <= N / 4; ++j)
        roots[j] = {roots[N / 4 - j].im, roots[N / 4 - j].re};
    for (std::int32_t j = N / 4 + 1; j < N; ++j) {
        const QuadRoot r = roots[j - N / 4];
        roots[j] = {-r.im, r.re};
    }
    return roots;
}

struct Spectrum {
    std::vector<long double> re, im;
};

const std::vector<std::int32_t>& SampleBins()
{
    static const std::vector<std::int32_t> bins = [] {
        std::vector<std::int32_t> b{0, 1, 2, 3, N / 4, N / 2 - 1, N / 2, N / 2 + 1, N - 1};
        std::mt19937 generator(7);
        std::uniform_int_distribution<std::int32_t> any(0, N - 1);
        while (b.size() < 48)
            b.push_back(any(generator));
        return b;
    }();
    return bins;
}

// (1/√N)·Σ x[m]·e^(+2πi·k·m/N) for the sample bins.
const std::vector<QuadRoot>& QuadReference()
{
    static const std::vector<QuadRoot> reference = [] {
        const std::vector<QuadRoot> roots = QuadRoots();
        const std::vector<double>& x = Samples();
        std::vector<QuadRoot> result;
        const Quad scale = 1 / static_cast<Quad>(256);   // 1/√65536
        for (std::int32_t k : SampleBins()) {
            Quad sr = 0, si = 0;
            std::int64_t index = 0;
            for (std::int32_t m = 0; m < N; ++m) {
                sr += x[m] * roots[index].re;
                si += x[m] * roots[index].im;
                index = (index + k) % N;
            }
            result.push_back({sr * scale, si * scale});
        }
        return result;
    }();
    return reference;
}

// Largest error of a part over the sample bins, relative to the largest reference modulus.
double ErrorAgainstQuad(const long double* re, const long double* im)
{
    const std::vector<QuadRoot>& reference = QuadReference();
    const std::vector<std::int32_t>& bins = SampleBins();
    long double peak = 0, worst = 0;
    for (std::size_t b = 0; b < bins.size(); ++b) {
        const long double rr = static_cast<long double>(reference[b].re);
        const long double ri = static_cast<long double>(reference[b].im);
        peak = std::max(peak, std::sqrt(rr * rr + ri * ri));
        const Quad dr = static_cast<Quad>(re[bins[b]]) - reference[b].re;
        const Quad di = static_cast<Quad>(im[bins[b]]) - reference[b].im;
        worst = std::max({worst, std::fabs(static_cast<long double>(dr)), std::fabs(static_cast<long double>(di))});
    }
    return static_cast<double>(worst / peak);
}

// ---------------------------------------------------------------------------------------
// FFTW long double, real to complex. Its kernel is e^(-iθ): our forward result is the
// conjugate of its output times 1/√N; the upper half mirrors the lower.

struct FftwRun {
    long double* in = nullptr;
    fftwl_complex* out = nullptr;
    fftwl_plan plan = nullptr;
    FftwRun()
    {
        in = static_cast<long double*>(fftwl_malloc(sizeof(long double) * N));
        out = static_cast<fftwl_complex*>(fftwl_malloc(sizeof(fftwl_complex) * (N / 2 + 1)));
        plan = fftwl_plan_dft_r2c_1d(N, in, out, FFTW_MEASURE);   // planning overwrites in
        for (std::int32_t i = 0; i < N; ++i)
            in[i] = Samples()[i];
    }
    Spectrum AsOurs() const
    {
        Spectrum s{std::vector<long double>(N), std::vector<long double>(N)};
        for (std::int32_t k = 0; k <= N / 2; ++k) {
            s.re[k] = out[k][0] / 256.0L;
            s.im[k] = -out[k][1] / 256.0L;
        }
        for (std::int32_t k = N / 2 + 1; k < N; ++k) {
            s.re[k] = s.re[N - k];
            s.im[k] = -s.im[N - k];
        }
        return s;
    }
};

FftwRun& Fftw()
{
    static FftwRun run;
    return run;
}

double ErrorAgainstFftw(const long double* re, const long double* im)
{
    fftwl_execute(Fftw().plan);
    const Spectrum reference = Fftw().AsOurs();
    long double peak = 0, worst = 0;
    for (std::int32_t k = 0; k < N; ++k) {
        peak = std::max(peak, std::sqrt(reference.re[k] * reference.re[k] + reference.im[k] * reference.im[k]));
        worst = std::max({worst, std::fabs(re[k] - reference.re[k]), std::fabs(im[k] - reference.im[k])});
    }
    return static_cast<double>(worst / peak);
}

// ---------------------------------------------------------------------------------------
// The literal radix-2 loop: 1-based work positions, twiddle by recurrence, scale rounded to
// double, then the move down with the moduli.

struct LiteralTransform {
    std::vector<long double> re = std::vector<long double>(N + 2), im = std::vector<long double>(N + 2);
    std::vector<long double> modulus = std::vector<long double>(N + 1);

    void Forward(const std::vector<long double>& samples)
    {
        for (std::int32_t i = 0; i < N; ++i) {
            re[i + 1] = samples[i];
            im[i + 1] = 0;
        }
        const std::int32_t h0 = N / 2;
        const long double scale = static_cast<double>(1.0L / std::sqrt(static_cast<long double>(N)));
        std::int32_t j = 1;
        for (std::int32_t i = 1; i < N; ++i) {
            if (i < j) {
                std::swap(re[i], re[j]);
                std::swap(im[i], im[j]);
            }
            std::int32_t k = h0;
            while (k < j) {
                j -= k;
                k /= 2;
            }
            j += k;
        }
        for (std::int32_t le = 2; le <= N; le *= 2) {
            const std::int32_t h = le / 2;
            long double ur = 1, ui = 0;
            const long double wr = std::cos(distorsia::Pi / h), wi = std::sin(distorsia::Pi / h);
            for (std::int32_t jj = 1; jj <= h; ++jj) {
                for (std::int32_t i = jj; i <= N; i += le) {
                    const std::int32_t p = i + h;
                    const long double tr = re[p] * ur - im[p] * ui;
                    const long double ti = re[p] * ui + im[p] * ur;
                    re[p] = re[i] - tr;
                    im[p] = im[i] - ti;
                    re[i] = re[i] + tr;
                    im[i] = im[i] + ti;
                }
                const long double nr = ur * wr - ui * wi;
                ui = ur * wi + ui * wr;
                ur = nr;
            }
        }
        for (std::int32_t i = 1; i <= N; ++i) {
            re[i] *= scale;
            im[i] *= scale;
        }
        for (std::int32_t i = 0; i < N; ++i) {
            re[i] = re[i + 1];
            im[i] = im[i + 1];
            modulus[i] = std::sqrt(im[i] * im[i] + re[i] * re[i]);
        }
    }
};

std::vector<long double> WidenedSamples()
{
    return {Samples().begin(), Samples().end()};
}

// ---------------------------------------------------------------------------------------

long ProcStatusKiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

// Runs first, before FFTW or any other benchmark has touched memory.
void BM_ResidentMemoryAfterOneSpectrum(benchmark::State& state)
{
    for (auto _ : state) {
        distorsia::SilentMessageSink sink;
        TZetaFFT fft(sink);
        for (std::int32_t i = 0; i < N; ++i) {
            fft.Mesure1[i] = Samples()[i];
            fft.Mesure2[i] = 0;
        }
        fft.Transformer(1, N);
        state.counters["VmRSS_KiB"] = static_cast<double>(ProcStatusKiB("VmRSS"));
        state.counters["VmHWM_KiB"] = static_cast<double>(ProcStatusKiB("VmHWM"));
    }
}
BENCHMARK(BM_ResidentMemoryAfterOneSpectrum)->Iterations(1);

void BM_ZetaFFTForward(benchmark::State& state)
{
    distorsia::SilentMessageSink sink;
    TZetaFFT fft(sink);
    for (std::int32_t i = 0; i < N; ++i)
        fft.Mesure1[i] = Samples()[i];
    for (auto _ : state) {
        fft.Transformer(1, N);
        benchmark::DoNotOptimize(fft.Module.data());
    }
    state.counters["err_vs_quad"] = ErrorAgainstQuad(fft.PartieReelle.data(), fft.PartieImaginaire.data());
    state.counters["err_vs_fftw"] = ErrorAgainstFftw(fft.PartieReelle.data(), fft.PartieImaginaire.data());
}
BENCHMARK(BM_ZetaFFTForward)->Unit(benchmark::kMillisecond);

void BM_ZetaFFTInverse(benchmark::State& state)
{
    distorsia::SilentMessageSink sink;
    TZetaFFT fft(sink);
    for (std::int32_t i = 0; i < N; ++i)
        fft.Mesure1[i] = Samples()[i];
    fft.Transformer(1, N);
    for (auto _ : state) {
        // Each run transforms the last one's result; the transform is unitary, so the values
        // keep their size.
        fft.Transformer(-1, N);
        benchmark::DoNotOptimize(fft.Module.data());
    }
}
BENCHMARK(BM_ZetaFFTInverse)->Unit(benchmark::kMillisecond);

void BM_FftwLongDoubleR2C(benchmark::State& state)
{
    FftwRun& run = Fftw();
    for (auto _ : state) {
        fftwl_execute(run.plan);
        benchmark::DoNotOptimize(run.out);
    }
    const Spectrum s = run.AsOurs();
    state.counters["err_vs_quad"] = ErrorAgainstQuad(s.re.data(), s.im.data());
}
BENCHMARK(BM_FftwLongDoubleR2C)->Unit(benchmark::kMillisecond);

// Ours and FFTW's in turn, call after call, each timed by its thread's CPU clock, so that
// both see the same machine however busy it is: ratio_cpu is the median of the ratios of
// pairs. Goal: 1.0 at most.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_ZetaFFTOverFftwPaired(benchmark::State& state)
{
    distorsia::SilentMessageSink sink;
    TZetaFFT fft(sink);
    for (std::int32_t i = 0; i < N; ++i)
        fft.Mesure1[i] = Samples()[i];
    FftwRun& run = Fftw();
    std::vector<double> ratios;
    for (auto _ : state) {
        const double t0 = ThreadSeconds();
        fft.Transformer(1, N);
        const double t1 = ThreadSeconds();
        fftwl_execute(run.plan);
        const double t2 = ThreadSeconds();
        benchmark::DoNotOptimize(fft.Module.data());
        benchmark::DoNotOptimize(run.out);
        ratios.push_back((t1 - t0) / (t2 - t1));
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_cpu"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_ZetaFFTOverFftwPaired)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LiteralRadix2Forward(benchmark::State& state)
{
    LiteralTransform literal;
    const std::vector<long double> samples = WidenedSamples();
    for (auto _ : state) {
        literal.Forward(samples);
        benchmark::DoNotOptimize(literal.modulus.data());
    }
    state.counters["err_vs_quad"] = ErrorAgainstQuad(literal.re.data(), literal.im.data());
    state.counters["err_vs_fftw"] = ErrorAgainstFftw(literal.re.data(), literal.im.data());
}
BENCHMARK(BM_LiteralRadix2Forward)->Unit(benchmark::kMillisecond);

} // namespace
