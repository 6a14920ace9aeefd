// Guards the sampling rate's slider under the spectrum: a scale that is not logarithmic from
// 1 000 to 96 000 Hz or misplaces a typed rate, a slider without its spoken name or its keys, a
// move that does not write row 16 as a whole number of Hz or does not compute, moves that queue
// one computation each instead of leaving one for the last rate, a typed rate that does not move
// the slider or that computes by moving it, and the fe/2 mark: missing once the slider is used,
// at the wrong place after a resample, or drawn on a spectrum nobody slid (the program as it
// always was).
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "shell/application.hpp"
#include "widgets/rate_slider.hpp"
#include "bench/param_set.hpp"
#include "support/named_controls.hpp"
#include "support/program_windows.hpp"

#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

class RateSliderTest : public QObject, private OneWindow<TForm1> {
    Q_OBJECT

private slots:
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    // 1000 · 96^(p/2000), worked out apart, and back.
    void scaleIsLogarithmic_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("hz");
        QTest::newRow("lowest") << 0 << 1000;
        QTest::newRow("one arrow step") << 10 << 1023;
        QTest::newRow("one page step") << 100 << 1256;
        QTest::newRow("middle: the geometric mean") << 1000 << 9798;
        QTest::newRow("highest") << 2000 << 96000;
    }
    void scaleIsLogarithmic()
    {
        QFETCH(int, position);
        QFETCH(int, hz);
        QCOMPARE(RateAtPosition(position), hz);
        QCOMPARE(PositionOfRate(hz), position);
    }
    void typedRatesFindTheirPlace_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<int>("position");
        QTest::newRow("44 100 Hz") << 44100.0 << 1659;
        QTest::newRow("below the scale") << 500.0 << 0;
        QTest::newRow("above the scale") << 200000.0 << 2000;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void typedRatesFindTheirPlace()
    {
        QFETCH(double, hz);
        QFETCH(int, position);
        QCOMPARE(PositionOfRate(hz), position);
    }

    void sliderIsNamedAndTakesKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("right arrow") << int(Qt::Key_Right) << 1669;
        QTest::newRow("left arrow") << int(Qt::Key_Left) << 1649;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << 1759;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << 1559;
    }
    void sliderIsNamedAndTakesKeys()
    {
        QFETCH(int, key);
        QFETCH(int, position);
        QSlider& slider = form_->SamplingRateSlider().Slider();
        QCOMPARE(slider.accessibleName(), QString::fromUtf8("Fréquence d'échantillonnage fe"));
        QCOMPARE(slider.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(slider.value(), 1659); // where the default 44 100 Hz stands
        slider.setFocus();
        QTest::keyClick(&slider, static_cast<Qt::Key>(key));
        QCOMPARE(slider.value(), position);
        QCOMPARE(form_->ParamText(row::SamplingRate), QString::number(RateAtPosition(position)));
    }

    // Before any request a move runs the nonlinearity; the spectrum is that of the new rate,
    // with fe/2 marked on it.
    void moveComputesAndMarksHalfRate()
    {
        QSignalSpy computed(form_.get(), &TForm1::Computed);
        form_->SamplingRateSlider().Slider().setValue(0);
        QTRY_COMPARE(computed.count(), 1);
        QCOMPARE(form_->ParamText(row::SamplingRate), QStringLiteral("1000"));
        QCOMPARE(form_->Bench().values.ParamValues[row::SamplingRate], 1000.0);
        QCOMPARE(form_->SpectrumChart().PointCount(0), 32768);
        QCOMPARE(form_->SpectrumChart().FrequencyMark(), std::optional<double>(500.0));
        // The last point stands at 32767 · 1000 / 65536 Hz, just short of 500 Hz: the view
        // reaches over the mark, but not much further.
        QVERIFY(form_->SpectrumChart().XMax() > 500.0);
        QVERIFY(form_->SpectrumChart().XMax() < 520.0);
        QCOMPARE(form_->SpectrumChart().FrequencyMarkName(), QStringLiteral("fe/2"));
    }

    // A resample's spectrum runs to fr/2; the mark stays at fe/2, inside it when fr > fe.
    void markStaysAtHalfTheSamplingRateAfterAResample()
    {
        form_->SetParamText(row::ResamplingRate, QStringLiteral("8000"));
        form_->Resample();
        QSignalSpy computed(form_.get(), &TForm1::Computed);
        form_->SamplingRateSlider().Slider().setValue(300); // 1000 · 96^0.15 = 1983.1 Hz
        QTRY_COMPARE(computed.count(), 1);
        QCOMPARE(form_->Bench().values.ParamValues[row::SamplingRate], 1983.0);
        QVERIFY(!form_->Bench().SignalFromApply); // the last request ran again, not the nonlinearity
        QVERIFY(std::fabs(form_->SpectrumChart().XMax() - 32767 * 8000.0 / 65536.0) < 1e-9); // not widened
        QCOMPARE(form_->SpectrumChart().FrequencyMark(), std::optional<double>(991.5));
    }

    // Moves that come before the events are handled leave one computation, of the last rate.
    void movesTogetherComputeOnce()
    {
        QSignalSpy computed(form_.get(), &TForm1::Computed);
        QSlider& slider = form_->SamplingRateSlider().Slider();
        for (int position : {100, 200, 300, 400, 500})
            slider.setValue(position);
        QTRY_COMPARE(computed.count(), 1);
        QTest::qWait(50);
        QCOMPARE(computed.count(), 1);
        QCOMPARE(form_->Bench().values.ParamValues[row::SamplingRate], static_cast<double>(RateAtPosition(500)));
    }

    // A typed rate moves the slider and its value but computes nothing; the program's default
    // run, the slider untouched, has no mark.
    void typedRateMovesSliderOnly()
    {
        QSignalSpy computed(form_.get(), &TForm1::Computed);
        form_->SetParamText(row::SamplingRate, QStringLiteral("8000"));
        QCOMPARE(form_->SamplingRateSlider().Slider().value(), PositionOfRate(8000));
        QCOMPARE(Named<QLabel>(*form_, QStringLiteral("RateSliderValue"))->text(), QStringLiteral("8000 Hz"));
        QTest::qWait(20);
        QCOMPARE(computed.count(), 0);
        form_->Apply();
        QCOMPARE(computed.count(), 1);
        QVERIFY(!form_->SpectrumChart().FrequencyMark().has_value());
        QVERIFY(std::fabs(form_->SpectrumChart().XMax() - 32767 * 8000.0 / 65536.0) < 1e-9);
    }
};

QTEST_MAIN(RateSliderTest)
#include "test_rate_slider.moc"
