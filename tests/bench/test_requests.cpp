// Guards the apply and resample requests and the spectrum they end with: the order of the steps
// and what each failure leaves in the four traces, the flag that names the rate of Series3,
// the spectrum's scale (a whole-bin cosine of 1 V reads 1, a constant c reads 2|c| at 0 Hz) and
// its frequency step (P16/65,536 after an apply, P17/65,536 after a resample).
#include "bench/signal_bench.hpp"
#include "bench/spectrum.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace distorsia {
namespace {

class RequestsTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }

    void Type(int k, const std::string& text) { rows.texts[k] = text; }
    void Silence(std::initializer_list<int> boxes)
    {
        for (int k : boxes)
            rows.ticked[k] = false;
    }

    testing::RecordingMessageSink messages;
    TZetaFFT zetaFFT{messages};
    ParamTable rows;
    SignalBench bench{rows, messages, zetaFFT};
};

TEST_F(RequestsTest, ApplyFillsEveryTraceAndTheSpectrumStep)
{
    bench.ApplyRequest();
    EXPECT_TRUE(bench.SignalFromApply);
    EXPECT_EQ(bench.Series1.Count(), 201u);
    EXPECT_EQ(bench.Series2.Count(), 65536u);
    EXPECT_EQ(bench.Series3.Count(), 65536u);
    ASSERT_EQ(bench.Series4.Count(), 32768u);
    EXPECT_EQ(bench.Series4.XValues()[1], 0.67291259765625);
    EXPECT_EQ(bench.Series4.XValues()[32767], 32767 * 0.67291259765625);
    EXPECT_EQ(bench.Series4.Colour(5), clBlue);
    // 440 Hz lies between points 653 and 654: the largest line near it is one of them.
    const auto& y = bench.Series4.YValues();
    std::size_t peak = 640;
    for (std::size_t i = 640; i < 670; ++i)
        if (y[i] > y[peak])
            peak = i;
    EXPECT_TRUE(peak == 653 || peak == 654) << peak;
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(RequestsTest, WholeBinCosineReadsItsAmplitude)
{
    // 1 V at 1,000 Hz sampled at 65,536 Hz: exactly 1,000 periods, line 1,000 of 1 V.
    PresetLinear(rows);
    Type(16, "65536");
    Type(8, "1000");
    Type(10, "1");
    Silence({9});
    bench.ApplyRequest();
    const auto& y = bench.Series4.YValues();
    EXPECT_NEAR(y[1000], 1.0, 1e-15);
    double largestOther = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (i != 1000)
            largestOther = std::max(largestOther, y[i]);
    EXPECT_LT(largestOther, 1e-15);
    EXPECT_EQ(bench.Series4.XValues()[1000], 1000.0);
}

TEST_F(RequestsTest, ConstantOutputReadsTwiceItsValueAtZero)
{
    Silence({2, 3, 4, 5, 6, 7});
    bench.ApplyRequest();
    const auto& y = bench.Series4.YValues();
    EXPECT_NEAR(y[0], 2 * 0.0258938, 1e-16);
    for (std::size_t i = 1; i < y.size(); ++i)
        ASSERT_LT(y[i], 1e-16) << i;
}

TEST_F(RequestsTest, ResampleUsesTheResamplingRateForTheSpectrum)
{
    bench.ApplyRequest();
    Type(17, "22050");
    bench.ResampleRequest(SamplingForm::Interpolated);
    EXPECT_FALSE(bench.SignalFromApply);
    EXPECT_EQ(bench.Series1.Count(), 0u);
    EXPECT_EQ(bench.Series2.Count(), 65536u);
    EXPECT_EQ(bench.Series3.Count(), 65536u);
    EXPECT_EQ(bench.Series3Rate(), 22050.0);
    EXPECT_EQ(bench.Series4.XValues()[1], 22050.0 / 65536.0);
    EXPECT_EQ(bench.Series3.Colour(0), clRed);

    bench.ApplyRequest(); // draws the curve again, back at P16
    EXPECT_EQ(bench.Series1.Count(), 201u);
    EXPECT_EQ(bench.Series4.XValues()[1], 44100.0 / 65536.0);
    EXPECT_EQ(bench.Series3.Colour(0), clGreen);
}

struct Snapshot {
    std::vector<double> s1, s2, s3, s4;
};

Snapshot Take(const SignalBench& b)
{
    return {b.Series1.YValues(), b.Series2.YValues(), b.Series3.YValues(), b.Series4.YValues()};
}

TEST_F(RequestsTest, FailuresLeaveTheTracesOfLaterStepsAsTheyWere)
{
    bench.ApplyRequest();
    const Snapshot before = Take(bench);

    // Apply with P16 = 0: curve redrawn, input cleared, output and spectrum kept.
    Type(16, "0");
    Type(19, "1");
    EXPECT_THROW(bench.ApplyRequest(), FloatDivisionByZero);
    EXPECT_TRUE(bench.SignalFromApply);
    EXPECT_EQ(bench.Series1.Count(), 201u);
    EXPECT_NE(bench.Series1.XValues().front(), -1.6) << "the curve is drawn with the new range";
    EXPECT_EQ(bench.Series2.Count(), 0u);
    EXPECT_EQ(bench.Series3.YValues(), before.s3);
    EXPECT_EQ(bench.Series4.YValues(), before.s4);

    // Resample with P16 = 0: curve and input cleared, output and spectrum kept.
    EXPECT_THROW(bench.ResampleRequest(SamplingForm::Staircase), FloatDivisionByZero);
    EXPECT_FALSE(bench.SignalFromApply);
    EXPECT_EQ(bench.Series1.Count(), 0u);
    EXPECT_EQ(bench.Series2.Count(), 0u);
    EXPECT_EQ(bench.Series3.YValues(), before.s3);
    EXPECT_EQ(bench.Series4.YValues(), before.s4);

    // Resample with P17 = 0: input refilled, output cleared, spectrum kept.
    Type(16, "44100");
    Type(17, "0");
    EXPECT_THROW(bench.ResampleRequest(SamplingForm::Interpolated), FloatDivisionByZero);
    EXPECT_EQ(bench.Series2.YValues(), before.s2);
    EXPECT_EQ(bench.Series3.Count(), 0u);
    EXPECT_EQ(bench.Series4.YValues(), before.s4);
}

TEST_F(RequestsTest, OverflowWhileFillingTheOutput)
{
    bench.ApplyRequest();
    const Snapshot before = Take(bench);
    Type(7, "1E306");  // a6
    Type(19, "1E-3");  // the curve stays small; the signal (3.2 V at t = 0) does not
    EXPECT_THROW(bench.ApplyRequest(), FloatOverflow);
    EXPECT_EQ(bench.Series1.Count(), 201u);
    EXPECT_EQ(bench.Series2.Count(), 65536u);
    EXPECT_EQ(bench.Series3.Count(), 0u) << "the first output sample overflows";
    EXPECT_EQ(bench.Series4.YValues(), before.s4);
}

TEST_F(RequestsTest, TypingErrorsDoNotStopTheRequest)
{
    bench.ApplyRequest();
    Type(8, "abc");
    bench.ApplyRequest();
    EXPECT_EQ(messages.messages, std::vector<std::string>{"erreur de frappe dans fréquence 1 en Hz"});
    EXPECT_EQ(bench.values.ParamValues[8], 440.0);
    EXPECT_EQ(rows.Text(8), "440");
    EXPECT_EQ(bench.Series4.Count(), 32768u);
}

TEST(Spectrum, LoadsSeries3AndZeroesTheSecondTable)
{
    testing::RecordingMessageSink messages;
    TZetaFFT zetaFFT(messages);
    zetaFFT.Mesure2[7] = 5.0L;
    Trace s3;
    for (int i = 0; i < 65536; ++i)
        s3.Add(i, i % 3 - 1.0, {}, clGreen);
    LoadTransformInput(s3, zetaFFT);
    EXPECT_EQ(zetaFFT.Mesure1[65535], 65535 % 3 - 1.0);
    EXPECT_EQ(zetaFFT.Mesure2[7], 0.0L);

    Trace shorter;
    shorter.Add(0, 1, {}, clGreen);
    try {
        LoadTransformInput(shorter, zetaFFT);
        FAIL();
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "Indice de liste hors limites (1)");
    }
}

} // namespace
} // namespace distorsia
