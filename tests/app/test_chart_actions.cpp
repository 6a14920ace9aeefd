// Guards the chart entries of the main window: the axis titles of the three charts; the
// Affichage and Fichier entries with their names and the Home shortcut; the checkable entries
// off at the first start, then remembered across windows and shown on the charts, a damaged
// stored state read as off and dropped instead of as on; Home
// restoring every chart and ending the 40 x zoom so that its caption and title do not lie;
// the quick help's 4,400 Hz experiment, where Ctrl+wheel must leave the voltage range alone;
// experiments 1 and 2 framing their spectrum on its lines rather than on 0 to 32,768 Hz; the
// export dialogs proposing the chart last clicked, else the spectrum, not the last one crossed;
// the time chart's note of each trace's rate and duration;
// Ctrl+C on a chart putting its picture on the clipboard; and the status line's reports.
#include "charts/chart_view.hpp"
#include "main_window/main_window.hpp"
#include "shell/application.hpp"
#include "widgets/row_controls.hpp"
#include "core/number_text.hpp"
#include "support/chart_input.hpp"
#include "support/program_windows.hpp"
#include "support/modal_answers.hpp"
#include "support/named_controls.hpp"
#include "support/temporary_folder.hpp"
#include "settings/program_settings.hpp"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

class ChartActionsTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        PrepareProgram();
        OpenWindow();
    }
    void cleanup()
    {
        windows_.reset();
        ForgetProgram();
    }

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

    // The whole menu bar as a user reads it, separators as "—": the entries' order is the
    // table's, whatever order the windows and commands are made in.
    void menuEntries()
    {
        const auto texts = [](QMenu* menu) {
            QStringList list;
            for (QAction* action : menu->actions())
                list << (action->isSeparator() ? QString::fromUtf8("—") : action->text());
            return list;
        };
        QCOMPARE(texts(Menu(*form_, "FileMenu")),
                 QString::fromUtf8("&Ouvrir une leçon…|&Enregistrer la leçon…|Notes de la &leçon…|Ouvrir un so&n…|E&xpériences|Courbes &types|—|"
                                   "Exporter le &graphique…|"
                                   "Exporter les &données…|Exporter un compte &rendu…|&Imprimer…|—|"
                                   "Ouvrir le dossier des &sons|—|&Quitter")
                     .split(QLatin1Char('|')));
        QCOMPARE(texts(Menu(*form_, "ViewMenu")),
                 QString::fromUtf8("&Légende|Spectre en &dB|Mode &projection|&Fenêtre d'analyse|Filtre an&ti-repliement|—|&Vue complète|"
                                   "&Cadrer sur les raies|Raie&s prévues|Analyse des &raies…|&Notes de la leçon|Recalcul &automatique|"
                                   "P&oignées sur la courbe|Ann&uler le déplacement de poignée")
                     .split(QLatin1Char('|')));
        QCOMPARE(texts(Menu(*form_, "AntiAliasMenu")),
                 QString::fromUtf8("&Aucun|Passe-bas &idéal à fe/2|Passe-bas &réel (ordre 8)").split(QLatin1Char('|')));
        QCOMPARE(texts(Menu(*form_, "SoundMenu")),
                 QString::fromUtf8("Écouter l'&entrée|Écouter la &sortie|Entrée &puis sortie|Écouter le &micro|—|&Arrêter|En &boucle|"
                                   "Écouter en &continu")
                     .split(QLatin1Char('|')));
        QCOMPARE(texts(Menu(*form_, "HelpMenu")),
                 QString::fromUtf8("&Aide rapide|À &propos de Distorsia").split(QLatin1Char('|')));
        QCOMPARE(form_->menuBar()->actions().size(), 4);
        QCOMPARE(Entry(*form_, "FullViewEntry")->shortcut(), QKeySequence(Qt::Key_Home));
        QCOMPARE(Entry(*form_, "OpenLessonEntry")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(Entry(*form_, "SaveLessonEntry")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(Entry(*form_, "QuitEntry")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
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
            return entry == QLatin1String("legend") ? Entry(*form_, "LegendEntry")
                   : entry == QLatin1String("level") ? Entry(*form_, "LevelViewEntry")
                                                     : Entry(*form_, "ProjectorEntry");
        };
        const auto shown = [&]() {
            return entry == QLatin1String("legend") ? Named<ChartView>(*form_, "Chart2")->LegendVisible()
                   : entry == QLatin1String("level") ? Named<ChartView>(*form_, "Chart3")->LevelView()
                                                     : Named<ChartView>(*form_, "Chart2")->ProjectorMode();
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

    // A stored state other than on or off (a damaged settings file) is dropped: the entry and
    // its view start off, and the bad value is gone from the settings. The settings file's own
    // texts for on and off are read as such.
    void badStoredToggleIsDropped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("on"); // what the entry reads; dropped when neither stored form
        const struct {
            const char* name;
            const char* key;
            const char* entry;
        } toggles[] = {
            {"colour key", "affichage/legende", "LegendEntry"},
            {"spectrum in dB", "affichage/spectre_db", "LevelViewEntry"},
            {"projector mode", "affichage/projection", "ProjectorEntry"},
        };
        const struct {
            const char* name;
            QVariant value;
            bool on;
        } values[] = {
            {"\"true\" as the file reads it", QStringLiteral("true"), true},
            {"\"false\" as the file reads it", QStringLiteral("false"), false},
            {"a French word", QStringLiteral("oui"), false},
            {"an empty text", QString(), false},
            {"a number", 2, false},
            {"bytes", QByteArray("\x01\xff"), false},
            {"a list", QStringList{QStringLiteral("true"), QStringLiteral("true")}, false},
        };
        for (const auto& toggle : toggles)
            for (const auto& value : values)
                QTest::addRow("%s, %s", toggle.name, value.name)
                    << QString::fromLatin1(toggle.key) << QString::fromLatin1(toggle.entry) << value.value << value.on;
    }
    void badStoredToggleIsDropped()
    {
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QFETCH(QVariant, stored);
        QFETCH(bool, on);
        ProgramSettings().setValue(key, stored);
        OpenWindow();
        QAction* action = Entry(*form_, entry.toLatin1().constData());
        QCOMPARE(action->isChecked(), on);
        const bool shown = entry == QLatin1String("LegendEntry")      ? Named<ChartView>(*form_, "Chart2")->LegendVisible()
                           : entry == QLatin1String("LevelViewEntry") ? Named<ChartView>(*form_, "Chart3")->LevelView()
                                                                      : Named<ChartView>(*form_, "Chart2")->ProjectorMode();
        QCOMPARE(shown, on);
        const bool dropped = !on && stored != QVariant(QStringLiteral("false"));
        QCOMPARE(ProgramSettings().contains(key), !dropped);
    }

    void levelViewTitlesTheSpectrum()
    {
        Entry(*form_, "LevelViewEntry")->trigger();
        QCOMPARE(Named<ChartView>(*form_, "Chart3")->YAxisTitle(), QStringLiteral("niveau (dBV)"));
    }

    void homeRestoresEveryChart()
    {
        form_->resize(1000, 700);
        Named<QPushButton>(*form_, "Button1")->click();
        QApplication::processEvents();
        testing::TurnWheel(*Named<ChartView>(*form_, "Chart3"), Named<ChartView>(*form_, "Chart3")->PlotArea().center(), 5, Qt::ControlModifier);
        Named<QPushButton>(*form_, "Button2")->click();
        QCOMPARE(Named<QPushButton>(*form_, "Button2")->text(), QStringLiteral("Zoom 1 x"));
        QVERIFY(Named<ChartView>(*form_, "Chart3")->ZoomMarkVisible());

        form_->activateWindow();
        Named<QPushButton>(*form_, "Button1")->setFocus();
        QTest::keyClick(form_, Qt::Key_Home);
        QVERIFY(Named<ChartView>(*form_, "Chart2")->AutomaticAxes());
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->XMax(), 65535.0 / 44100.0);
        QVERIFY(!Named<ChartView>(*form_, "Chart3")->ZoomMarkVisible());
        QVERIFY(qAbs(Named<ChartView>(*form_, "Chart3")->XMax() - 32767 * 44100.0 / 65536.0) < 1e-9);
        // The 40 x zoom is over: its button and the chart's title say so.
        QCOMPARE(Named<QPushButton>(*form_, "Button2")->text(), QStringLiteral("Zoom 40 x"));
        QCOMPARE(Named<ChartView>(*form_, "Chart2")->Title(), QString::fromUtf8("Représentations temporelles"));
        QVERIFY(dialogs_->errors.empty());
    }

    void quickHelpExperimentKeepsTheVoltageRange()
    {
        // Linear curve, f1 = 4,400 Hz, tone 2 off, sampled at 8,000 Hz.
        form_->resize(1000, 700);
        Named<QPushButton>(*form_, "Button5")->click();
        ParamRow(*form_, row::Frequency1).field->setText(QStringLiteral("4400"));
        ParamRow(*form_, row::Frequency2).box->setChecked(false);
        ParamRow(*form_, row::ResamplingRate).field->setText(QStringLiteral("8000"));
        Named<QPushButton>(*form_, "Button3")->click();
        QVERIFY(dialogs_->errors.empty());
        QApplication::processEvents();
        ChartView& chart = *Named<ChartView>(*form_, "Chart2");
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

    // Experiments sample at 65,536 Hz: the spectrum reaches 32,768 Hz and the tones below
    // 1,400 Hz would stand crammed at its left edge. Both show 0 Hz to the highest tone or
    // product, 1320 Hz (the fourth tone; 2 x 660 Hz for the square term), with 10 % of that
    // span, 132 Hz, beyond each end.
    void experimentsFrameTheirLines_data()
    {
        QTest::addColumn<int>("experiment");
        QTest::newRow("1. linear curve, four tones") << 0;
        QTest::newRow("2. square term, two tones") << 1;
    }
    void experimentsFrameTheirLines()
    {
        QFETCH(int, experiment);
        form_->resize(1000, 700);
        ChartView& spectrum = *Named<ChartView>(*form_, "Chart3");
        // A view left zoomed by the user does not carry over into the experiment.
        testing::TurnWheel(spectrum, spectrum.PlotArea().center(), 5, Qt::ShiftModifier);
        windows_->actions.Files().RunExperiment(experiment);
        QVERIFY(dialogs_->errors.empty());
        QVERIFY(qAbs(spectrum.XMin() + 132.0) < 1e-6);
        QVERIFY(qAbs(spectrum.XMax() - 1452.0) < 1e-6);
        // The vertical axis fits the new lines: the strongest is below the top, none above it.
        double largest = 0.0;
        for (double y : spectrum.SeriesY(0))
            largest = std::max(largest, std::abs(y));
        QVERIFY(largest <= spectrum.YMax());
        QVERIFY(largest > spectrum.YMax() * 0.5);
    }

    // The export dialogs propose the chart last clicked (the focus), else the spectrum; the
    // mouse crossing a chart on its way to the menu changes nothing.
    void exportsProposeTheChosenChart_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("crossed");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("nothing clicked: the spectrum") << QString() << QStringLiteral("Chart1") << QStringLiteral("Chart3");
        QTest::newRow("the time chart clicked") << QStringLiteral("Chart2") << QString() << QStringLiteral("Chart2");
        QTest::newRow("the response curve clicked") << QStringLiteral("Chart1") << QString() << QStringLiteral("Chart1");
        QTest::newRow("the spectrum clicked, the time chart crossed")
            << QStringLiteral("Chart3") << QStringLiteral("Chart2") << QStringLiteral("Chart3");
    }
    void exportsProposeTheChosenChart()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, crossed);
        QFETCH(QString, proposed);
        form_->resize(1000, 700);
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_));
        const auto plotOf = [this](const QString& name) {
            return Named<ChartView>(*form_, name.toUtf8().constData())->findChild<QWidget*>(QStringLiteral("ChartPlot"));
        };
        if (!clicked.isEmpty())
            QTest::mouseClick(plotOf(clicked), Qt::LeftButton, {}, plotOf(clicked)->rect().center());
        if (!crossed.isEmpty())
            QTest::mouseMove(plotOf(crossed), plotOf(crossed)->rect().center());
        ChartView* expected = Named<ChartView>(*form_, proposed.toUtf8().constData());
        QCOMPARE(windows_->actions.Charts().CurrentChart(), expected);
        for (const bool picture : {true, false}) {
            QString offered;
            ModalAnswers answers({[&offered](QDialog& dialog) {
                offered = dialog.findChild<QComboBox*>()->currentText();
                dialog.reject();
            }});
            if (picture)
                windows_->actions.Charts().AskPicture();
            else
                windows_->actions.Charts().AskData();
            QCOMPARE(answers.StepsLeft(), std::size_t{0});
            QCOMPARE(offered, expected->accessibleName().replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
    }

    // The time chart says what each trace shows: after a resample the input spans 8,19 s and
    // the output 1,49 s, which nothing else on the chart explains.
    void timeChartNamesRatesAndDurations_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sampling");
        QTest::addColumn<QString>("note");
        // Written with "_" for the narrow no-break space between digit groups and "~" for the
        // no-break space before a unit.
        const auto text = [](const char* written) {
            return QString::fromUtf8(written).replace(QLatin1Char('_'), QChar(0x202F)).replace(QLatin1Char('~'), QChar(0x00A0));
        };
        QTest::newRow("apply at 44,100 Hz")
            << QStringLiteral("Button1") << QStringLiteral("44100")
            << text("entrée échantillonnée à 44_100~Hz (1,49~s) · sortie échantillonnée à 44_100~Hz (1,49~s)");
        QTest::newRow("resample from 8,000 Hz to 44,100 Hz")
            << QStringLiteral("Button3") << QStringLiteral("8000")
            << text("entrée échantillonnée à 8_000~Hz (8,19~s) · sortie rééchantillonnée à 44_100~Hz (1,49~s)");
    }
    void timeChartNamesRatesAndDurations()
    {
        QFETCH(QString, button);
        QFETCH(QString, sampling);
        QFETCH(QString, note);
        ChartView& chart = *Named<ChartView>(*form_, "Chart2");
        QVERIFY(chart.Note().isEmpty()); // nothing computed yet, nothing to explain
        ParamRow(*form_, row::SamplingRate).field->setText(sampling);
        Named<QPushButton>(*form_, button.toUtf8().constData())->click();
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(chart.Note(), note);
    }

    void ctrlCCopiesThePicture()
    {
        Named<QPushButton>(*form_, "Button1")->click();
        Named<ChartView>(*form_, "Chart3")->setFocus();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(Named<ChartView>(*form_, "Chart3"), Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), Named<ChartView>(*form_, "Chart3")->size());
        QVERIFY(Named<QLabel>(*form_, "StatusLine")->text().contains(QString::fromUtf8("copié")));
    }

    void exportsReportInTheStatusLine()
    {
        Named<QPushButton>(*form_, "Button1")->click();
        testing::TemporaryFolder folder;
        const QString csv = QString::fromStdString(folder.WithSeparator()) + QStringLiteral("spectre.csv");
        windows_->actions.Charts().WriteData(*Named<ChartView>(*form_, "Chart3"), csv);
        QFile written(csv);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // One series: its column is named by what it measures.
        QCOMPARE(written.readLine(), QString::fromUtf8("fréquence (Hz);amplitude (V)\r\n").toUtf8());
        QVERIFY(Named<QLabel>(*form_, "StatusLine")->text().endsWith(csv));
        const QString png = QString::fromStdString(folder.WithSeparator()) + QStringLiteral("spectre.png");
        windows_->actions.Charts().WritePicture(*Named<ChartView>(*form_, "Chart3"), png, QSize(640, 480));
        QCOMPARE(QImage(png).size(), QSize(640, 480));
        QVERIFY(Named<QLabel>(*form_, "StatusLine")->text().endsWith(png));
    }

    // The readout stays on its chart: a status line following the mouse would move under the
    // user's eyes. Screen readers get it from the chart's description.
    void readoutStaysOnTheChart()
    {
        Named<QPushButton>(*form_, "Button1")->click();
        const QString line = Named<QLabel>(*form_, "StatusLine")->text();
        ChartView* spectrum = Named<ChartView>(*form_, "Chart3");
        spectrum->setFocus();
        QTest::keyClick(spectrum, Qt::Key_Right);
        QVERIFY(spectrum->ReadoutVisible());
        QVERIFY(spectrum->ReadoutText().startsWith(QString::fromUtf8("fréquence ")));
        QVERIFY(spectrum->accessibleDescription().contains(spectrum->ReadoutText()));
        QCOMPARE(Named<QLabel>(*form_, "StatusLine")->text(), line);
    }

private:
    void OpenWindow()
    {
        windows_.reset();
        windows_ = std::make_unique<ApplicationWindows>();
        form_ = &windows_->main;
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_));
    }

    TForm1* form_ = nullptr; // the main window of windows_
};

QTEST_MAIN(ChartActionsTest)
#include "test_chart_actions.moc"
