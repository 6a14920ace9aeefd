// Guards what a class sees around the requests: a status line of one line that moves nothing,
// a line for every request, the export's status line (file, folder, rate and the clipped samples
// of a staircase at 8,000 Hz), the second line of a parameter's error box,
// Qt's own texts in French, the main window's geometry and splitter remembered from one run to
// the next while the very first run places it as always, F1 opening the quick help and F10 the
// menu bar.
#include "shell/application.hpp"
#include "widgets/row_controls.hpp"
#include "widgets/status_line.hpp"
#include "settings/last_folder.hpp"
#include "settings/program_settings.hpp"
#include "shell/window_memory.hpp"
#include "settings/last_folder.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSplitter>
#include <QSettings>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

class ClassroomTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    void init()
    {
        OpenWindows();
    }
    void cleanup() { CloseWindows(); }

    void exportLineSaysWhatWasWrittenAndWhatClipped()
    {
        TForm1& main = windows_->main;
        ParamRow(main, 17).field->setText(QStringLiteral("8000"));
        main.Resample();
        main.ExportSignal();
        const QString line = Named<QLabel>(main, "StatusLine")->text();
        QVERIFY2(line.startsWith(QString::fromUtf8("« son1.wav » écrit dans ")), qPrintable(line));
        QVERIFY2(line.contains(QString::fromUtf8(" : 65536 échantillons à 8000 Hz (8,192 s). Attention : 5408 "
                                                 "échantillons sur 65536 (8,3 %) sont écrêtés à ±1,6 V")),
                 qPrintable(line));
        // Screen readers read the line as it is.
        QVERIFY(Named<QLabel>(main, "StatusLine")->accessibleName().isEmpty());
        QCOMPARE(Named<QLabel>(main, "StatusLine")->textFormat(), Qt::PlainText);
    }

    // The status line keeps one line whatever it says: the rows, fields and charts above it stay
    // where they are, a long text is cut on screen but whole for screen readers, in its tooltip and
    // in "Messages…".
    void statusLineNeverMovesTheWindow()
    {
        TForm1& main = windows_->main;
        main.resize(1366 - 330, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* label = Named<OneLineLabel>(main, "StatusLine");
        const auto places = [&main] {
            QList<QRect> rects{Named<QWidget>(main, "ClientArea")->geometry()};
            for (int k = 1; k <= 19; ++k)
                rects << QRect(ParamRow(main, k).field->mapTo(&main, QPoint()), ParamRow(main, k).field->size());
            return rects;
        };
        main.ShowStatus(QStringLiteral("Prêt."));
        QCoreApplication::processEvents();
        const QList<QRect> before = places();
        const int height = label->height();

        const QString longText = QString::fromUtf8("« son1.wav » écrit dans /un/dossier/très/long/") + QString(300, QLatin1Char('x')) +
                                 QString::fromUtf8(".\nAttention : 5408 échantillons sur 65536 (8,3 %) sont écrêtés à ±1,6 V.");
        for (const QString& text : {longText, QString(), QStringLiteral("Court.")}) {
            main.ShowStatus(text);
            QCoreApplication::processEvents();
            QCOMPARE(places(), before);
            QCOMPARE(label->height(), height);
            QCOMPARE(label->text(), text);
        }
        QVERIFY(height < 2 * label->fontMetrics().height());

        main.ShowStatus(longText);
        QVERIFY(label->ShownText().endsWith(QChar(0x2026)));
        QVERIFY(!label->ShownText().contains(QLatin1Char('\n')));
        QCOMPARE(label->toolTip(), longText);

        // Every message, in order, readable again.
        Named<QToolButton>(main, "MessagesButton")->click();
        const QString history = Named<QPlainTextEdit>(main, "MessagesHistory")->toPlainText();
        QVERIFY(history.indexOf(QStringLiteral("Prêt.")) < history.indexOf(QStringLiteral("Court.")));
        QVERIFY(history.endsWith(longText));
    }

    // Every request says what ran, in how long, and the distortion it predicts; a later request
    // replaces what an earlier command said.
    void requestsWriteTheirOwnLine()
    {
        TForm1& main = windows_->main;
        main.ShowStatus(QString::fromUtf8("Expérience 5"));
        main.Apply();
        QString line = Named<QLabel>(main, "StatusLine")->text();
        QVERIFY2(QRegularExpression(QString::fromUtf8("^Non-linéarité appliquée en \\d+ ms ; IMD prévu .+ %.*\\.$"))
                     .match(line).hasMatch(), qPrintable(line));
        // One tone: the THD.
        for (int k : {9, 14, 15})
            ParamRow(main, k).box->setChecked(false);
        main.Apply();
        line = Named<QLabel>(main, "StatusLine")->text();
        QVERIFY2(line.contains(QString::fromUtf8(" ; THD prévu ")), qPrintable(line));
        main.Resample();
        line = Named<QLabel>(main, "StatusLine")->text();
        QVERIFY2(line.startsWith(QString::fromUtf8("Rééchantillonnage (courbe en escalier) en ")), qPrintable(line));
    }

    void parameterErrorsNameTheFieldOnASecondLine()
    {
        ParamRow(windows_->main, 16).field->setText(QStringLiteral("0"));
        windows_->main.Apply();
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Division par zéro en virgule flottante."});
        QCOMPARE(dialogs_->advices,
                 std::vector<std::string>{"« fréq échantillonnage » ne peut pas valoir 0, ni moins de 1 Hz : elle est tronquée à un nombre entier ; tapez par exemple 44100."});
    }

    void qtTextsAreFrench()
    {
        QVERIFY(InstallFrenchQtTexts());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("Cop&ier"));
    }

    void windowIsRememberedAfterTheFirstRun()
    {
        // First run: nothing remembered, the window goes to the right edge as always.
        RestoreMainWindow(windows_->main);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        QCOMPARE(windows_->main.frameGeometry().width(), 330);

        windows_->main.setGeometry(40, 50, 700, 500);
        Named<QSplitter>(windows_->main, "Splitter1")->setSizes({100, 300});
        const QList<int> sizes = Named<QSplitter>(windows_->main, "Splitter1")->sizes();
        RememberMainWindow(windows_->main);
        windows_->main.close();

        windows_ = std::make_unique<ApplicationWindows>();
        RestoreMainWindow(windows_->main);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        QCOMPARE(windows_->main.size(), QSize(700, 500));
        QCOMPARE(Named<QSplitter>(windows_->main, "Splitter1")->sizes(), sizes);
    }

    // A stored geometry the screen cannot hold, or that a damaged settings file left, is dropped:
    // the window comes up as at the first start (the right edge, 330 pixels wide), usable and on
    // the screen, and that placement is what is remembered next. A usable size stored off the
    // screens is brought back onto one, its size kept.
    void badStoredGeometryIsDropped_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("dropped");
        const auto saved = [](QRect geometry) {
            QWidget window;
            window.setGeometry(geometry);
            return window.saveGeometry();
        };
        QTest::newRow("100,000 pixels square") << saved(QRect(0, 0, 100000, 100000)) << true;
        QTest::newRow("no size") << saved(QRect(10, 10, 0, 0)) << true;
        QTest::newRow("1 pixel") << saved(QRect(10, 10, 1, 1)) << true;
        QTest::newRow("off every screen") << saved(QRect(5000, 5000, 400, 300)) << false;
        QTest::newRow("title bar above the screen") << saved(QRect(100, -400, 400, 300)) << false;
        QTest::newRow("cut to 11 bytes") << saved(QRect(40, 50, 700, 500)).left(11) << true;
        QTest::newRow("not a geometry") << QByteArray("distorsia") << true;
    }
    void badStoredGeometryIsDropped()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, dropped);
        ProgramSettings().setValue(QStringLiteral("fenetre/geometrie"), stored);
        RestoreMainWindow(windows_->main);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        const QRect screen = windows_->main.screen()->availableGeometry();
        QVERIFY(screen.intersects(windows_->main.frameGeometry()));
        QVERIFY(windows_->main.frameGeometry().top() >= screen.top()); // the title bar can be grabbed
        if (dropped) {
            QCOMPARE(windows_->main.frameGeometry().width(), 330);
            QCOMPARE(windows_->main.frameGeometry().right(), screen.right());
        } else {
            QCOMPARE(windows_->main.size(), QSize(400, 300));
        }

        // What is remembered now comes back at its size.
        const QSize shown = windows_->main.size();
        RememberMainWindow(windows_->main);
        windows_ = std::make_unique<ApplicationWindows>();
        RestoreMainWindow(windows_->main);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        QCOMPARE(windows_->main.size(), shown);
    }

    // Reopened at a remembered size, "Paramètres" lays out its rows at once: every field has a
    // place of its own, without a resize to wake the layout.
    void rowsAreLaidOutAtEveryRememberedSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("700 x 700") << QSize(700, 700);
        QTest::newRow("400 x 300") << QSize(400, 300);
        QTest::newRow("780 x 780") << QSize(780, 780);
        QTest::newRow("330 x 500") << QSize(330, 500);
        QTest::newRow("600 x 760") << QSize(600, 760);
    }
    void rowsAreLaidOutAtEveryRememberedSize()
    {
        QFETCH(QSize, size);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        windows_->main.setGeometry(QRect(QPoint(10, 40), size));
        RememberMainWindow(windows_->main);
        windows_ = std::make_unique<ApplicationWindows>();
        RestoreMainWindow(windows_->main);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        QCOMPARE(windows_->main.size(), size);
        QSet<QPair<int, int>> places;
        for (int k = 1; k <= 19; ++k) {
            const QRect field = ParamRow(windows_->main, k).field->geometry();
            QVERIFY2(!field.isEmpty(), qPrintable(QStringLiteral("row %1").arg(k)));
            places.insert({field.x(), field.y()});
        }
        QCOMPARE(places.size(), 19);
    }

    void lastDialogFolderIsRemembered()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(LastFolder(QStringLiteral("lecons")), documents);
        RememberFolderOf(QStringLiteral("lecons"), folder_->filePath(QStringLiteral("cours.json")));
        QCOMPARE(LastFolder(QStringLiteral("lecons")), folder_->path());
        QCOMPARE(LastFolder(QStringLiteral("graphiques")), documents);
    }

    void f10OpensTheMenuBar()
    {
        // Alt+A is also "Appliquer non-linéarité": the menus stay reachable from the keyboard.
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        windows_->main.activateWindow();
        QTest::keyClick(&windows_->main, Qt::Key_F10);
        QTRY_COMPARE(windows_->main.menuBar()->activeAction(), Menu(windows_->main, "FileMenu")->menuAction());
    }

    void f1OpensTheQuickHelp()
    {
        QCOMPARE(Entry(windows_->main, "QuickHelpEntry")->shortcut(), QKeySequence(Qt::Key_F1));
        Entry(windows_->main, "QuickHelpEntry")->trigger();
        QVERIFY(windows_->help.isVisible());
    }

};

QTEST_MAIN(ClassroomTest)
#include "test_classroom.moc"
