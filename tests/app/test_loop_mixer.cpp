// Guards the mixer behind "Écouter en continu" without a sound server: a new sound that does
// not start at the moment of the loop the old one had reached (restarted at 0, or the time not
// taken modulo a shorter loop), a cross-fade that is not the straight mix of the two sounds, a
// fade that jumps (a click) when a change comes before the last one has ended, voices never
// dropped once silent, a loop end that is not joined to its start, a constant that does not stay
// that constant through the rate conversion (a level off by the ratio of the rates), and a conversion
// that lets a sampled tone's image through instead of its alias.
#include "sound/loop_mixer.hpp"

#include <QtTest>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

using namespace distorsia;
using namespace distorsia::app;

namespace {

constexpr std::int32_t OutputRate = 48000;
constexpr int Fade = 1440; // 30 ms

struct Tone {
    std::int32_t rate;
    int length;      // samples in the loop
    double hz;
    double amplitude;

    double At(double seconds) const // the tone at a time of its loop
    {
        const double loop = static_cast<double>(length) / rate;
        return amplitude * std::sin(2.0 * std::numbers::pi * hz * std::fmod(seconds, loop));
    }
};

std::shared_ptr<const LoopSound> Sound(const Tone& tone)
{
    auto sound = std::make_shared<LoopSound>();
    sound->rate = tone.rate;
    for (int i = 0; i < tone.length; ++i)
        sound->samples.push_back(static_cast<float>(tone.At(static_cast<double>(i) / tone.rate)));
    return sound;
}

std::shared_ptr<const LoopSound> Constant(std::int32_t rate, int length, float value)
{
    auto sound = std::make_shared<LoopSound>();
    sound->rate = rate;
    sound->samples.assign(static_cast<std::size_t>(length), value);
    return sound;
}

std::vector<std::int16_t> Render(LoopMixer& mixer, int count)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(count));
    mixer.Render(out);
    return out;
}

// The amplitude of the component at `hz` in `samples` at OutputRate (a DFT at one frequency).
double Amplitude(const std::vector<std::int16_t>& samples, double hz)
{
    std::complex<double> sum;
    for (std::size_t i = 0; i < samples.size(); ++i)
        sum += static_cast<double>(samples[i]) *
               std::polar(1.0, -2.0 * std::numbers::pi * hz * static_cast<double>(i) / OutputRate);
    return 2.0 * std::abs(sum) / static_cast<double>(samples.size());
}

} // namespace

Q_DECLARE_METATYPE(Tone)

class LoopMixerTest : public QObject {
    Q_OBJECT

private slots:
    void crossFadeKeepsTheLoopTime_data()
    {
        QTest::addColumn<Tone>("first");
        QTest::addColumn<Tone>("second");
        QTest::addColumn<int>("before"); // output samples of the first sound before the change
        // 1 s at the output's rate, whole cycles: the same length, only the level changes.
        QTest::newRow("same length") << Tone{48000, 48000, 100, 8000} << Tone{48000, 48000, 100, 16000} << 12345;
        // 0.7 s into a 1 s loop becomes 0.2 s into a 0.5 s one, at half the rate, 66.5 cycles.
        QTest::newRow("shorter, other rate") << Tone{48000, 48000, 100, 8000} << Tone{24000, 12000, 133, 12000} << 33600;
        // The change comes exactly as the first loop starts again, or just before the second
        // sound's loop ends: both go round without a seam.
        QTest::newRow("right at the loop end") << Tone{48000, 24000, 200, 10000} << Tone{32000, 16000, 300, 10000} << 24000;
        QTest::newRow("second ends during the fade") << Tone{48000, 24000, 200, 10000} << Tone{32000, 16000, 300, 10000}
                                                     << 23990;
    }
    void crossFadeKeepsTheLoopTime()
    {
        QFETCH(Tone, first);
        QFETCH(Tone, second);
        QFETCH(int, before);
        LoopMixer mixer(OutputRate, Fade);
        mixer.Change(Sound(first));
        Render(mixer, before);
        mixer.Change(Sound(second));
        const std::vector<std::int16_t> out = Render(mixer, Fade + 2000);
        double worst = 0.0;
        int worstAt = 0;
        for (int m = 0; m < static_cast<int>(out.size()); ++m) {
            const double t = static_cast<double>(before + m) / OutputRate;
            const double newGain = std::min(1.0, static_cast<double>(m) / Fade);
            // The second sound starts at the time the first had reached in its loop.
            const double t2 = std::fmod(static_cast<double>(before) / OutputRate, static_cast<double>(first.length) / first.rate) +
                              static_cast<double>(m) / OutputRate;
            const double expected = (1.0 - newGain) * first.At(t) + newGain * second.At(t2);
            if (std::fabs(out[static_cast<std::size_t>(m)] - expected) > worst) {
                worst = std::fabs(out[static_cast<std::size_t>(m)] - expected);
                worstAt = m;
            }
        }
        QVERIFY2(worst <= 4.0, qPrintable(QStringLiteral("off by %1 at sample %2 after the change").arg(worst).arg(worstAt)));
        QCOMPARE(mixer.Voices(), std::size_t{1}); // the first sound, faded out, is dropped
    }

