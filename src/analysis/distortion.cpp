#include "analysis/distortion.hpp"

#include "analysis/line_names.hpp"
#include "core/arithmetic.hpp"
#include "core/number_forms.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

namespace distorsia {
namespace {

enum Category { Constant, Fundamental, Harmonic, Intermodulation, CategoryCount };

// A share below this fraction of its line changes no figure that the window shows, and does not
// stop the measured line from counting as a whole for the others.
constexpr double Negligible = 1e-6;

Category CategoryOf(const LineOrigin& origin)
{
    int tones = 0;
    int order = 0;
    for (int n : origin.combination) {
        tones += n != 0 ? 1 : 0;
        order += std::abs(n);
    }
    if (tones == 0)
        return Constant;
    if (tones > 1)
        return Intermodulation;
    return order == 1 ? Fundamental : Harmonic;
}

struct LineParts {
    std::array<std::complex<double>, CategoryCount> part{};
    std::array<bool, CategoryCount> holds{};
    double weight = 0.5; // r.m.s. power of a chart amplitude of 1
};

std::vector<LineParts> PartsOf(const LinePrediction& prediction)
{
    std::vector<LineParts> parts(prediction.lines.size());
    const double edge = 1e-9 * prediction.rate;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const SpectralLine& line = prediction.lines[i];
        for (const LineOrigin& origin : line.origins)
            parts[i].part[CategoryOf(origin)] += origin.amplitude;
        for (int c = 0; c < CategoryCount; ++c)
            parts[i].holds[c] = std::abs(parts[i].part[c]) > Negligible * std::abs(line.amplitude);
        if (line.frequency <= edge || std::fabs(line.frequency - prediction.rate / 2) <= edge)
            parts[i].weight = 0.25;
    }
    return parts;
}

const std::string NoFundamental = "la sortie n'a pas de fondamentale : le taux n'a pas de référence";

DistortionFigure NotApplicable(const std::string& reason)
{
    return {std::nullopt, std::nullopt, reason};
}

DistortionFigure Ratio(double numeratorPower, double denominatorPower, const std::string& noReference)
{
    if (!(denominatorPower > 0.0))
        return NotApplicable(noReference);
    const double ratio = StoreDouble(std::sqrt(static_cast<long double>(numeratorPower) / denominatorPower));
    DistortionFigure figure;
    figure.percent = StoreDouble(100.0L * ratio);
    if (ratio > 0.0)
        figure.decibels = StoreDouble(20.0L * std::log10(static_cast<long double>(ratio)));
    else
        figure.reason = "taux nul : pas de valeur en décibels";
    return figure;
}

// "la raie à 880 Hz réunit f3, 2f1, f4−f1 et 2 autres : ..."
std::string MixedLineReason(const SpectralLine& line)
{
    std::string names;
    const std::size_t shown = std::min<std::size_t>(line.origins.size(), 3);
    for (std::size_t k = 0; k < shown; ++k)
        names += (k == 0 ? "" : ", ") + line.origins[k].name;
    if (line.origins.size() > shown)
        names += " et " + std::to_string(line.origins.size() - shown) + " autres";
    return "la raie à " + HertzText(line.frequency) + " réunit " + names +
           " : le spectre mesuré ne sépare pas ce que chacune apporte";
}

std::string UnmeasuredReason(const SpectralLine& line)
{
    return "la raie à " + HertzText(line.frequency) + " n'est pas mesurée sur le spectre tracé";
}

// The measured power of the lines that hold `wanted`, provided no such line holds any category
// of `excluded` as well; otherwise the reason why the spectrum cannot give it.
struct MeasuredPower {
    double power = 0.0;
    std::string reason;
};

MeasuredPower Measured(const LinePrediction& prediction, const std::vector<LineParts>& parts,
                       const std::vector<LineMeasure>& measures, Category wanted, std::initializer_list<Category> excluded)
{
    MeasuredPower result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].holds[wanted])
            continue;
        for (Category other : excluded)
            if (parts[i].holds[other])
                return {0.0, MixedLineReason(prediction.lines[i])};
        if (i >= measures.size() || !measures[i].amplitude)
            return {0.0, UnmeasuredReason(prediction.lines[i])};
        result.power += parts[i].weight * *measures[i].amplitude * *measures[i].amplitude;
    }
    return result;
}

// The harmonic distortion is the root-sum-square of the harmonics themselves: each counts with
// its own size, wherever it folds and whatever else meets it there, so that no phase changes it
// (at half the rate a harmonic's samples alone would read 2·A·|cos φ|).
double HarmonicPower(const LinePrediction& prediction, Category category)
{
    double power = 0.0;
    const auto add = [&](const LineOrigin& origin) {
        if (CategoryOf(origin) == category)
            power += 0.5 * origin.size * origin.size;
    };
    for (const SpectralLine& line : prediction.lines)
        for (const LineOrigin& origin : line.origins)
            add(origin);
    for (const LineOrigin& origin : prediction.cancelled)
        add(origin);
    return power;
}

