// Guards live recalculation: off at the first start, nothing is computed while typing; on, a
// pause reruns the last request (apply or resample) with the new value, a field that does not
// read is marked by its colour and tooltip with no box and nothing recomputed, the wheel moves
// a field's last digit, a failing rerun speaks through the status line, and the choice is
// remembered. Typed slowly, a decimal must come out as typed: the field being typed in is never
// rewritten by the rerun ("0," once became "0", so "0,35" gave 35), and a number still being
// typed ("0,", "-") runs nothing and is not marked as an error. "Gain d'entrée": dragged in
// live mode it must recompute as it moves (not only once released), never queue one
// recomputation per position already passed, leave everything alone when live mode is off, and
// be reached and set from the keyboard alone.
#include "charts/chart_view.hpp"
#include "main_window/live_recalculation.hpp"
#include "shell/application.hpp"
#include "widgets/row_controls.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

// The field colours a user sees, written out rather than taken from the program: the
// platform's white base for a field that reads, pink for one that does not.
const QColor ActiveField(255, 255, 255);
const QColor UnreadableField(255, 200, 200);

} // namespace

class LiveRecalculationTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        OpenWindows();
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
    }
    void cleanup() { CloseWindows(); }

    void offNothingIsComputedWhileTyping()
    {
        QVERIFY(!Entry(windows_->main, "LiveRecalculationEntry")->isChecked());
        windows_->main.Apply();
        TEditSpecial* f1 = ParamRow(windows_->main, 8).field;
        f1->selectAll();
        QTest::keyClicks(f1, QStringLiteral("500"));
        QTest::qWait(3 * LivePauseMs);
        QCOMPARE(windows_->main.Bench().values.ParamValues[8], 440.0);
    }

    void onAPauseRerunsTheLastRequest()
    {
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        TEditSpecial* f1 = ParamRow(windows_->main, 8).field;
        f1->selectAll();
        QTest::keyClicks(f1, QStringLiteral("500"));
        QTest::qWait(3 * LivePauseMs);
        QCOMPARE(windows_->main.Bench().values.ParamValues[8], 440.0); // no request yet: nothing to rerun

        ParamRow(windows_->main, 17).field->setText(QStringLiteral("8000"));
        windows_->main.Resample();
        f1->selectAll();
        QTest::keyClicks(f1, QStringLiteral("600"));
        QTRY_COMPARE(windows_->main.Bench().values.ParamValues[8], 600.0);
        QVERIFY(!windows_->main.Bench().SignalFromApply); // the resample again, not an apply
        QVERIFY(dialogs_->errors.empty() && dialogs_->messages.empty());
    }

    void unreadableFieldIsMarkedAndNothingIsComputed()
    {
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        windows_->main.Apply();
        TEditSpecial* a2 = ParamRow(windows_->main, 3).field;
        a2->selectAll();
        QTest::keyClicks(a2, QStringLiteral("0,5x"));
        QTRY_COMPARE(a2->Color(), UnreadableField);
        QVERIFY(a2->toolTip().contains(QStringLiteral("0,5x")));
        QCOMPARE(windows_->main.Bench().values.ParamValues[3], -0.232071);
        QVERIFY(dialogs_->errors.empty() && dialogs_->messages.empty());

        QTest::keyClick(a2, Qt::Key_Backspace);
        QTRY_COMPARE(windows_->main.Bench().values.ParamValues[3], 0.5);
        QCOMPARE(a2->Color(), ActiveField);
        QVERIFY(a2->toolTip().isEmpty());
    }

    // Key by key, with a pause after each key longer or shorter than the rerun's: after every
    // pause the field holds exactly what was typed so far, and at the end the request ran with
    // the typed value.
    void slowTypingIsKeptAsTyped_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<double>("value");
        QTest::newRow("a2 0,35 at 400 ms") << 3 << QStringLiteral("0,35") << 400 << 0.35;
        QTest::newRow("f1 440,5 at 400 ms") << 8 << QStringLiteral("440,5") << 400 << 440.5;
        QTest::newRow("a2 -0,5 at 1 s") << 3 << QStringLiteral("-0,5") << 1000 << -0.5;
        QTest::newRow("a2 0.25 at 150 ms") << 3 << QStringLiteral("0.25") << 150 << 0.25;
        QTest::newRow("a1 1E-1 at 50 ms") << 2 << QStringLiteral("1E-1") << 50 << 0.1;
    }
    void slowTypingIsKeptAsTyped()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, pauseMs);
        QFETCH(double, value);
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        windows_->main.Apply();
        TEditSpecial* field = ParamRow(windows_->main, row).field;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClicks(field, typed.mid(i, 1));
            QTest::qWait(pauseMs);
            QCOMPARE(field->text(), typed.left(i + 1));
            QCOMPARE(field->Color(), ActiveField); // unfinished is not an error
        }
        QTRY_COMPARE(windows_->main.Bench().values.ParamValues[static_cast<std::size_t>(row)], value);
        QCOMPARE(field->text(), typed);
        QVERIFY(dialogs_->errors.empty() && dialogs_->messages.empty());
    }

    void wheelMovesTheLastDigit()
    {
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        windows_->main.Apply();
        TEditSpecial* f1 = ParamRow(windows_->main, 8).field;
        QWheelEvent up(QPointF(5, 5), f1->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 2 * 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(f1, &up);
        QCOMPARE(f1->text(), QStringLiteral("442"));
        QTRY_COMPARE(windows_->main.Bench().values.ParamValues[8], 442.0);

        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(false);
        QApplication::sendEvent(f1, &up);
        QCOMPARE(f1->text(), QStringLiteral("442")); // off: the wheel leaves the text alone
    }

    void failingRerunSpeaksThroughTheStatusLine()
    {
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        windows_->main.Apply();
        TEditSpecial* fe = ParamRow(windows_->main, 16).field;
        fe->selectAll();
        QTest::keyClicks(fe, QStringLiteral("0"));
        QTRY_VERIFY(Named<QLabel>(windows_->main, "StatusLine")->text().startsWith(QStringLiteral("Division par zéro")));
        QVERIFY(Named<QLabel>(windows_->main, "StatusLine")->text().contains(QStringLiteral("« fréq échantillonnage »")));
        QVERIFY(dialogs_->errors.empty());
    }

    // Dragged by its handle, the drive recomputes the apply at positions along the way, and the
    // response chart's band follows: the peak of the default input (four tones of 0.8 V in phase at
    // t = 0: 3.2 V) times 10^(dB/20).
    void driveDraggedRecomputesAsItMoves()
    {
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        windows_->main.Apply();
        QSlider* slider = Named<QSlider>(windows_->main, "DriveSlider");
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        const QPoint handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
        QSignalSpy analysed(&windows_->main, &TForm1::Analysed);
        ChartView& response = windows_->main.ResponseChart();

        QTest::mousePress(slider, Qt::LeftButton, {}, handle);
        std::vector<double> seen;
        for (int step = 1; step <= 4; ++step) {
            QTest::mouseMove(slider, handle + QPoint(step * (slider->width() - handle.x()) / 5, 0));
            QTest::qWait(20);
            seen.push_back(windows_->main.Bench().values.InputGain);
        }
        QVERIFY(slider->isSliderDown()); // still held: what follows was computed during the drag
        QVERIFY(analysed.count() >= 2);
        QVERIFY(seen.front() > 1.0 && seen.back() > seen.front());
        QTest::mouseRelease(slider, Qt::LeftButton, {}, handle + QPoint(4 * (slider->width() - handle.x()) / 5, 0));
        QTRY_COMPARE(windows_->main.Bench().values.InputGain, std::pow(10.0, windows_->main.DriveDecibels() / 20.0));
        QVERIFY(windows_->main.DriveDecibels() > 0.0);
        QVERIFY(response.ShownInputSpan().has_value());
        QCOMPARE_LE(std::fabs(response.ShownInputSpan()->upper - 3.2 * windows_->main.Bench().values.InputGain), 1e-3);
        QVERIFY(response.ShownInputSpan()->note.startsWith(QString::fromUtf8("entrée × ")));
        QVERIFY(dialogs_->errors.empty());
    }

    // Forty moves arriving before the program can compute (a slow machine, a fast hand): one
    // recomputation, at the last position, not forty in turn.
    void driveMovesWaitingAreComputedOnce()
    {
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        windows_->main.Apply();
        QSlider* slider = Named<QSlider>(windows_->main, "DriveSlider");
        QSignalSpy analysed(&windows_->main, &TForm1::Analysed);
        for (int tenths = 5; tenths <= 200; tenths += 5)
            slider->setValue(tenths);
        QTRY_COMPARE(analysed.count(), 1);
        QTest::qWait(50);
        QCOMPARE(analysed.count(), 1);
        QCOMPARE(windows_->main.Bench().values.InputGain, 10.0);
    }

    // Off, the drive counts at the next click, as a typed row does; from the keyboard alone it is
    // reached by its caption's Alt letter and typed.
    void driveOffWaitsForTheNextRequestAndTakesTheKeyboard()
    {
        windows_->main.Apply();
        QDoubleSpinBox* spin = Named<QDoubleSpinBox>(windows_->main, "DriveSpinBox");
        QCOMPARE(spin->accessibleName(), QString::fromUtf8("Gain d'entrée"));
        QCOMPARE(Named<QSlider>(windows_->main, "DriveSlider")->accessibleName(), QString::fromUtf8("Gain d'entrée"));
        QSignalSpy analysed(&windows_->main, &TForm1::Analysed);
        windows_->main.activateWindow();
        QTest::keyClick(&windows_->main, Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(spin->hasFocus());
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("6"));
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(windows_->main.DriveDecibels(), 6.0);
        QTest::qWait(50);
        QCOMPARE(analysed.count(), 0);
        QCOMPARE(windows_->main.Bench().values.InputGain, 1.0);
        windows_->main.Apply();
        QCOMPARE(windows_->main.Bench().values.InputGain, std::pow(10.0, 6.0 / 20.0));
    }

    void choiceIsRemembered()
    {
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        windows_ = std::make_unique<ApplicationWindows>();
        QVERIFY(Entry(windows_->main, "LiveRecalculationEntry")->isChecked());
    }

};

QTEST_MAIN(LiveRecalculationTest)
#include "test_live_recalculation.moc"
