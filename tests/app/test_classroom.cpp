// Guards what a class sees around the requests: the export's status line (file, folder, rate and
// the clipped samples of a staircase at 8,000 Hz), the second line of a parameter's error box,
// Qt's own texts in French, the main window's geometry and splitter remembered from one run to
// the next while the very first run places it as always, F1 opening the quick help and F10 the
// menu bar.
#include "shell/application.hpp"
#include "widgets/row_controls.hpp"
#include "shell/window_memory.hpp"
#include "settings/last_folder.hpp"
#include "core/number_text.hpp"
#include "support/program_windows.hpp"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;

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
        main.ParamRow(17).field->setText(QStringLiteral("8000"));
        main.Resample();
        main.ExportSignal();
        const QString line = main.statusLabel->text();
        QVERIFY2(line.startsWith(QString::fromUtf8("« son1.wav » écrit dans ")), qPrintable(line));
        QVERIFY2(line.contains(QString::fromUtf8(" : 65536 échantillons à 8000 Hz (8,192 s). Attention : 5408 "
                                                 "échantillons sur 65536 (8,3 %) sont écrêtés à ±1,6 V")),
                 qPrintable(line));
        // Screen readers read the line as it is.
        QVERIFY(main.statusLabel->accessibleName().isEmpty());
        QCOMPARE(main.statusLabel->textFormat(), Qt::PlainText);
    }

    void parameterErrorsNameTheFieldOnASecondLine()
    {
        windows_->main.ParamRow(16).field->setText(QStringLiteral("0"));
        windows_->main.Apply();
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Division par zéro en virgule flottante."});
        QCOMPARE(dialogs_->advices,
                 std::vector<std::string>{"« fréq échantillonnage » ne peut pas valoir 0 : tapez par exemple 44100."});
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

        windows_->main.setGeometry(40, 50, 900, 500);
        windows_->main.chartSplitter->setSizes({100, 300});
        const QList<int> sizes = windows_->main.chartSplitter->sizes();
        RememberMainWindow(windows_->main);
        windows_->main.close();

        windows_ = std::make_unique<ApplicationWindows>();
        RestoreMainWindow(windows_->main);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        QCOMPARE(windows_->main.size(), QSize(900, 500));
        QCOMPARE(windows_->main.chartSplitter->sizes(), sizes);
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
        QTRY_COMPARE(windows_->main.menuBar()->activeAction(), windows_->main.fileMenu->menuAction());
    }

    void f1OpensTheQuickHelp()
    {
        QCOMPARE(windows_->menus.quickHelp->shortcut(), QKeySequence(Qt::Key_F1));
        windows_->menus.quickHelp->trigger();
        QVERIFY(windows_->help.isVisible());
    }

};

QTEST_MAIN(ClassroomTest)
#include "test_classroom.moc"