double PredictedPower(const std::vector<LineParts>& parts, Category category)
{
    double power = 0.0;
    for (const LineParts& p : parts)
        power += p.weight * std::norm(p.part[category]);
    return power;
}

DistortionFigures HarmonicFigures(double fundamental, double harmonics, const std::string& reason)
{
    DistortionFigures f;
    if (!reason.empty())
        f.thdFundamental = f.thdTotal = NotApplicable(reason);
    else {
        f.thdFundamental = Ratio(harmonics, fundamental, NoFundamental);
        f.thdTotal = Ratio(harmonics, fundamental + harmonics, "la sortie n'a ni fondamentale ni harmonique");
    }
    f.modulation = f.differenceSecond = f.differenceThird = f.mixedProducts =
        NotApplicable("une seule fréquence active : pas de produit d'intermodulation");
    return f;
}

void SetMixedProducts(DistortionFigures& f, double fundamentals, double products, const std::string& reason)
{
    f.thdFundamental = f.thdTotal =
        NotApplicable("plusieurs fréquences actives : le taux d'harmoniques ne vaut que pour une seule");
    f.mixedProducts = !reason.empty() ? NotApplicable(reason) : Ratio(products, fundamentals, NoFundamental);
}

// ---- The two-tone methods ----

using Combination = std::array<int, ToneCount>;
using Selector = std::function<bool(const Combination&)>;

// Sum of the sizes of the selected contributions, wherever they fall: what each reads on its own.
double PredictedSize(const LinePrediction& prediction, const Selector& selected)
{
    double size = 0.0;
    for (const SpectralLine& line : prediction.lines)
        for (const LineOrigin& origin : line.origins)
            if (selected(origin.combination))
                size += origin.size;
    for (const LineOrigin& origin : prediction.cancelled)
        if (selected(origin.combination))
            size += origin.size;
    return size;
}

// Sum of the measured amplitudes of the lines that hold selected contributions, provided none of
// them holds anything else; otherwise the reason why the spectrum cannot give it.
struct MeasuredSize {
    double size = 0.0;
    std::string reason;
};

MeasuredSize MeasuredAmplitude(const LinePrediction& prediction, const std::vector<LineParts>& parts,
                               const std::vector<LineMeasure>& measures, const Selector& selected)
{
    MeasuredSize result;
    for (std::size_t i = 0; i < prediction.lines.size(); ++i) {
        const SpectralLine& line = prediction.lines[i];
        std::complex<double> wanted, other;
        for (const LineOrigin& origin : line.origins)
            (selected(origin.combination) ? wanted : other) += origin.amplitude;
        const double scale = Negligible * std::abs(line.amplitude);
        if (!(std::abs(wanted) > scale))
            continue;
        if (std::abs(other) > scale)
            return {0.0, MixedLineReason(line)};
        if (i >= measures.size() || !measures[i].amplitude)
            return {0.0, UnmeasuredReason(line)};
        // A line the chart shows doubled counts with the amplitude of equal r.m.s. power.
        result.size += std::sqrt(2.0 * parts[i].weight) * *measures[i].amplitude;
    }
    return result;
}

// The two active tones, lower frequency first, and why each method does or does not apply.
struct TwoTones {
    const Tone* low = nullptr;
    const Tone* high = nullptr;
    std::string modulationReason; // empty where the modulation method applies
    std::string differenceReason; // empty where the difference-frequency method applies
};

constexpr double AmplitudeTolerance = 0.01; // relative, on the amplitude ratio the methods ask

std::string ToneText(const Tone& tone)
{
    return "f" + std::to_string(tone.number) + " (" + HertzText(tone.frequency) + ", " +
           DisplayNumber(std::fabs(tone.amplitude), 3) + " V)";
}

std::string ToneName(const Tone& tone)
{
    return "f" + std::to_string(tone.number);
}

