#include "bench/polynomial_fit.hpp"

#include "core/errors.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace distorsia {
namespace {

// Below this fraction of the largest diagonal of R a column adds nothing the others lack: two
// points share an x (or nearly), and no polynomial of that degree goes through both.
constexpr long double RankTolerance = 1e-13L;

} // namespace

long double EvaluateCurve(const CurveCoefficients& a, long double x)
{
    long double r = a[6];
    for (int k = 5; k >= 0; --k)
        r = r * x + a[static_cast<std::size_t>(k)];
    return r;
}

CurveCoefficients FitCurveThrough(std::span<const long double> xs, std::span<const long double> ys, long double xMax)
{
    if (xs.empty() || xs.size() != ys.size())
        throw DistorsiaError("Ajustement de la courbe : il faut autant d'ordonnées que d'abscisses, et au moins un point");
    if (!(xMax > 0.0L) || !std::isfinite(xMax))
        throw DistorsiaError("Ajustement de la courbe : x max doit être un nombre positif");
    for (std::size_t i = 0; i < xs.size(); ++i)
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]))
            throw DistorsiaError("Ajustement de la courbe : un point n'a pas de valeur finie");

    const std::size_t n = xs.size();
    const std::size_t m = std::min<std::size_t>(7, n);
    // Householder QR of the Vandermonde matrix in t = x / xMax, column by column (row-major n × m),
    // rather than the normal equations, whose condition is the square of the matrix's.
    std::vector<long double> v(n * m);
    std::vector<long double> rhs(ys.begin(), ys.end());
    for (std::size_t i = 0; i < n; ++i) {
        const long double t = xs[i] / xMax;
        long double power = 1.0L;
        for (std::size_t j = 0; j < m; ++j) {
            v[i * m + j] = power;
            power *= t;
        }
    }
    const auto at = [&](std::size_t i, std::size_t j) -> long double& { return v[i * m + j]; };
    std::vector<long double> diagonal(m);
    for (std::size_t j = 0; j < m; ++j) {
        long double norm = 0.0L;
        for (std::size_t i = j; i < n; ++i)
            norm = std::hypot(norm, at(i, j));
        const long double alpha = at(j, j) > 0.0L ? -norm : norm;
        diagonal[j] = alpha;
        if (norm == 0.0L)
            continue;
        // The reflector u = column - alpha·e_j, kept in place below and on the diagonal.
        at(j, j) -= alpha;
        long double uu = 0.0L;
        for (std::size_t i = j; i < n; ++i)
            uu += at(i, j) * at(i, j);
        const auto reflect = [&](auto&& element) {
            long double dot = 0.0L;
            for (std::size_t i = j; i < n; ++i)
                dot += at(i, j) * element(i);
            const long double scale = 2.0L * dot / uu;
            for (std::size_t i = j; i < n; ++i)
                element(i) -= scale * at(i, j);
        };
        for (std::size_t c = j + 1; c < m; ++c)
            reflect([&](std::size_t i) -> long double& { return at(i, c); });
        reflect([&](std::size_t i) -> long double& { return rhs[i]; });
    }
    long double largest = 0.0L;
    for (long double d : diagonal)
        largest = std::max(largest, std::fabs(d));
    for (long double d : diagonal)
        if (!(std::fabs(d) > RankTolerance * largest))
            throw DistorsiaError("Ajustement de la courbe : deux points ont la même abscisse");

    // R·b = Qᵀ·y by back substitution; R's diagonal is `diagonal`, its upper part in place.
    std::array<long double, 7> b{};
    for (std::size_t j = m; j-- > 0;) {
        long double sum = rhs[j];
        for (std::size_t c = j + 1; c < m; ++c)
            sum -= at(j, c) * b[c];
        b[j] = sum / diagonal[j];
    }
    CurveCoefficients a{};
    long double scale = 1.0L;
    for (std::size_t k = 0; k < m; ++k) {
        a[k] = b[k] / scale;
        scale *= xMax;
    }
    return a;
}

} // namespace distorsia
