// Guards the bank of rotating sines against the faults that would let a note keep a wrong
// sample: an error bound smaller than the drift it claims to cover (over a whole interval
// between seeds, at high, negative and beyond-2^24-radian phases, from seeds that are not
// multiples of the interval as the cores' chunks start), sums that start from the wrong
// instant, and a bank used where its bound is useless (huge amplitudes or frequencies).
#include "core/arithmetic.hpp"
#include "core/extended_trig.hpp"
#include "harmonics/sine_bank.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace distorsia {
namespace {

constexpr double Step = 1.0 / 44100.0;
constexpr std::size_t Samples = 220500;

// The note's exact sum: each row's extended sine times its amplitude, rounded to a double
// after each row.
double ExactSum(const std::vector<SoundingRow>& rows, std::size_t i)
{
    const double t = static_cast<double>(static_cast<long double>(i) * Step);
    double s = 0.0;
    for (const SoundingRow& row : rows)
        s = static_cast<double>(SinExt(row.angularFrequency * t) * row.amplitude + s);
    return s;
}

std::vector<SoundingRow> Harmonics(double f1, double amplitude, int count)
{
    std::vector<SoundingRow> rows;
    for (int k = 1; k <= count; ++k)
        rows.push_back({TwoPi * (f1 * k), (k % 2 == 1 ? amplitude : -amplitude) / k});
    return rows;
}

struct BankCase {
    const char* name;
    std::vector<SoundingRow> rows;
};

class SineBankBound : public ::testing::TestWithParam<BankCase> {};

TEST_P(SineBankBound, EverySumWithinTheBound)
{
    const std::vector<SoundingRow>& rows = GetParam().rows;
    const SineBank bank(rows, Step, Samples);
    ASSERT_TRUE(bank.Usable());
    std::vector<double> sums(SineBank::ReseedInterval);
    double worst = 0.0;
    // Runs seeded at multiples of the interval and at the odd starts of the cores' chunks,
    // the last one cut short by the end of the note.
    for (std::size_t first = 0; first < Samples;) {
        const std::size_t count = std::min(SineBank::ReseedInterval, Samples - first);
        bank.Sums(first, std::span(sums.data(), count));
        for (std::size_t j = 0; j < count; ++j) {
            const double error = std::fabs(sums[j] - ExactSum(rows, first + j));
            ASSERT_LE(error, bank.ErrorBound()) << "sample " << first + j;
            worst = std::max(worst, error);
        }
        first += first == 110250 ? 1 : count;
    }
    // The sums are not the exact ones by accident: the rotation really drifts, yet stays far
    // inside a bound that keeps almost every sample.
    EXPECT_GT(worst, 0.0);
    EXPECT_LT(bank.ErrorBound() * 20480.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Harmonics, SineBankBound,
    ::testing::Values(BankCase{"sawtoothAt220", Harmonics(220.0, 0.8, 35)},
                      // Up to 22 kHz: nearly half a turn a sample.
                      BankCase{"upToHalfTheRate", Harmonics(630.0, 0.8, 35)},
                      BankCase{"negativeFrequencies", Harmonics(-261.63, 0.5, 35)},
                      // Up to 700 kHz: phases beyond 2^24 radians for the top rows.
                      BankCase{"phasesBeyond2To24", Harmonics(20000.0, 0.1, 35)},
                      BankCase{"oneRow", Harmonics(440.0, 1.0, 1)}),
    [](const ::testing::TestParamInfo<BankCase>& c) { return std::string(c.param.name); });

TEST(SineBank, NoRowsSumToZero)
{
    const SineBank bank({}, Step, Samples);
    std::vector<double> sums(10, 1.0);
    bank.Sums(1000, sums);
    for (double s : sums)
        EXPECT_EQ(s, 0.0);
}

TEST(SineBank, UselessBoundsAreRefused)
{
    const struct {
        const char* name;
        std::vector<SoundingRow> rows;
        bool usable;
    } cases[] = {
        {"classroom note", Harmonics(220.0, 0.1, 35), true},
        {"amplitudes beyond 1e6 V", Harmonics(220.0, 1e7, 1), false},
        {"frequency of 1 GHz", Harmonics(1e9, 0.1, 1), false},
        {"amplitude beyond doubles", {{TwoPi * 220.0, 1.7e308}, {TwoPi * 440.0, 1.7e308}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SineBank(c.rows, Step, Samples).Usable(), c.usable) << c.name;
}

} // namespace
} // namespace distorsia