TwoTones TwoToneRules(const BenchInput& input)
{
    TwoTones t;
    for (const Tone& tone : input.tones)
        if (tone.amplitude != 0.0)
            (t.low == nullptr ? t.low : t.high) = &tone;
    if (t.high->frequency < t.low->frequency)
        std::swap(t.low, t.high);
    const double low = std::fabs(t.low->amplitude);
    const double high = std::fabs(t.high->amplitude);
    const std::string lowName = ToneName(*t.low);
    const std::string highName = ToneName(*t.high);

    // Modulation: the sidebands f_high ± n·f_low (n up to 5 with a degree-6 curve) stay above the
    // low tone's harmonics (up to 6·f_low) only if f_high > 11·f_low.
    if (std::fabs(low - ModulationAmplitudeRatio * high) > AmplitudeTolerance * ModulationAmplitudeRatio * high)
        t.modulationReason = "méthode de modulation : le son grave doit avoir 4 fois l'amplitude du son aigu, or " +
                             ToneText(*t.low) + " et " + ToneText(*t.high);
    else if (!(t.high->frequency > ModulationFrequencyRatio * t.low->frequency))
        t.modulationReason = "méthode de modulation : " + highName + " doit dépasser 11 × " + lowName + " (" +
                             HertzText(ModulationFrequencyRatio * t.low->frequency) + ") pour que les bandes " +
                             "latérales " + highName + " ± n·" + lowName + " restent à l'écart des harmoniques de " +
                             lowName;

    // Difference frequency: with Δ = f_high − f_low, the products around the tones reach
    // f_low − 2Δ and f_high + 2Δ, those near 0 Hz 3Δ and those near twice the tones 2·f_low − 2Δ;
    // none meet while Δ < f_low / 5.
    const double spacing = t.high->frequency - t.low->frequency;
    if (std::fabs(low - high) > AmplitudeTolerance * std::max(low, high))
        t.differenceReason = "méthode de la différence de fréquence : les deux sons doivent avoir la même "
                             "amplitude, or " + ToneText(*t.low) + " et " + ToneText(*t.high);
    else if (!(spacing > 0.0 && spacing < DifferenceSpacingFraction * t.low->frequency))
        t.differenceReason = "méthode de la différence de fréquence : " + highName + " − " + lowName + " (" +
                             HertzText(spacing) + ") doit être non nul et rester sous le cinquième de " + lowName +
                             " (" + HertzText(DifferenceSpacingFraction * t.low->frequency) +
                             ") pour que les produits de chaque ordre restent séparés";
    return t;
}

// Each figure from the predicted sizes and the measured ones; `reference` is the tones'
// amplitude the products are related to.
struct TwoToneSizes {
    std::vector<double> products; // per order for the modulation method, one each for d2 and d3
    double reference = 0.0;
    std::string reason; // why the measured sizes cannot be read
};

DistortionFigure RootSumSquareRatio(const TwoToneSizes& sizes, std::size_t first, std::size_t count,
                                    const std::string& noReference)
{
    if (!sizes.reason.empty())
        return NotApplicable(sizes.reason);
    double power = 0.0;
    for (std::size_t k = first; k < first + count; ++k)
        power += sizes.products[k] * sizes.products[k];
    return Ratio(power, sizes.reference * sizes.reference, noReference);
}

void SetTwoToneMethods(DistortionReport& report, const BenchInput& input, const LinePrediction& prediction,
                       const std::vector<LineParts>& parts, const std::vector<LineMeasure>& measures)
{
    const TwoTones tones = TwoToneRules(input);
    const int lo = tones.low->number - 1;
    const int hi = tones.high->number - 1;
    const auto fundamental = [](int k) {
        return [k](const Combination& c) { return std::abs(c[static_cast<std::size_t>(k)]) == 1 &&
                                                  std::count(c.begin(), c.end(), 0) == ToneCount - 1; };
    };
    const auto pair = [lo, hi](int nLow, int nHigh) {
        return [=](const Combination& c) {
            const int a = c[static_cast<std::size_t>(lo)];
            const int b = c[static_cast<std::size_t>(hi)];
            return std::abs(a) == nLow && std::abs(b) == nHigh && a * b < 0;
        };
    };
    const auto either = [](Selector a, Selector b) {
        return Selector([=](const Combination& c) { return a(c) || b(c); });
    };
    const auto measure = [&](const std::vector<Selector>& products, const Selector& reference) {
        TwoToneSizes predicted, measured;
        for (const Selector& s : products) {
            predicted.products.push_back(PredictedSize(prediction, s));
            const MeasuredSize m = MeasuredAmplitude(prediction, parts, measures, s);
            measured.products.push_back(m.size);
            if (measured.reason.empty())
                measured.reason = m.reason;
        }
        predicted.reference = PredictedSize(prediction, reference);
        const MeasuredSize m = MeasuredAmplitude(prediction, parts, measures, reference);
        measured.reference = m.size;
        if (!m.reason.empty())
            measured.reason = m.reason;
        // Without the reference there is nothing to measure against, whatever else meets.
        if (predicted.reference == 0.0)
            measured.reason.clear();
        return std::pair{predicted, measured};
    };
    const std::string noHighTone = "la sortie n'a pas le son aigu : le taux n'a pas de référence";

    if (!tones.modulationReason.empty())
        report.predicted.modulation = report.measured.modulation = NotApplicable(tones.modulationReason);
    else {
        // Each order's two sidebands added, f_high − n·f_low and f_high + n·f_low: n = 1 to 5 with
        // a degree-6 curve.
        std::vector<Selector> orders;
        for (int n = 1; n <= 5; ++n)
            orders.push_back([=](const Combination& c) {
                return std::abs(c[static_cast<std::size_t>(lo)]) == n && std::abs(c[static_cast<std::size_t>(hi)]) == 1;
            });
        const auto [predicted, measured] = measure(orders, fundamental(hi));
        report.predicted.modulation = RootSumSquareRatio(predicted, 0, 5, noHighTone);
        report.measured.modulation = RootSumSquareRatio(measured, 0, 5, noHighTone);
    }

    if (!tones.differenceReason.empty())
        report.predicted.differenceSecond = report.predicted.differenceThird = report.measured.differenceSecond =
            report.measured.differenceThird = NotApplicable(tones.differenceReason);
    else {
        // d2: f_high − f_low; d3: 2f_low − f_high and 2f_high − f_low, added.
        const auto [predicted, measured] =
            measure({pair(1, 1), either(pair(2, 1), pair(1, 2))}, either(fundamental(lo), fundamental(hi)));
        report.predicted.differenceSecond = RootSumSquareRatio(predicted, 0, 1, NoFundamental);
        report.predicted.differenceThird = RootSumSquareRatio(predicted, 1, 1, NoFundamental);
        report.measured.differenceSecond = RootSumSquareRatio(measured, 0, 1, NoFundamental);
        report.measured.differenceThird = RootSumSquareRatio(measured, 1, 1, NoFundamental);
    }
}

} // namespace

