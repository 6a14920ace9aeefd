// Guards what a class sees around the requests: a status line of one line that moves nothing,
// a line for every request, the export's status line (file, folder, rate and the clipped samples
// of a staircase at 8,000 Hz), the second line of a parameter's error box,
// Qt's own texts in French, the main window's geometry and splitter remembered from one run to
// the next while the very first run places it as always, a stored splitter state that is cut
// short, garbage, of absurd sizes or of another layout dropped and not remembered again, F1 opening the quick help and F10 the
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

#include <QAbstractButton>
#include <QAction>
#include <QDataStream>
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

#include <iterator>
#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

// A splitter state as QSplitter writes it, with the main window's splitter's own settings
// unless a case changes them.
struct SplitterState {
    QList<int> sizes{150, 300};
    bool collapsible = false;
    qint32 handleWidth = -1; // the splitter's own
    qint32 orientation = Qt::Vertical;
    qint32 version = 1;
    QByteArray Bytes(const QSplitter& splitter) const
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_0);
        stream << qint32(0xff) << version << sizes << collapsible
               << (handleWidth < 0 ? qint32(splitter.handleWidth()) : handleWidth) << splitter.opaqueResize()
               << orientation;
        if (version >= 1)
            stream << false;
        return bytes;
    }
};

QByteArray Sound(const QSplitter& splitter)
{
    return SplitterState{}.Bytes(splitter);
}

template <typename Change>
QByteArray Changed(const QSplitter& splitter, Change change)
{
    SplitterState state;
    change(state);
    return state.Bytes(splitter);
}

struct StoredSplitter {
    const char* name;
    bool dropped;
    QByteArray (*bytes)(const QSplitter& splitter);
};