    // A constant through the conversion from any rate, up or down: the weights sum to one. The
    // first sound fades in from silence; an empty one fades everything out.
    void constantFadesInAndOut_data()
    {
        QTest::addColumn<int>("rate");
        QTest::newRow("1 000 Hz") << 1000;
        QTest::newRow("44 100 Hz") << 44100;
        QTest::newRow("the output's own rate") << OutputRate;
        QTest::newRow("96 000 Hz") << 96000;
    }
    void constantFadesInAndOut()
    {
        QFETCH(int, rate);
        LoopMixer mixer(OutputRate, Fade);
        // Near full scale, where weights a thousandth off would be 30 units off; one unit is
        // the rounding of a level that falls on a half.
        constexpr double Level = 30000.0;
        mixer.Change(Constant(rate, rate / 2 + 7, static_cast<float>(Level)));
        const std::vector<std::int16_t> in = Render(mixer, Fade + 500);
        for (int m = 0; m < static_cast<int>(in.size()); ++m)
            QVERIFY2(std::fabs(in[static_cast<std::size_t>(m)] - Level * std::min(1.0, m / double(Fade))) <= 1.0,
                     qPrintable(QStringLiteral("%1 at sample %2").arg(in[static_cast<std::size_t>(m)]).arg(m)));
        mixer.Change(nullptr);
        const std::vector<std::int16_t> out = Render(mixer, Fade + 10);
        for (int m = 0; m < static_cast<int>(out.size()); ++m)
            QVERIFY2(std::fabs(out[static_cast<std::size_t>(m)] - Level * std::max(0.0, 1.0 - m / double(Fade))) <= 1.0,
                     qPrintable(QStringLiteral("%1 at sample %2").arg(out[static_cast<std::size_t>(m)]).arg(m)));
        QCOMPARE(mixer.Voices(), std::size_t{0});
    }

    // Changes closer together than a fade (a fast slide): each gain moves from where it stands,
    // so no step between two samples is larger than the sounds themselves and their fades give.
    void changesDuringAFadeDoNotClick()
    {
        const Tone tones[] = {{48000, 48000, 100, 16000}, {24000, 24000, 150, 16000}, {8000, 8000, 50, 16000},
                              {44100, 44100, 120, 16000}};
        LoopMixer mixer(OutputRate, Fade);
        std::vector<std::int16_t> all;
        for (int round = 0; round < 12; ++round) {
            mixer.Change(Sound(tones[round % 4]));
            const std::vector<std::int16_t> part = Render(mixer, Fade / 3 + 17 * round);
            all.insert(all.end(), part.begin(), part.end());
        }
        const std::vector<std::int16_t> rest = Render(mixer, 2 * Fade);
        all.insert(all.end(), rest.begin(), rest.end());
        // The steepest a 150 Hz tone of 16 000 moves, plus what fading 16 000 in or out adds,
        // for each of the few voices heard at once.
        const double bound = 3 * (2.0 * std::numbers::pi * 150 * 16000 / OutputRate + 16000.0 / Fade) + 2;
        for (std::size_t i = 1; i < all.size(); ++i)
            QVERIFY2(std::abs(all[i] - all[i - 1]) <= bound,
                     qPrintable(QStringLiteral("a jump of %1 at sample %2").arg(std::abs(all[i] - all[i - 1])).arg(i)));
        QCOMPARE(mixer.Voices(), std::size_t{1});
    }

    // A tone sampled below twice its frequency is heard at its alias; above, as itself, without
    // the image the sampling put beyond the half rate.
    void conversionKeepsAliasDropsImage_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("heard");
        QTest::addColumn<double>("image");
        QTest::newRow("800 Hz") << 800 << 360.0 << 440.0;
        QTest::newRow("1 000 Hz") << 1000 << 440.0 << 560.0;
        QTest::newRow("2 000 Hz") << 2000 << 440.0 << 1560.0;
    }
    void conversionKeepsAliasDropsImage()
    {
        QFETCH(int, rate);
        QFETCH(double, heard);
        QFETCH(double, image);
        // 440 Hz sampled at `rate` for 2 s: whole cycles, the loop has no seam.
        LoopMixer mixer(OutputRate, Fade);
        mixer.Change(Sound({rate, 2 * rate, 440, 10000}));
        Render(mixer, Fade);
        const std::vector<std::int16_t> out = Render(mixer, OutputRate); // 1 s: both on exact bins
        QVERIFY2(Amplitude(out, heard) > 9500, qPrintable(QString::number(Amplitude(out, heard))));
        QVERIFY2(Amplitude(out, image) < 50, qPrintable(QString::number(Amplitude(out, image))));
    }
};

QTEST_APPLESS_MAIN(LoopMixerTest)
#include "test_loop_mixer.moc"
