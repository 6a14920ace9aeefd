#include "analysis/line_gathering.hpp"

#include "analysis/line_names.hpp"
#include "core/arithmetic.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>

namespace distorsia {
namespace {

// Frequencies closer than this fraction of the rate are one line: far below the 1/65,536 of
// the rate that separates two points of the spectrum, far above the rounding of n·f sums.
constexpr long double SameFrequency = 1e-9L;
// A sum below this fraction of the magnitudes it adds is rounding left over from a cancellation.
constexpr long double CancelledOut = 1e-12L;

// After the tone's name: its share of a line through the staircase's late holds.
constexpr const char* LateHoldsText = " (paliers en retard)";

struct FoldedComponent {
    long double at; // Hz, in [0, rate/2]
    std::size_t index;
};

struct LineGroup {
    long double at;
    std::complex<long double> sum;
    long double magnitudes; // sum of the |c| it adds
    std::size_t first, last; // range in the folded list
};

// The half of a conjugate pair that lies at a non-negative frequency before folding names the
// pair; at 0 Hz, the one whose first non-zero index is positive.
bool NamedByConjugate(const LineComponent& c, long double tolerance)
{
    if (c.frequency < -tolerance)
        return true;
    if (c.frequency > tolerance)
        return false;
    for (int n : c.combination)
        if (n != 0)
            return n < 0;
    return c.image < 0;
}

std::string OriginName(const std::array<int, ToneCount>& combination, std::int64_t image, SpectrumSource source)
{
    if (source == SpectrumSource::Apply)
        return CombinationName(combination);
    for (int j = 0; j < ToneCount; ++j)
        if (combination[static_cast<std::size_t>(j)] != 0)
            return ImageName(j + 1, combination[static_cast<std::size_t>(j)], image);
    return "DC";
}

std::int64_t OriginOrder(const std::array<int, ToneCount>& combination, std::int64_t image, SpectrumSource source)
{
    if (source == SpectrumSource::Resample)
        return image < 0 ? -image : image;
    std::int64_t order = 0;
    for (int n : combination)
        order += std::abs(n);
    return order;
}

std::complex<double> Stored(std::complex<long double> value)
{
    return {StoreDouble(value.real()), StoreDouble(value.imag())};
}

std::array<int, ToneCount> Magnitudes(const std::array<int, ToneCount>& combination)
{
    std::array<int, ToneCount> m{};
    for (std::size_t j = 0; j < m.size(); ++j)
        m[j] = std::abs(combination[j]);
    return m;
}

// The contributions of one combination or image to a line: the half that names it and, at
// 0 Hz and at half the rate, its conjugate half too.
struct Share {
    std::array<int, ToneCount> combination;
    std::int64_t image;
    long double frequency; // before folding, of the naming half: not negative
    std::complex<long double> sum;
    std::int64_t order;
    bool folded;
    long double halfSize = 0; // |coefficient| of one half: both halves of a pair have the same
    bool lateHolds = false;
};

bool NamedFirst(const Share& a, const Share& b)
{
    // At equal order the lower tones first ("2f1" before "f4−f1", "f2−f1" before "f3−f2"), then
    // sums before differences; compared in descending order, hence b before a.
    const auto magnitudesA = Magnitudes(a.combination);
    const auto magnitudesB = Magnitudes(b.combination);
    return std::tie(a.order, a.folded, a.frequency, magnitudesB, b.combination, a.image) <
           std::tie(b.order, b.folded, b.frequency, magnitudesA, a.combination, b.image);
}

LineOrigin MakeOrigin(const Share& s, SpectrumSource source, long double rate)
{
    LineOrigin origin;
    origin.combination = s.combination;
    origin.image = s.image;
    origin.order = s.order;
    origin.sourceFrequency = StoreDouble(s.frequency);
    origin.folded = s.folded;
    origin.amplitude = Stored(2.0L * s.sum);
    origin.size = StoreDouble(2.0L * s.halfSize);
    origin.lateHolds = s.lateHolds;
    origin.name = s.lateHolds ? CombinationName(Magnitudes(s.combination)) + LateHoldsText
                              : OriginName(s.combination, s.image, source);
    if (origin.folded)
        origin.name += FoldedFromText(origin.sourceFrequency, source, StoreDouble(rate));
    return origin;
}

// The combinations or images a group of components belongs to, in the order that names them.
std::vector<Share> SharesOf(const LineGroup& group, const std::vector<FoldedComponent>& folded,
                            const std::vector<LineComponent>& components, long double rate, SpectrumSource source)
{
    const long double tolerance = SameFrequency * rate;
    std::vector<Share> shares;
    for (std::size_t k = group.first; k < group.last; ++k) {
        const LineComponent& c = components[folded[k].index];
        Share half{c.combination, c.image, c.frequency, c.coefficient, 0, false, std::abs(c.coefficient), c.lateHolds};
        if (NamedByConjugate(c, tolerance)) {
            for (int& n : half.combination)
                n = -n;
            half.image = -half.image;
            half.frequency = -half.frequency;
        }
        auto same = std::find_if(shares.begin(), shares.end(), [&](const Share& s) {
            return s.combination == half.combination && s.image == half.image && s.lateHolds == half.lateHolds;
        });
        if (same != shares.end()) {
            same->sum += half.sum;
            continue;
        }
        half.frequency = std::fabs(half.frequency);
        // A late-hold share is named after every image of the line.
        half.order = half.lateHolds ? std::numeric_limits<std::int64_t>::max()
                                    : OriginOrder(half.combination, half.image, source);
        half.folded = half.frequency > rate / 2 + tolerance;
        shares.push_back(half);
    }
    // Sorted before the names are made: an apply's line can have dozens of origins.
    std::sort(shares.begin(), shares.end(), NamedFirst);
    return shares;
}

SpectralLine MakeLine(const LineGroup& group, const std::vector<Share>& shares, long double rate, SpectrumSource source,
                      std::vector<LineOrigin>* cancelled)
{
    SpectralLine line;
    line.frequency = StoreDouble(group.at);
    line.doubled = group.at == 0 || group.at == rate / 2; // folding puts both edges exactly there
    line.amplitude = Stored(2.0L * group.sum);
    for (const Share& s : shares) {
        // Both halves of a pair at 0 Hz or at half the rate can cancel out (a sine's pair at 0 Hz).
        if (std::abs(s.sum) <= CancelledOut * group.magnitudes) {
            if (cancelled != nullptr)
                cancelled->push_back(MakeOrigin(s, source, rate));
            continue;
        }
        LineOrigin origin = MakeOrigin(s, source, rate);
        line.folded = line.folded || origin.folded;
        line.origins.push_back(std::move(origin));
    }
    return line;
}

} // namespace

std::vector<SpectralLine> GatherLines(const std::vector<LineComponent>& components, double rate,
                                      SpectrumSource source, double relativeFloor, std::vector<LineOrigin>* cancelled)
{
    const long double P = rate;
    const long double half = P / 2;
    const long double tolerance = SameFrequency * P;

    std::vector<FoldedComponent> folded;
    folded.reserve(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        long double r = std::fmod(components[i].frequency, P);
        if (r < 0)
            r += P;
        if (r < tolerance || r > P - tolerance)
            r = 0;
        else if (std::fabs(r - half) <= tolerance)
            r = half;
        else if (r > half)
            continue; // its conjugate half stands at P - r
        folded.push_back({r, i});
    }
    std::sort(folded.begin(), folded.end(),
              [](const FoldedComponent& a, const FoldedComponent& b) { return a.at < b.at; });

    std::vector<LineGroup> groups;
    long double largest = 0;
    for (std::size_t k = 0; k < folded.size();) {
        LineGroup group{folded[k].at, {}, 0, k, k};
        while (group.last < folded.size() && folded[group.last].at - group.at <= tolerance) {
            const std::complex<long double> c = components[folded[group.last].index].coefficient;
            group.sum += c;
            group.magnitudes += std::abs(c);
            ++group.last;
        }
        k = group.last;
        if (std::abs(group.sum) <= CancelledOut * group.magnitudes) {
            if (cancelled != nullptr)
                for (const Share& s : SharesOf(group, folded, components, P, source))
                    cancelled->push_back(MakeOrigin(s, source, rate));
            continue;
        }
        largest = std::max(largest, std::abs(group.sum));
        groups.push_back(group);
    }

    std::vector<SpectralLine> lines;
    for (const LineGroup& group : groups)
        if (std::abs(group.sum) >= relativeFloor * largest)
            lines.push_back(MakeLine(group, SharesOf(group, folded, components, P, source), P, source, cancelled));
    return lines;
}

} // namespace distorsia