const StoredSplitter StoredSplitters[] = {
    {"sound: 150 and 300 pixels", false, Sound},
    {"sound: the older version", false,
     [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.version = 0; }); }},
    {"empty", true, [](const QSplitter&) { return QByteArray(); }},
    {"not a state", true, [](const QSplitter&) { return QByteArray("distorsia"); }},
    {"marker and version only", true, [](const QSplitter& s) { return Sound(s).left(8); }},
    {"cut inside the sizes", true, [](const QSplitter& s) { return Sound(s).left(14); }},
    {"cut before the orientation", true, [](const QSplitter& s) { return Sound(s).chopped(5); }},
    {"one byte too many", true, [](const QSplitter& s) { return Sound(s) + '\0'; }},
    {"100,000 pixels each", true,
     [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.sizes = {100000, 100000}; }); }},
    {"largest integers", true,
     [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.sizes = {2147483647, 2147483647}; }); }},
    {"a negative size", true,
     [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.sizes = {-50, 400}; }); }},
    {"a pane of 0", true, [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.sizes = {0, 400}; }); }},
    {"three panes", true,
     [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.sizes = {100, 100, 100}; }); }},
    {"one pane", true, [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.sizes = {300}; }); }},
    {"side by side", true,
     [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.orientation = Qt::Horizontal; }); }},
    {"no orientation", true, [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.orientation = 0; }); }},
    {"no handle", true, [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.handleWidth = 0; }); }},
    {"a 5,000-pixel handle", true,
     [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.handleWidth = 5000; }); }},
    {"collapsible panes", true,
     [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.collapsible = true; }); }},
    {"a later version", true, [](const QSplitter& s) { return Changed(s, [](SplitterState& c) { c.version = 2; }); }},
};

} // namespace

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
        QVERIFY2(QRegularExpression(QString::fromUtf8("^Non-linéarité appliquée en \\d+ ms ; produits croisés prévus .+ %.*\\.$"))
                     .match(line).hasMatch(), qPrintable(line));
        // One tone: THD_F.
        for (int k : {9, 14, 15})
            ParamRow(main, k).box->setChecked(false);
        main.Apply();
        line = Named<QLabel>(main, "StatusLine")->text();
        QVERIFY2(line.contains(QString::fromUtf8(" ; THD_F prévu ")), qPrintable(line));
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

        StartAgain();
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
        StartAgain();
        QCOMPARE(windows_->main.size(), shown);
    }

    // A stored splitter state that this window could not have saved (a damaged settings file,
    // another version's layout) is dropped: the charts come up at their first-start heights,
    // one above the other, with their handle; that is what is remembered next, not the bad
    // value. A sound state of other heights is taken.
    void badStoredSplitterIsDropped_data()
    {
        QTest::addColumn<int>("state"); // index in StoredSplitters
        for (std::size_t i = 0; i < std::size(StoredSplitters); ++i)
            QTest::newRow(StoredSplitters[i].name) << int(i);
    }
    void badStoredSplitterIsDropped()
    {
        QFETCH(int, state);
        const bool dropped = StoredSplitters[state].dropped;
        const auto store = [](const QByteArray& splitter) {
            QWidget window;
            window.setGeometry(40, 50, 700, 500);
            ProgramSettings().setValue(QStringLiteral("fenetre/geometrie"), window.saveGeometry());
            ProgramSettings().setValue(QStringLiteral("fenetre/separation"), splitter);
        };
        // The heights at the first start, at the same window size.
        store(QByteArray());
        StartAgain();
        const QSplitter* splitter = Named<QSplitter>(windows_->main, "Splitter1");
        const QList<int> firstStart = splitter->sizes();
        const int handleWidth = splitter->handleWidth();

        const QByteArray stored = StoredSplitters[state].bytes(*splitter);
        store(stored);
        StartAgain();
        splitter = Named<QSplitter>(windows_->main, "Splitter1");
        QCOMPARE(splitter->orientation(), Qt::Vertical);
        QCOMPARE(splitter->handleWidth(), handleWidth);
        QVERIFY(!splitter->childrenCollapsible());
        QCOMPARE(splitter->count(), 2);
        for (const int size : splitter->sizes())
            QVERIFY(size > 0);
        if (dropped) {
            QCOMPARE(splitter->sizes(), firstStart);
        } else {
            QVERIFY(splitter->sizes() != firstStart);
            QVERIFY(splitter->sizes()[0] < splitter->sizes()[1]); // 150 above 300, fitted to the window
        }

        // The end of the run remembers the heights shown, never the bad value.
        const QList<int> shown = splitter->sizes();
        RememberMainWindow(windows_->main);
        if (dropped)
            QVERIFY(ProgramSettings().value(QStringLiteral("fenetre/separation")).toByteArray() != stored);
        StartAgain();
        QCOMPARE(Named<QSplitter>(windows_->main, "Splitter1")->sizes(), shown);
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
        StartAgain();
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
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
        windows_->main.activateWindow();
        QTest::keyClick(&windows_->main, Qt::Key_F10);
        QTRY_COMPARE(windows_->main.menuBar()->activeAction(), Menu(windows_->main, "FileMenu")->menuAction());
    }

    // Two controls of one window with the same Alt letter: a window manager gives the key to one
    // of them only (Alt+A opened "Affichage" instead of running "Appliquer non-linéarité").
    void altLettersAreUniqueInTheMainWindow()
    {
        QStringList texts;
        for (QAction* menu : windows_->main.menuBar()->actions())
            texts << menu->text();
        for (QAbstractButton* button : windows_->main.findChildren<QAbstractButton*>())
            texts << button->text();
        QHash<QChar, QString> owners;
        for (const QString& text : texts) {
            const QRegularExpressionMatch mnemonic = QRegularExpression(QStringLiteral("(?<!&)&([^&\\s])")).match(text);
            if (!mnemonic.hasMatch())
                continue;
            const QChar letter = mnemonic.captured(1).at(0).toLower();
            QVERIFY2(!owners.contains(letter), qPrintable(QStringLiteral("Alt+%1: « %2 » and « %3 »").arg(letter).arg(owners.value(letter), text)));
            owners.insert(letter, text);
        }
        QCOMPARE(owners.value(QLatin1Char('a')), QString::fromUtf8("&Appliquer non-linéarité"));
    }

    // Two entries of one menu with the same Alt letter: the key only moves between them instead
    // of choosing one ("Mode &projection" and "Raies &prévues" shared P).
    void altLettersAreUniqueInEachMenu()
    {
        const QList<QMenu*> menus = windows_->main.findChildren<QMenu*>();
        QVERIFY(menus.size() >= 6);
        for (QMenu* menu : menus) {
            QHash<QChar, QString> owners;
            for (QAction* action : menu->actions()) {
                const QRegularExpressionMatch mnemonic =
                    QRegularExpression(QStringLiteral("(?<!&)&([^&\\s])")).match(action->text());
                if (action->isSeparator())
                    continue;
                QVERIFY2(mnemonic.hasMatch(), qPrintable(action->text()));
                const QChar letter = mnemonic.captured(1).at(0).toLower();
                QVERIFY2(!owners.contains(letter), qPrintable(QStringLiteral("%1, Alt+%2: « %3 » and « %4 »")
                                                                  .arg(menu->objectName()).arg(letter)
                                                                  .arg(owners.value(letter), action->text())));
                owners.insert(letter, action->text());
            }
        }
    }

    void f1OpensTheQuickHelp()
    {
        QCOMPARE(Entry(windows_->main, "QuickHelpEntry")->shortcut(), QKeySequence(Qt::Key_F1));
        Entry(windows_->main, "QuickHelpEntry")->trigger();
        QVERIFY(windows_->help.isVisible());
    }

private:
    // The program started again: new windows, the main one restored from what was remembered
    // and shown.
    void StartAgain()
    {
        windows_ = std::make_unique<ApplicationWindows>();
        RestoreMainWindow(windows_->main);
        windows_->main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows_->main));
    }
};

QTEST_MAIN(ClassroomTest)
#include "test_classroom.moc"