DistortionReport ComputeDistortion(const BenchInput& input, const LinePrediction& prediction,
                                   const std::vector<LineMeasure>& measures)
{
    DistortionReport report;
    auto everywhere = [&](const std::string& reason) {
        const DistortionFigure none = NotApplicable(reason);
        report.predicted = {none, none, none, none, none, none};
        report.measured = report.predicted;
        return report;
    };
    if (prediction.source == SpectrumSource::Resample)
        return everywhere("le rééchantillonnage n'applique pas la non-linéarité : ses raies sont des images des "
                          "fréquences, ni harmoniques ni produits d'intermodulation");
    if (prediction.toneCount == 0)
        return everywhere("aucune fréquence active : rien à distordre");

    // A tone at 0 Hz is a constant: its products with the others fall on their own frequencies,
    // where no combination tells a harmonic or a product from a change of the tone itself.
    const std::vector<LineParts> parts = PartsOf(prediction);
    if (!parts.empty() && parts[0].holds[Fundamental] && prediction.lines[0].frequency == 0.0)
        for (const LineOrigin& origin : prediction.lines[0].origins)
            if (CategoryOf(origin) == Fundamental)
                return everywhere(origin.name + " est à 0 Hz : une tension continue en entrée, dont les produits "
                                                "tombent sur les autres fréquences ; les taux ne s'appliquent pas");

    // Without a fundamental there is no reference to measure against, whatever else meets.
    const double fundamentals = PredictedPower(parts, Fundamental);
    auto firstReason = [&](const MeasuredPower& a, const MeasuredPower& b) {
        return fundamentals == 0.0 ? std::string() : !a.reason.empty() ? a.reason : b.reason;
    };
    if (prediction.toneCount == 1) {
        const MeasuredPower f = Measured(prediction, parts, measures, Fundamental, {Constant, Harmonic});
        const MeasuredPower h = Measured(prediction, parts, measures, Harmonic, {Constant, Fundamental});
        report.predicted =
            HarmonicFigures(HarmonicPower(prediction, Fundamental), HarmonicPower(prediction, Harmonic), "");
        report.measured = HarmonicFigures(f.power, h.power, firstReason(f, h));
        return report;
    }
    const MeasuredPower f = Measured(prediction, parts, measures, Fundamental, {Constant, Harmonic, Intermodulation});
    const MeasuredPower p = Measured(prediction, parts, measures, Intermodulation, {Constant, Fundamental, Harmonic});
    SetMixedProducts(report.predicted, fundamentals, PredictedPower(parts, Intermodulation), "");
    SetMixedProducts(report.measured, f.power, p.power, firstReason(f, p));
    if (prediction.toneCount == 2)
        SetTwoToneMethods(report, input, prediction, parts, measures);
    else
        report.predicted.modulation = report.predicted.differenceSecond = report.predicted.differenceThird =
            report.measured.modulation = report.measured.differenceSecond = report.measured.differenceThird =
                NotApplicable(std::to_string(prediction.toneCount) +
                              " fréquences actives : les méthodes normalisées d'intermodulation en demandent deux");
    return report;
}

} // namespace distorsia
