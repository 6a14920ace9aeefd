#include "transform/analysis_window.hpp"

#include "core/arithmetic.hpp"
#include "core/errors.hpp"
#include "core/extended_trig.hpp"

#include <array>
#include <cmath>
#include <span>

namespace distorsia {
namespace {

constexpr std::array<long double, 1> RectangularTerms = {1.0L};
constexpr std::array<long double, 2> HannTerms = {0.5L, 0.5L};
// The five-term flat-top window of D'Antona and Ferrero, as most signal toolboxes give it; its
// terms add up to 1 (to 3e-9), its coherent gain is a_0.
constexpr std::array<long double, 5> FlatTopTerms = {0.21557895L, 0.41663158L, 0.277263158L, 0.083578947L,
                                                     0.006947368L};

std::span<const long double> Terms(AnalysisWindow window)
{
    switch (window) {
    case AnalysisWindow::Hann:
        return HannTerms;
    case AnalysisWindow::FlatTop:
        return FlatTopTerms;
    case AnalysisWindow::Rectangular:
        break;
    }
    return RectangularTerms;
}

void CheckSize(std::size_t size)
{
    if (size < 2)
        throw DistorsiaError("Fenêtre d'analyse impossible : il faut au moins deux échantillons");
}

// D(x) = (1/N)·Σ e^(2πi·x·n/N), the rectangular window's kernel, in closed form. The order of
// operations is the one the line measure has always used, so that its rectangular estimates do
// not move by a rounding.
std::complex<long double> RectangularKernel(long double x, long double n)
{
    const long double denominator = n * SinExt(Pi * x / n);
    const long double magnitude = std::fabs(denominator) < 1e-30L ? 1.0L : SinExt(Pi * x) / denominator;
    const long double phase = Pi * x * (n - 1) / n;
    if (phase == 0.0L)
        return {magnitude, 0.0L};
    return {magnitude * CosExt(phase), magnitude * SinExt(phase)};
}

} // namespace

std::string WindowName(AnalysisWindow window)
{
    switch (window) {
    case AnalysisWindow::Hann:
        return "Hann";
    case AnalysisWindow::FlatTop:
        return "à sommet plat";
    case AnalysisWindow::Rectangular:
        break;
    }
    return "rectangulaire";
}

std::vector<long double> WindowWeights(AnalysisWindow window, std::size_t size)
{
    CheckSize(size);
    const std::span<const long double> a = Terms(window);
    std::vector<long double> weights(size);
    for (std::size_t n = 0; n < size; ++n) {
        long double w = a[0];
        for (std::size_t m = 1; m < a.size(); ++m) {
            // m·n reduced modulo N first: the angle stays within one turn, where the sine is exact.
            const long double turn = static_cast<long double>((m * n) % size) / static_cast<long double>(size);
            w += (m % 2 == 1 ? -a[m] : a[m]) * CosExt(TwoPi * turn);
        }
        weights[n] = w;
    }
    return weights;
}

long double CoherentGain(AnalysisWindow window)
{
    return Terms(window)[0];
}

int PointsEachSide(AnalysisWindow window)
{
    switch (window) {
    case AnalysisWindow::Hann:
        return 2;
    case AnalysisWindow::FlatTop:
        return 4;
    case AnalysisWindow::Rectangular:
        break;
    }
    return 2;
}

std::complex<long double> WindowKernel(AnalysisWindow window, long double x, std::size_t size)
{
    CheckSize(size);
    const long double n = static_cast<long double>(size);
    const std::span<const long double> a = Terms(window);
    if (a.size() == 1)
        return RectangularKernel(x, n);
    // cos(2π·m·n/N) = (e^(2πi·m·n/N) + e^(−2πi·m·n/N))/2 shifts the kernel by ±m points.
    std::complex<long double> sum = a[0] * RectangularKernel(x, n);
    for (std::size_t m = 1; m < a.size(); ++m) {
        const long double half = (m % 2 == 1 ? -a[m] : a[m]) / 2.0L;
        const long double shift = static_cast<long double>(m);
        sum += half * (RectangularKernel(x + shift, n) + RectangularKernel(x - shift, n));
    }
    return sum / a[0];
}

} // namespace distorsia
