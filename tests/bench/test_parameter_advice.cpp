// Guards the second line of the boxes a parameter row causes: the row named and what it
// accepts for each failing request (a rate of 0 at either rate, a huge coefficient, a huge
// amplitude or x max rather than the ordinary coefficient it makes overflow, a number of points
// that is not a power of two from 1,024 to 1,048,576 (before any other row but a rate beyond
// 64 bits), a rate beyond 64 bits, a rate beyond 32 bits or beyond what a WAV header holds), nothing said where no row explains the error, the advice that goes with a
// typing message, and the mend of the first reading: a typing error before any reading keeps
// the start-up value, not 0.
#include "bench/parameter_advice.hpp"
#include "bench/signal_bench.hpp"
#include "core/errors.hpp"
#include "core/number_text.hpp"
#include "support/recording_message_sink.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace distorsia {
namespace {

class ParameterAdviceTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }

    // Runs `request` and returns the advice for the error it ends with ("no error" if none).
    std::string AdviceAfter(const std::function<void()>& request)
    {
        try {
            request();
        } catch (const std::exception& error) {
            return ParameterAdvice(bench.values, bench.SignalFromApply, error);
        }
        return "no error";
    }

    testing::RecordingMessageSink messages;
    TZetaFFT zetaFFT{messages};
    ParamTable rows;
    SignalBench bench{rows, messages, zetaFFT};
};

const char* const PointsAdvice = "« nombre de points » doit être une puissance de 2 de 1024 à 1048576 (1024, 2048, "
                                 "4096 … 1048576) : tapez par exemple 65536.";

