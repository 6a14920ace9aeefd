// Guards the fundamental of real sound: an octave error (the period doubled or halved, the
// classic fault of period finders on notes with a strong second harmonic or a weak first one),
// a pitch off between samples, a fundamental claimed for silence, noise or a chord, and the
// harmonic amplitudes read at the wrong scale.
#include "recording/fundamental.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace distorsia {
namespace {

// Partials (frequency, amplitude) at `rate`, one second.
std::vector<float> Partials(const std::vector<std::pair<double, double>>& partials, int rate, std::size_t count = 8192)
{
    std::vector<float> x(count);
    for (std::size_t i = 0; i < count; ++i) {
        double v = 0;
        for (const auto& [f, a] : partials)
            v += a * std::sin(2 * std::numbers::pi * f * static_cast<double>(i) / rate + 0.3 * f / 100);
        x[i] = static_cast<float>(v);
    }
    return x;
}

TEST(Fundamental, NotesGiveTheirPitch)
{
    const struct {
        const char* label;
        std::vector<std::pair<double, double>> partials;
        int rate;
        double expected;
    } cases[] = {
        {"pure 440 Hz", {{440, 0.5}}, 44100, 440},
        {"pure 1 000 Hz at 8 000 Hz", {{1000, 0.5}}, 8000, 1000},
        {"between samples: 261,63 Hz", {{261.63, 0.5}}, 44100, 261.63},
        {"strong second harmonic", {{220, 0.2}, {440, 0.6}, {660, 0.3}, {880, 0.1}}, 44100, 220},
        {"missing fundamental (a telephone voice)", {{220, 0.3}, {330, 0.3}, {440, 0.2}, {550, 0.1}}, 44100, 110},
        {"low string, 41,2 Hz", {{41.2, 0.3}, {82.4, 0.3}, {123.6, 0.2}}, 44100, 41.2},
        {"high whistle, 3 000 Hz", {{3000, 0.4}}, 48000, 3000},
        {"quiet note, −50 dBFS", {{330, 0.003}, {660, 0.001}}, 44100, 330},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<float> x = Partials(c.partials, c.rate);
        const Fundamental f = FindFundamental(x.data(), x.size(), c.rate);
        ASSERT_TRUE(f.frequency) << f.text;
        EXPECT_NEAR(*f.frequency, c.expected, c.expected * 1e-3);
        EXPECT_EQ(f.text.rfind("Fondamental ", 0), 0u) << f.text;
        EXPECT_NE(f.text.find("YIN"), std::string::npos);
    }
}

TEST(Fundamental, NoneForSilenceNoiseOrAChordAndSaysWhich)
{
    std::mt19937 random(7);
    std::normal_distribution<float> gauss(0, 0.2f);
    std::vector<float> noise(8192);
    for (float& v : noise)
        v = gauss(random);
    const double c4 = 261.63;
    const struct {
        const char* label;
        std::vector<float> samples;
        const char* says;
    } cases[] = {
        {"silence", std::vector<float>(8192, 0.0f), "c'est un silence"},
        {"hum under −70 dBFS", Partials({{50, 1e-4}}, 44100), "c'est un silence"},
        {"white noise", noise, "pas de période nette"},
        // Just intonation: 4:5:6 share a period of C2, whose harmonics 1 to 3 are absent.
        {"just C major chord", Partials({{c4, 0.3}, {c4 * 5 / 4, 0.3}, {c4 * 3 / 2, 0.3}}, 44100), "un accord"},
        {"tempered C major chord", Partials({{c4, 0.3}, {329.63, 0.3}, {392.0, 0.3}}, 44100), "Pas de fondamental"},
        {"too short for two periods", Partials({{4000, 0.5}}, 44100, 16), "trop courte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Fundamental f = FindFundamental(c.samples.data(), c.samples.size(), 44100);
        EXPECT_FALSE(f.frequency) << *f.frequency;
        EXPECT_NE(f.text.find(c.says), std::string::npos) << f.text;
    }
}

TEST(Fundamental, HarmonicAmplitudesThroughTheWindow)
{
    // 100 periods of 441 Hz exactly: the Hann projection reads each sine at its amplitude.
    const std::vector<float> x = Partials({{441, 0.5}, {882, 0.25}, {1323, 0.1}}, 44100, 10000);
    EXPECT_NEAR(AmplitudeNear(x.data(), x.size(), 44100, 441), 0.5, 1e-3);
    EXPECT_NEAR(AmplitudeNear(x.data(), x.size(), 44100, 882), 0.25, 1e-3);
    EXPECT_NEAR(AmplitudeNear(x.data(), x.size(), 44100, 1323), 0.1, 1e-3);
    EXPECT_NEAR(AmplitudeNear(x.data(), x.size(), 44100, 1764), 0.0, 1e-3);
}

} // namespace
} // namespace distorsia
