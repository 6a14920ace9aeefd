// Guards the chart entries of the main window: the axis titles of the three charts; the
// Affichage and Fichier entries with their names and the Home shortcut; the checkable entries
// off at the first start, then remembered across windows and shown on the charts; Home
// restoring every chart and ending the 40 x zoom so that its caption and title do not lie;
// the quick help's 4,400 Hz experiment, where Ctrl+wheel must leave the voltage range alone;
// Ctrl+C on a chart putting its picture on the clipboard; and the status line's reports.
#include "main_window/chart_actions.hpp"
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "widgets/row_controls.hpp"
#include "core/number_text.hpp"
#include "support/chart_input.hpp"
#include "support/program_windows.hpp"
#include "support/temporary_folder.hpp"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;

class ChartActionsTest : public QObject, private testing::OneWindow<TForm1> {
    Q_OBJECT

private slots:
    void init()
    {
        PrepareProgram();
        OpenWindow();
    }
    void cleanup() { CloseForm(); }

    void axisTitles_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::newRow("time") << QStringLiteral("Chart2") << QStringLiteral("temps (s)") << QStringLiteral("tension (V)");
        QTest::newRow("spectrum") << QStringLiteral("Chart3") << QString::fromUtf8("fréquence (Hz)") << QStringLiteral("amplitude (V)");
        QTest::newRow("response") << QStringLiteral("Chart1") << QString::fromUtf8("entrée (V)") << QStringLiteral("sortie (V)");
    }
    void axisTitles()
    {
        QFETCH(QString, chart);
        QFETCH(QString, x);
        QFETCH(QString, y);
        auto* view = form_->findChild<ChartView*>(chart);
        QVERIFY(view != nullptr);
        QCOMPARE(view->XAxisTitle(), x);
        QCOMPARE(view->YAxisTitle(), y);
    }

    void menuEntries()
    {
        const auto texts = [](QMenu* menu) {
            QStringList list;
            for (QAction* action : menu->actions())
                if (!action->isSeparator())
                    list << action->text();
            return list;
        };
        QCOMPARE(texts(form_->viewMenu), (QStringList{QString::fromUtf8("&Légende"), QStringLiteral("Spectre en &dB"),
                                                       QStringLiteral("Mode &projection"), QString::fromUtf8("&Vue complète"),
                                                       QStringLiteral("&Cadrer sur les raies")}));
        QVERIFY(texts(form_->fileMenu).contains(QString::fromUtf8("Exporter le &graphique…")));
        QVERIFY(texts(form_->fileMenu).contains(QString::fromUtf8("Exporter les &données…")));
        QCOMPARE(actions_->fullViewAction->shortcut(), QKeySequence(Qt::Key_Home));
    }

    void checkablesRemembered_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("colour key") << QStringLiteral("legend");
        QTest::newRow("spectrum in dB") << QStringLiteral("level");
        QTest::newRow("projector mode") << QStringLiteral("projector");
    }
    void checkablesRemembered()
    {
        QFETCH(QString, entry);
        const auto action = [&]() -> QAction* {
            return entry == QLatin1String("legend") ? actions_->legendAction
                   : entry == QLatin1String("level") ? actions_->levelViewAction
                                                     : actions_->projectorAction;
        };
        const auto shown = [&]() {
            return entry == QLatin1String("legend") ? form_->timeChart->LegendVisible()
                   : entry == QLatin1String("level") ? form_->spectrumChart->LevelView()
                                                     : form_->timeChart->ProjectorMode();
        };
        // Off at the first start.
        QVERIFY(!action()->isChecked());
        QVERIFY(!shown());
        action()->trigger();
        QVERIFY(shown());

        OpenWindow();
        QVERIFY(action()->isChecked());
        QVERIFY(shown());
        action()->trigger();
        OpenWindow();
        QVERIFY(!action()->isChecked());
        QVERIFY(!shown());
    }

    void levelViewTitlesTheSpectrum()
    {
        actions_->levelViewAction->trigger();
        QCOMPARE(form_->spectrumChart->YAxisTitle(), QStringLiteral("niveau (dBV)"));
    }

    void homeRestoresEveryChart()
    {
        form_->resize(1000, 700);
        form_->applyButton->click();
        QApplication::processEvents();
        testing::TurnWheel(*form_->spectrumChart, form_->spectrumChart->PlotArea().center(), 5, Qt::ControlModifier);
        form_->zoomButton->click();
        QCOMPARE(form_->zoomButton->text(), QStringLiteral("Zoom 1 x"));
        QVERIFY(form_->spectrumChart->ZoomMarkVisible());

        form_->activateWindow();
        form_->applyButton->setFocus();
        QTest::keyClick(form_.get(), Qt::Key_Home);
        QVERIFY(form_->timeChart->AutomaticAxes());
        QCOMPARE(form_->timeChart->XMax(), 65535.0 / 44100.0);
        QVERIFY(!form_->spectrumChart->ZoomMarkVisible());
        QVERIFY(qAbs(form_->spectrumChart->XMax() - 32767 * 44100.0 / 65536.0) < 1e-9);
        // The 40 x zoom is over: its button and the chart's title say so.
        QCOMPARE(form_->zoomButton->text(), QStringLiteral("Zoom 40 x"));
        QCOMPARE(form_->timeChart->Title(), QString::fromUtf8("Représentations temporelles"));
        QVERIFY(dialogs_->errors.empty());
    }

    void quickHelpExperimentKeepsTheVoltageRange()
    {
        // Linear curve, f1 = 4,400 Hz, tone 2 off, sampled at 8,000 Hz.
        form_->resize(1000, 700);
        form_->linearButton->click();
        form_->ParamRow(row::Frequency1).field->setText(QStringLiteral("4400"));
        form_->ParamRow(row::Frequency2).box->setChecked(false);
        form_->ParamRow(row::ResamplingRate).field->setText(QStringLiteral("8000"));
        form_->resampleButton->click();
        QVERIFY(dialogs_->errors.empty());
        QApplication::processEvents();
        ChartView& chart = *form_->timeChart;
        const double yMin = chart.YMin();
        const double yMax = chart.YMax();
        const double xSpan = chart.XMax() - chart.XMin();
        for (int notch = 0; notch < 40; ++notch)
            testing::TurnWheel(chart, chart.PlotArea().center(), 1, Qt::ControlModifier);
        QCOMPARE(chart.YMin(), yMin);
        QCOMPARE(chart.YMax(), yMax);
        QVERIFY((chart.XMax() - chart.XMin()) < xSpan * 1e-2);
        QVERIFY(chart.ZoomMarkVisible());
    }

    void ctrlCCopiesThePicture()
    {
        form_->applyButton->click();
        form_->spectrumChart->setFocus();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(form_->spectrumChart, Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), form_->spectrumChart->size());
        QVERIFY(form_->statusLabel->text().contains(QString::fromUtf8("copié")));
    }

    void exportsReportInTheStatusLine()
    {
        form_->applyButton->click();
        testing::TemporaryFolder folder;
        const QString csv = QString::fromStdString(folder.WithSeparator()) + QStringLiteral("spectre.csv");
        actions_->WriteData(*form_->spectrumChart, csv);
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // One series: its column is named by what it measures.
        QCOMPARE(written.readLine(), QString::fromUtf8("fréquence (Hz);amplitude (V)\r\n").toUtf8());
        QVERIFY(form_->statusLabel->text().endsWith(csv));
        const QString png = QString::fromStdString(folder.WithSeparator()) + QStringLiteral("spectre.png");
        actions_->WritePicture(*form_->spectrumChart, png, QSize(640, 480));
        QCOMPARE(QImage(png).size(), QSize(640, 480));
        QVERIFY(form_->statusLabel->text().endsWith(png));
    }

    void readoutGoesToTheStatusLine()
    {
        form_->applyButton->click();
        form_->spectrumChart->setFocus();
        QTest::keyClick(form_->spectrumChart, Qt::Key_Right);
        QVERIFY(form_->spectrumChart->ReadoutVisible());
        QCOMPARE(form_->statusLabel->text(), form_->spectrumChart->ReadoutText());
        QVERIFY(form_->statusLabel->text().startsWith(QString::fromUtf8("fréquence ")));
    }

private:
    void OpenWindow()
    {
        CreateForm();
        actions_ = form_->findChild<ChartActions*>();
        QVERIFY(actions_ != nullptr);
    }

    ChartActions* actions_ = nullptr;
};

QTEST_MAIN(ChartActionsTest)
#include "test_chart_actions.moc"