TEST_F(ParameterAdviceTest, FailingRequestsNameTheRowAtFault)
{
    // Export: the apply succeeds, then "Créer le Wave" fails.
    enum class Request { Apply, Resample, Export };
    struct Case {
        const char* name;
        std::vector<std::pair<int, const char*>> texts;
        Request request;
        std::string advice;
    };
    const Case cases[] = {
        {"sampling rate 0", {{16, "0"}}, Request::Apply,
         "« fréq échantillonnage » ne peut pas valoir 0, ni moins de 1 Hz : elle est tronquée à un nombre entier ; tapez par exemple 44100."},
        {"sampling rate 0,5", {{16, "0,5"}}, Request::Apply,
         "« fréq échantillonnage » ne peut pas valoir 0, ni moins de 1 Hz : elle est tronquée à un nombre entier ; tapez par exemple 44100."},
        {"resampling rate 0", {{17, "0"}}, Request::Resample,
         "« fréq rééchantillonnage » ne peut pas valoir 0, ni moins de 1 Hz : elle est tronquée à un nombre entier ; tapez par exemple 44100."},
        {"huge a6 on a small curve", {{7, "1E306"}, {19, "1E-3"}}, Request::Apply,
         "« a6 » est bien trop grand (1E306) : un coefficient reste de l'ordre de l'unité, par exemple -0,00124271."},
        // Huge inputs are named before the ordinary coefficients their reach makes overflow.
        {"x max 1e300", {{19, "1E300"}}, Request::Apply,
         "« x max non linéarité » est bien trop grand (1E300) : une tension reste de l'ordre du volt, par exemple 1,6."},
        {"amplitudes 1e308", {{10, "1E308"}, {11, "1E308"}}, Request::Apply,
         "« amplitude 1 en V » est bien trop grande (1E308) : une tension reste de l'ordre du volt, par exemple 0,8."},
        {"amplitude 2 larger", {{10, "1E200"}, {11, "-1E300"}}, Request::Apply,
         "« amplitude 2 en V » est bien trop grande (-1E300) : une tension reste de l'ordre du volt, par exemple 0,8."},
        // The number of points is refused by the reading, before any computation.
        {"points -1e19", {{18, "-1E19"}}, Request::Apply, PointsAdvice},
        {"points -1e19 with huge a6", {{18, "-1E19"}, {7, "1E300"}}, Request::Resample, PointsAdvice},
        {"points 3000", {{18, "3000"}}, Request::Apply, PointsAdvice},
        {"points 2^21", {{18, "2097152"}}, Request::Resample, PointsAdvice},
        // The rates are truncated first: a rate beyond 64 bits is named before the count.
        {"points 1000, rate 1e19", {{18, "1000"}, {16, "1E19"}}, Request::Apply,
         "« fréq échantillonnage » dépasse 2147483647 : tapez par exemple 44100."},
        {"sampling rate beyond 64 bits", {{16, "1E19"}}, Request::Apply,
         "« fréq échantillonnage » dépasse 2147483647 : tapez par exemple 44100."},
        // The export's samples leave 32 bits from 104,857.6 V.
        {"a0 1e15 exported", {{1, "1E15"}}, Request::Export,
         "« a0 » est bien trop grand (1E15) : un coefficient reste de l'ordre de l'unité, par exemple -0,0258938."},
        {"a0 200000 exported", {{1, "200000"}}, Request::Export,
         "« a0 » est bien trop grand (200000) : un coefficient reste de l'ordre de l'unité, par exemple -0,0258938."},
        // Twice the rate, the header's bytes per second, leaves 32 bits.
        {"rate 2^30 exported", {{16, "1073741824"}}, Request::Export,
         "« fréq échantillonnage » dépasse 1073741823, le plus grand qu'un fichier Wave accepte : tapez par exemple "
         "44100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rows = ParamTable();
        bench.SignalFromApply = true;
        for (const auto& [k, text] : c.texts)
            rows.texts[static_cast<std::size_t>(k)] = text;
        std::string advice = AdviceAfter([&] {
            if (c.request == Request::Resample)
                bench.ResampleRequest(SamplingForm::Staircase);
            else
                bench.ApplyRequest();
        });
        if (c.request == Request::Export) {
            EXPECT_EQ(advice, "no error");
            const testing::TemporaryFolder folder;
            advice = AdviceAfter([&] { bench.ExportRequest(folder.WithSeparator()); });
        }
        EXPECT_EQ(advice, c.advice);
    }
}

TEST_F(ParameterAdviceTest, ErrorsNoRowExplainsHaveNoAdvice)
{
    bench.values = StartupParameters();
    EXPECT_EQ(ParameterAdvice(bench.values, true, ListIndexError(3)), "");
    EXPECT_EQ(ParameterAdvice(bench.values, true, FloatDivisionByZero()), "") << "no rate is 0";
    EXPECT_EQ(ParameterAdvice(bench.values, true, FloatOverflow()), "") << "no coefficient is huge";
    bench.values.ParamValues[row::ResamplingRate] = 0;
    EXPECT_EQ(ParameterAdvice(bench.values, true, FloatDivisionByZero()), "")
        << "the resampling rate plays no part after an apply";
    bench.values.ParamValues[row::ResamplingRate] = 3e9;
    EXPECT_EQ(ParameterAdvice(bench.values, false, RangeCheckError()),
              "« fréq rééchantillonnage » dépasse 2147483647 : tapez par exemple 44100.");
}

TEST_F(ParameterAdviceTest, TypingMessagesSayWhatTheRowAccepts)
{
    rows.texts[8] = "abc";
    bench.ApplyRequest();
    EXPECT_EQ(messages.messages, std::vector<std::string>{"erreur de frappe dans fréquence 1 en Hz"});
    EXPECT_EQ(messages.advices,
              std::vector<std::string>{"« fréquence 1 en Hz » attend un nombre, par exemple 440 (virgule ou point, sans espace)."});
}

TEST_F(ParameterAdviceTest, TypingErrorAtFirstUseKeepsTheStartUpValue)
{
    rows.texts[16] = "44 100";
    rows.texts[10] = "0.8.";
    bench.ApplyRequest();
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(bench.values.ParamValues[16], 44100.0);
    EXPECT_EQ(rows.Text(16), "44100");
    EXPECT_EQ(bench.values.ParamValues[10], 0.8);
    EXPECT_EQ(rows.Text(10), "0,8");
    EXPECT_EQ(bench.Series3.Count(), 65536u);
}

} // namespace
} // namespace distorsia
