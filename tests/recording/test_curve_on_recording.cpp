// Guards a recording through the curve: full scale not standing for x max volts (in what enters
// the curve and what leaves it), the input gain
// applied in the wrong sense or as a power ratio, outputs beyond ±x max not counted, and an
// x max of 0 accepted; and a long sound, cut among the cores and written into the buffers of a
// longer one, coming out otherwise than sample by sample.
#include "recording/curve_on_recording.hpp"

#include "core/errors.hpp"

#include "support/curve_parameters.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace distorsia {
namespace {

TEST(CurveOnRecording, FullScaleIsXMaxAndTheGainComesFirst)
{
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f};
    const struct {
        const char* label;
        std::array<double, 7> a;
        double xMax, gain;
        std::vector<float> input, volts;
        std::size_t beyond;
    } cases[] = {
        // y = x: the sound comes back as it went in.
        {"straight line", {0, 1, 0, 0, 0, 0, 0}, 1.6, 0, {0, 0.8f, -0.8f, 1.6f}, {0, 0.8f, -0.8f, 1.6f}, 0},
        // +6 dB is ×1,99526: 1,59621 V at half scale, within x max; 3,19242 V at full scale, beyond.
        {"gain 6 dB", {0, 1, 0, 0, 0, 0, 0}, 1.6, 6, {0, 1.59621f, -1.59621f, 3.19242f}, {0, 1.59621f, -1.59621f, 3.19242f}, 1},
        // y = 0,5 + x²/2 with x max = 2: s = 0,5 → x = 1 V → y = 1 V; s = 1 → 2,5 V, beyond.
        {"offset square", {0.5, 0, 0.5, 0, 0, 0, 0}, 2, 0, {0, 1, -1, 2}, {0.5f, 1, 1, 2.5f}, 1},
        {"gain −20 dB", {0, 1, 0, 0, 0, 0, 0}, 1, -20, {0, 0.05f, -0.05f, 0.1f}, {0, 0.05f, -0.05f, 0.1f}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const CurveOutput out = ApplyCurveToRecording(testing::CurveParameters(c.a, c.xMax), samples, c.gain);
        ASSERT_EQ(out.volts.size(), samples.size());
        ASSERT_EQ(out.input.size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_NEAR(out.input[i], c.input[i], 1e-5) << i;
            EXPECT_NEAR(out.volts[i], c.volts[i], 1e-5) << i;
        }
        EXPECT_EQ(out.beyond, c.beyond);
    }
}

// Long enough to be shared among the cores; the output reused from a longer sound at another
// gain, as "Son réel" reuses it, must hold this sound alone.
TEST(CurveOnRecording, ALongSoundComesOutSampleBySample)
{
    const Parameters curve = testing::CurveParameters({0.5, 0, 0.5, 0, 0, 0, 0}, 2);
    const auto ramp = [](std::size_t n) {
        std::vector<float> samples(n);
        for (std::size_t i = 0; i < n; ++i)
            samples[i] = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(n - 1);
        return samples;
    };
    const std::vector<float> samples = ramp(300'001);
    CurveOutput reused;
    ApplyCurveToRecording(curve, ramp(500'000), 6, reused);
    for (CurveOutput* out : {&reused, static_cast<CurveOutput*>(nullptr)}) {
        SCOPED_TRACE(out != nullptr ? "reused" : "fresh");
        CurveOutput fresh;
        if (out == nullptr)
            fresh = ApplyCurveToRecording(curve, samples, 0);
        else
            ApplyCurveToRecording(curve, samples, 0, *out);
        const CurveOutput& o = out != nullptr ? *out : fresh;
        ASSERT_EQ(o.input.size(), samples.size());
        ASSERT_EQ(o.volts.size(), samples.size());
        std::size_t beyond = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const double x = 2.0 * samples[i];
            const double y = 0.5 + 0.5 * x * x;
            ASSERT_NEAR(o.input[i], x, 1e-6) << i;
            ASSERT_NEAR(o.volts[i], y, 1e-6) << i;
            beyond += std::abs(y) > 2 ? 1 : 0;
        }
        EXPECT_EQ(o.beyond, beyond);
        EXPECT_GT(beyond, 0u);
    }
}

TEST(CurveOnRecording, RefusesAnXMaxThatIsNotPositive)
{
    EXPECT_THROW(ApplyCurveToRecording(testing::CurveParameters({0, 1, 0, 0, 0, 0, 0}, 0), {0.5f}, 0), DistorsiaError);
}

} // namespace
} // namespace distorsia
