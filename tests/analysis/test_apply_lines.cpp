// Guards the lines predicted after an apply against the program's own spectrum: a wrong
// multinomial share, a phase lost when lines of several combinations meet (880 Hz = f3 = 2f1),
// the constant read as c instead of 2c, a cleared box or a silent tone still counted, a line
// above P16/2 not folded or not named as folded, origins named in the wrong order or with an
// ASCII minus, a line at 0 Hz or half the rate not marked as drawn doubled, and rates or tones the analysis cannot follow not refused.
// Through an anti-aliasing filter, the same agreement of the prediction with the spectrum of the
// samples the bench then makes.
#include "analysis/apply_lines.hpp"
#include "analysis/bench_input.hpp"
#include "analysis/filtered_output.hpp"
#include "core/errors.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace distorsia {
namespace {

using testing::ProgramRun;

struct CurveCase {
    const char* label;
    std::map<int, std::string> typed;
    std::vector<int> cleared;
    AntiAliasFilter filter = AntiAliasFilter::None;
};

// With P16 = 65,536 one point is 1 Hz: whole-hertz lines fall on points, and the program's
// spectrum must read each predicted amplitude there and nothing anywhere else.
TEST(ApplyLines, MatchTheProgramsSpectrumOnWholeHertzLines)
{
    const std::map<int, std::string> fast = {{16, "65536"}};
    const CurveCase cases[] = {
        {"square law", ProgramRun::Polynomial({{2, "1"}}, fast), {}},
        {"cube", ProgramRun::Polynomial({{3, "1"}}, fast), {}},
        {"defaults", fast, {}},
        {"defaults, phases 30° and 45°", {{16, "65536"}, {12, "30"}, {13, "45"}}, {}},
        {"a0 alone", fast, {2, 3, 4, 5, 6, 7}},
        {"all tones off", fast, {8, 9}},
        {"tone 3 off, a2 off", fast, {3, 14}},
        // 3·20,000 = 60,000 Hz folds to 5,536 Hz, among the lines of 9,000 Hz.
        {"folded", {{16, "65536"}, {8, "20000"}, {9, "9000"}, {12, "60"}}, {14, 15}},
        // 2·16,384 lands on half the rate, 4·16,384 on 0 Hz.
        {"a quarter of the rate", {{16, "65536"}, {8, "16384"}, {12, "20"}}, {9}},
        // Through the anti-aliasing filters: the folded lines gone, or weakened and turned by the
        // filter's phase, in the prediction as in the samples made from it.
        {"folded, ideal filter", {{16, "65536"}, {8, "20000"}, {9, "9000"}, {12, "60"}}, {14, 15}, AntiAliasFilter::Ideal},
        {"folded, real filter", {{16, "65536"}, {8, "20000"}, {9, "9000"}, {12, "60"}}, {14, 15}, AntiAliasFilter::Butterworth},
        {"defaults, real filter", {{16, "65536"}, {12, "30"}, {13, "45"}}, {}, AntiAliasFilter::Butterworth},
        {"a quarter of the rate, real filter", {{16, "65536"}, {8, "16384"}, {12, "20"}}, {9}, AntiAliasFilter::Butterworth},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.label);
        ProgramRun run(c.typed, c.cleared);
        UseAntiAliasFilter(run.bench, c.filter);
        const std::vector<double>& y = run.Apply().YValues();
        const LinePrediction prediction = PredictApplyLines(BenchInputFrom(run.Values()), c.filter);

        std::vector<bool> predicted(y.size(), false);
        for (const SpectralLine& line : prediction.lines) {
            ASSERT_EQ(line.frequency, std::round(line.frequency));
            const auto bin = static_cast<std::size_t>(line.frequency);
            // Only the lines at 0 Hz and half the rate hold half of what the transform reads.
            EXPECT_EQ(line.doubled, line.frequency == 0.0 || line.frequency == 32768.0) << line.frequency;
            if (bin == y.size())
                continue; // half the rate: beyond the last point the spectrum draws
            ASSERT_LT(bin, y.size());
            predicted[bin] = true;
            EXPECT_NEAR(std::abs(line.amplitude), y[bin], 1e-9) << line.Name() << " at " << line.frequency;
            // The phase too: the transform's point is the conjugate of the predicted amplitude.
            EXPECT_NEAR(std::abs(std::conj(line.amplitude) - run.ChartPoint(static_cast<std::ptrdiff_t>(bin))), 0.0, 1e-9)
                << line.Name() << " at " << line.frequency;
        }
        for (std::size_t bin = 0; bin < y.size(); ++bin) {
            if (!predicted[bin]) {
                EXPECT_LT(y[bin], 1e-9) << "unpredicted line at " << bin << " Hz";
            }
        }
    }
}

