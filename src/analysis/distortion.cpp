#include "analysis/distortion.hpp"

#include "analysis/line_names.hpp"
#include "core/arithmetic.hpp"

#include <array>
#include <cmath>
#include <cstdlib>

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
        f.thdFundamental = Ratio(harmonics, fundamental, "la sortie n'a pas de fondamentale : le taux n'a pas de référence");
        f.thdTotal = Ratio(harmonics, fundamental + harmonics, "la sortie n'a ni fondamentale ni harmonique");
    }
    f.imd = NotApplicable("une seule fréquence active : pas de produit d'intermodulation");
    return f;
}

DistortionFigures IntermodulationFigures(double fundamentals, double products, const std::string& reason)
{
    DistortionFigures f;
    const std::string single = "plusieurs fréquences actives : le taux d'harmoniques ne vaut que pour une seule";
    f.thdFundamental = f.thdTotal = NotApplicable(single);
    f.imd = !reason.empty() ? NotApplicable(reason)
                            : Ratio(products, fundamentals,
                                    "la sortie n'a pas de fondamentale : le taux n'a pas de référence");
    return f;
}

} // namespace

DistortionReport ComputeDistortion(const LinePrediction& prediction, const std::vector<LineMeasure>& measures)
{
    DistortionReport report;
    auto everywhere = [&](const std::string& reason) {
        report.predicted.thdFundamental = report.predicted.thdTotal = report.predicted.imd = NotApplicable(reason);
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
    } else {
        const MeasuredPower f =
            Measured(prediction, parts, measures, Fundamental, {Constant, Harmonic, Intermodulation});
        const MeasuredPower p =
            Measured(prediction, parts, measures, Intermodulation, {Constant, Fundamental, Harmonic});
        report.predicted = IntermodulationFigures(fundamentals, PredictedPower(parts, Intermodulation), "");
        report.measured = IntermodulationFigures(f.power, p.power, firstReason(f, p));
    }
    return report;
}

} // namespace distorsia
