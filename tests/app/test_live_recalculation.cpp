// Guards live recalculation: off at the first start, nothing is computed while typing; on, a
// pause reruns the last request (apply or resample) with the new value, a field that does not
// read is marked by its colour and tooltip with no box and nothing recomputed, the wheel moves
// a field's last digit, a failing rerun speaks through the status line, and the choice is
// remembered.
#include "main_window/live_recalculation.hpp"
#include "shell/application.hpp"
#include "widgets/row_controls.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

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

    void choiceIsRemembered()
    {
        Entry(windows_->main, "LiveRecalculationEntry")->setChecked(true);
        windows_ = std::make_unique<ApplicationWindows>();
        QVERIFY(Entry(windows_->main, "LiveRecalculationEntry")->isChecked());
    }

};

QTEST_MAIN(LiveRecalculationTest)
#include "test_live_recalculation.moc"
