// Guards the anti-aliasing filter in front of the sampler: a Butterworth response that is not
// the textbook one (wrong order, cut-off or pole placement, a phase of the wrong sign, a
// conjugate half filtered at +f instead of -f), an ideal filter that lets a line above fe/2 or
// its alias through, predicted lines that do not follow the filter (amplitude or name) while the
// spectrum does, or the other way round, and a default path ("Aucun") that is touched at all.
#include "analysis/apply_lines.hpp"
#include "analysis/bench_input.hpp"
#include "analysis/filtered_output.hpp"
#include "analysis/spectrum_analysis.hpp"
#include "bench/anti_alias_filter.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace distorsia {
namespace {

using testing::ProgramRun;

// |H| of an order-n Butterworth low-pass, the textbook formula.
double ButterworthModulus(double f, double cutoff, int order)
{
    return 1.0 / std::sqrt(1.0 + std::pow(f / cutoff, 2 * order));
}

TEST(AntiAliasResponse, IsTheOrderEightButterworthAtAFractionOfTheRate)
{
    const double rate = 44100.0;
    const double cutoff = 0.45 * rate; // 19,845 Hz
    const double frequencies[] = {0.0, 1000.0, 10000.0, 19845.0, 22050.0, 26460.0, 44100.0, 88200.0};
    for (const double f : frequencies) {
        const std::complex<long double> h = AntiAliasResponse(AntiAliasFilter::Butterworth, f, rate);
        EXPECT_NEAR(static_cast<double>(std::abs(h)), ButterworthModulus(f, cutoff, 8), 1e-15) << f << " Hz";
        // A real filter: the negative frequency sees the conjugate.
        const std::complex<long double> mirror = AntiAliasResponse(AntiAliasFilter::Butterworth, -f, rate);
        EXPECT_NEAR(static_cast<double>(std::abs(mirror - std::conj(h))), 0.0, 1e-16) << f << " Hz";
    }
    // Phase: 0 at 0 Hz, -n·45° = -360° at the cut-off, where H is 1/√2 and real; -90° per pair
    // of poles far beyond, so about -720° (+0°) at 100 times the cut-off; just past 0 Hz it lags.
    EXPECT_NEAR(static_cast<double>(std::abs(AntiAliasResponse(AntiAliasFilter::Butterworth, 0.0, rate) - 1.0L)), 0.0, 1e-18);
    const std::complex<long double> atCutoff = AntiAliasResponse(AntiAliasFilter::Butterworth, cutoff, rate);
    EXPECT_NEAR(static_cast<double>(atCutoff.real()), std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(static_cast<double>(atCutoff.imag()), 0.0, 1e-15);
    EXPECT_LT(std::arg(AntiAliasResponse(AntiAliasFilter::Butterworth, 100.0, rate)), 0.0L);

    for (const double f : {0.0, 22049.0, 22050.0, -22050.0})
        EXPECT_EQ(AntiAliasResponse(AntiAliasFilter::Ideal, f, rate), std::complex<long double>(1.0L)) << f;
    for (const double f : {22051.0, -22051.0, 1e9})
        EXPECT_EQ(AntiAliasResponse(AntiAliasFilter::Ideal, f, rate), std::complex<long double>(0.0L)) << f;
    EXPECT_EQ(AntiAliasResponse(AntiAliasFilter::None, 1e9, rate), std::complex<long double>(1.0L));
}

// One tone of 3,000 Hz through the default curve, sampled at 16,384 Hz on 16,384 points (1 Hz a
// point): its harmonics 3 to 6 lie beyond fe/2 and fold to 7,384, 4,384, 1,384 and 1,616 Hz,
// where no other line stands. Each line's frequency before folding, worked out by hand:
const std::map<double, double> Unfolded = {{0.0, 0.0},       {3000.0, 3000.0},   {6000.0, 6000.0},  {7384.0, 9000.0},
                                           {4384.0, 12000.0}, {1384.0, 15000.0}, {1616.0, 18000.0}};
const std::map<int, std::string> OneTone = {{16, "16384"}, {18, "16384"}, {8, "3000"}};

struct Filtered {
    LinePrediction lines;
    std::vector<double> spectrum;
};

Filtered ThroughFilter(AntiAliasFilter filter)
{
    ProgramRun run(OneTone, {9});
    UseAntiAliasFilter(run.bench, filter);
    run.Apply();
    return {PredictApplyLines(BenchInputFrom(run.Values()), filter), run.bench.Series4.YValues()};
}

TEST(AntiAliasFilter, IdealLeavesNoLineAboveHalfTheRateAndNoAlias)
{
    const Filtered plain = ThroughFilter(AntiAliasFilter::None);
    const Filtered ideal = ThroughFilter(AntiAliasFilter::Ideal);
    ASSERT_EQ(plain.lines.lines.size(), Unfolded.size());
    // Only the lines that were below fe/2 before sampling remain, unchanged, under their own names.
    ASSERT_EQ(ideal.lines.lines.size(), 3u);
    for (const SpectralLine& line : ideal.lines.lines) {
        EXPECT_LE(Unfolded.at(line.frequency), 8192.0) << line.Name();
        EXPECT_EQ(line.Name().find("replié"), std::string::npos) << line.Name();
        for (const SpectralLine& before : plain.lines.lines)
            if (before.frequency == line.frequency) {
                EXPECT_EQ(line.amplitude, before.amplitude) << line.Name();
            }
    }
    // The spectrum the program draws: where the aliases stood, nothing.
    for (const auto& [folded, unfolded] : Unfolded) {
        const auto bin = static_cast<std::size_t>(folded);
        if (unfolded > 8192.0) {
            EXPECT_GT(plain.spectrum[bin], 1e-6) << folded << " Hz, the alias without a filter";
            EXPECT_LT(ideal.spectrum[bin], 1e-12) << folded << " Hz";
        }
    }
}

TEST(AntiAliasFilter, RealFilterWeighsEachLineByTheButterworthModulusOfItsOrigin)
{
    const Filtered plain = ThroughFilter(AntiAliasFilter::None);
    const Filtered real = ThroughFilter(AntiAliasFilter::Butterworth);
    ASSERT_EQ(real.lines.lines.size(), plain.lines.lines.size());
    for (std::size_t i = 0; i < real.lines.lines.size(); ++i) {
        const SpectralLine& line = real.lines.lines[i];
        ASSERT_EQ(line.frequency, plain.lines.lines[i].frequency);
        // The names stay: a weakened alias is still an alias.
        EXPECT_EQ(line.Name(), plain.lines.lines[i].Name());
        const double weight = ButterworthModulus(Unfolded.at(line.frequency), 0.45 * 16384.0, 8);
        EXPECT_NEAR(std::abs(line.amplitude), weight * std::abs(plain.lines.lines[i].amplitude),
                    1e-12 * std::abs(plain.lines.lines[i].amplitude))
            << line.Name();
        // And the spectrum reads it there.
        EXPECT_NEAR(real.spectrum[static_cast<std::size_t>(line.frequency)], std::abs(line.amplitude), 1e-9) << line.Name();
    }
}

} // namespace
} // namespace distorsia