TEST(ApplyLines, SilentOutputHasNoLine)
{
    ProgramRun run({{16, "65536"}}, {1, 8, 9});
    run.Apply();
    EXPECT_TRUE(PredictApplyLines(BenchInputFrom(run.Values())).lines.empty());
}

const SpectralLine* LineAt(const LinePrediction& prediction, double frequency)
{
    for (const SpectralLine& line : prediction.lines)
        if (std::fabs(line.frequency - frequency) < 1e-6)
            return &line;
    return nullptr;
}

std::vector<std::string> Names(const SpectralLine& line)
{
    std::vector<std::string> names;
    for (const LineOrigin& origin : line.origins)
        names.push_back(origin.name);
    return names;
}

TEST(ApplyLines, FoldedHarmonicOfACube)
{
    // 5,000 Hz through x^3 sampled at 8,192 Hz: 15,000 Hz folds to 15,000 − 8,192 = 6,808, then
    // to 8,192 − 6,808 = 1,384 Hz; the tone itself to 3,192 Hz.
    ProgramRun run(ProgramRun::Polynomial({{3, "1"}}, {{16, "8192"}, {8, "5000"}, {10, "1"}}), {9});
    const std::vector<double>& y = run.Apply().YValues();
    const LinePrediction prediction = PredictApplyLines(BenchInputFrom(run.Values()));
    ASSERT_EQ(prediction.lines.size(), 2u);

    const SpectralLine* third = LineAt(prediction, 1384);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(third->folded);
    EXPECT_EQ(third->Name(), "3f1 replié par fe = 8\u202F192 Hz depuis 15\u202F000 Hz");
    EXPECT_EQ(third->origins[0].sourceFrequency, 15000.0);
    EXPECT_NEAR(std::abs(third->amplitude), 0.25, 1e-15); // cos^3 = (3 cos + cos 3·)/4
    EXPECT_NEAR(y[1384 * 8], 0.25, 1e-9);                 // 0.125 Hz a point

    const SpectralLine* first = LineAt(prediction, 3192);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "f1 replié par fe = 8\u202F192 Hz depuis 5\u202F000 Hz");
    EXPECT_NEAR(std::abs(first->amplitude), 0.75, 1e-15);
}

TEST(ApplyLines, CombinationsThatMeetAreListedSmallestOrderFirst)
{
    // Defaults: 440, 660, 880 and 1,320 Hz are 2, 3, 4 and 6 times 220 Hz.
    ProgramRun run;
    run.Apply();
    const LinePrediction prediction = PredictApplyLines(BenchInputFrom(run.Values()));
    EXPECT_EQ(prediction.toneCount, 4);
    EXPECT_EQ(prediction.rate, 44100.0);

    const SpectralLine* f3 = LineAt(prediction, 880);
    ASSERT_NE(f3, nullptr);
    const std::vector<std::string> names = Names(*f3);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "f3");
    EXPECT_EQ(names[1], "2f1");
    EXPECT_EQ(names[2], "f4\u2212f1");
    EXPECT_NE(std::find(names.begin(), names.end(), "2f2\u2212f1"), names.end());
    EXPECT_FALSE(f3->folded);
    for (std::size_t k = 1; k < f3->origins.size(); ++k)
        EXPECT_LE(f3->origins[k - 1].order, f3->origins[k].order);

    const SpectralLine* dc = LineAt(prediction, 0);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->Name(), "DC");
    const std::vector<std::string> dcNames = Names(*dc);
    EXPECT_NE(std::find(dcNames.begin(), dcNames.end(), "2f1\u2212f3"), dcNames.end());

    EXPECT_EQ(LineAt(prediction, 220)->Name(), "f2\u2212f1");
    // The origins add up to their line.
    for (const SpectralLine& line : prediction.lines) {
        std::complex<double> sum;
        for (const LineOrigin& origin : line.origins)
            sum += origin.amplitude;
        EXPECT_NEAR(std::abs(sum - line.amplitude), 0.0, 1e-15) << line.Name();
    }
}

TEST(ApplyLines, RefusesWhatItCannotFollow)
{
    BenchInput input;
    input.coefficients[1] = 1.0;
    input.tones[0] = {1, 440.0, 1.0, 0.0};
    input.samplingRate = 0.0;
    EXPECT_THROW(PredictApplyLines(input), DistorsiaError);
    input.samplingRate = 44100.5;
    EXPECT_THROW(PredictApplyLines(input), DistorsiaError);
    input.samplingRate = 44100.0;
    input.tones[0].frequency = 1e15;
    try {
        PredictApplyLines(input);
        FAIL() << "a tone of 10^15 Hz was analysed";
    } catch (const DistorsiaError& e) {
        EXPECT_NE(std::string(e.what()).find("f1"), std::string::npos) << e.what();
    }
    // A silent tone is not followed, whatever its frequency.
    input.tones[0].amplitude = 0.0;
    EXPECT_NO_THROW(PredictApplyLines(input));
}

} // namespace
} // namespace distorsia
