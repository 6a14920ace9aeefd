// Guards the quick-help window and the About box as a student uses them: the help read from the
// working directory, or else beside the program or in the install's data folder; a missing or
// oversized file reported with its box while the window still opens with what it showed before;
// the file read afresh at every opening but not when "Aide" is clicked on an open window; plain
// text shown as it is; the window's place, size and edit settings; the About box's texts, layout,
// fixed size, first centring and remembered place, closing with OK and with Enter; every window
// carrying the program's icon (a resource the linker could drop).
#include "app/about_box.hpp"
#include "app/application.hpp"
#include "app/harmonic_window.hpp"
#include "app/help_window.hpp"
#include "app/main_window.hpp"
#include "support/recording_dialogs.hpp"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QString HelpName = QStringLiteral("aideR.rtf");
const std::string MissingFileError = "Impossible d'ouvrir le fichier aideR.rtf.";

} // namespace

class HelpAboutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        dialogs_ = std::make_unique<testing::RecordingDialogs>();
        // The program's start-up: the four windows, the application font and the icon.
        CreateWindows();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }
    void cleanupTestCase()
    {
        delete Form4;
        delete AboutBox;
        delete Form2;
        delete Form1;
        dialogs_.reset();
    }

    // Each test gets new help and About windows and a working directory of its own.
    void init()
    {
        delete Form2;
        delete AboutBox;
        new TForm2;
        new TAboutBox;
        working_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(working_->path()));
        dialogs_->Clear();
    }
    void cleanup()
    {
        QFile::remove(BesideProgram());
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        working_.reset();
    }

    void helpWindowSettings()
    {
        QCOMPARE(Form2->windowTitle(), QStringLiteral("    Aide rapide"));
        const Qt::WindowFlags flags = Form2->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(Form2->pos(), QPoint(192, 107));
        QCOMPARE(Form2->size(), QSize(696, 480));
        QCOMPARE(Form2->RichEdit1->font().pointSize(), 12);
        QCOMPARE(Form2->RichEdit1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(Form2->RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(Form2->RichEdit1->lineWrapMode(), QTextEdit::WidgetWidth);
        QVERIFY(Form2->RichEdit1->toPlainText().isEmpty());

        WriteFile(HelpName, "{\\rtf1 Aide}");
        Form1->Button7->click();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QCOMPARE(Form2->RichEdit1->geometry(), Form2->rect()); // fills the window
        // Editable, and Tab types a tab instead of leaving the field.
        Form2->RichEdit1->setFocus();
        Form2->RichEdit1->moveCursor(QTextCursor::End);
        QTest::keyClick(Form2->RichEdit1, Qt::Key_Tab);
        QTest::keyClicks(Form2->RichEdit1, QStringLiteral("x"));
        QCOMPARE(Form2->RichEdit1->toPlainText(), QStringLiteral("Aide\tx"));
        // A long document scrolls vertically only.
        QByteArray longText = "{\\rtf1 ";
        for (int i = 0; i < 200; ++i)
            longText += "Une ligne assez longue pour passer \\u224? la ligne dans la fen\\'eatre d'aide.\\par ";
        WriteFile(HelpName, longText + "}");
        Form2->hide();
        Form1->Button7->click();
        QTRY_VERIFY(Form2->RichEdit1->verticalScrollBar()->maximum() > 0);
        QCOMPARE(Form2->RichEdit1->horizontalScrollBar()->maximum(), 0);
    }

    void helpFromWorkingDirectory()
    {
        WriteFile(HelpName, "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 Les {\\b param\\'e8tres}\\par et les boutons}");
        WriteFile(BesideProgram(), "{\\rtf1 mauvais fichier}");
        Form1->Button7->click();
        QVERIFY(Form2->isVisible());
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(Form2->RichEdit1->toPlainText(), QString::fromUtf8("Les paramètres\net les boutons"));
        const QTextBlock first = Form2->RichEdit1->document()->begin();
        auto fragment = first.begin();
        ++fragment;
        QCOMPARE(fragment.fragment().text(), QString::fromUtf8("paramètres"));
        QVERIFY(fragment.fragment().charFormat().fontWeight() >= QFont::Bold);
    }

    void helpBesideProgram()
    {
        WriteFile(BesideProgram(), "{\\rtf1 \\'e0 c\\'f4t\\'e9 du programme}");
        Form1->Button7->click();
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(Form2->RichEdit1->toPlainText(), QString::fromUtf8("à côté du programme"));
    }

    // Where the help is found, for each combination of the three places that hold it.
    void findHelpDocument_data()
    {
        QTest::addColumn<bool>("inWorking");
        QTest::addColumn<bool>("besideProgram");
        QTest::addColumn<bool>("inData");
        QTest::addColumn<QString>("found");
        QTest::newRow("nowhere") << false << false << false << QString();
        QTest::newRow("working only") << true << false << false << "work";
        QTest::newRow("working first") << true << true << true << "work";
        QTest::newRow("beside the program") << false << true << true << "prefix/bin";
        QTest::newRow("install data folder") << false << false << true << "prefix/share/distorsia";
    }
    void findHelpDocument()
    {
        QFETCH(bool, inWorking);
        QFETCH(bool, besideProgram);
        QFETCH(bool, inData);
        QFETCH(QString, found);
        QTemporaryDir root;
        const QDir dir(root.path());
        for (const char* folder : {"work", "prefix/bin", "prefix/share/distorsia"})
            QVERIFY(dir.mkpath(QString::fromUtf8(folder)));
        const std::pair<bool, const char*> places[] = {
            {inWorking, "work"}, {besideProgram, "prefix/bin"}, {inData, "prefix/share/distorsia"}};
        for (const auto& [present, folder] : places) {
            if (present)
                WriteFile(dir.filePath(QString::fromUtf8(folder) + "/" + HelpName), "{\\rtf1 x}");
        }
        // A folder of that name is not the help.
        QVERIFY(dir.mkpath(QStringLiteral("prefix/bin/") + (besideProgram ? QStringLiteral("other") : HelpName)));
        const QString expected = found.isEmpty() ? QString() : dir.filePath(found + "/" + HelpName);
        QCOMPARE(FindHelpDocument(dir.filePath("work"), dir.filePath("prefix/bin")), expected);
    }

    void missingFileKeepsPreviousContent()
    {
        // First opening without the file: the error, then the window opens empty.
        Form1->Button7->click();
        QCOMPARE(dialogs_->errors, std::vector<std::string>{MissingFileError});
        QVERIFY(Form2->isVisible());
        QVERIFY(Form2->RichEdit1->toPlainText().isEmpty());

        WriteFile(HelpName, "{\\rtf1 premier contenu}");
        Form2->close();
        Form1->Button7->click();
        QCOMPARE(Form2->RichEdit1->toPlainText(), QStringLiteral("premier contenu"));

        // The file goes away: the error again, and the window shows what it showed before.
        QVERIFY(QFile::remove(HelpName));
        Form2->close();
        dialogs_->Clear();
        Form1->Button7->click();
        QCOMPARE(dialogs_->errors, std::vector<std::string>{MissingFileError});
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->RichEdit1->toPlainText(), QStringLiteral("premier contenu"));
    }

    void oversizedFileRefusedContentKept()
    {
        WriteFile(HelpName, "{\\rtf1 contenu}");
        Form1->Button7->click();
        Form2->close();
        // Far beyond any help file: refused before it is read (the file is sparse on disk).
        QFile file(HelpName);
        QVERIFY(file.resize(64LL * 1024 * 1024 + 1));
        Form1->Button7->click();
        QCOMPARE(dialogs_->errors, std::vector<std::string>{"Erreur au chargement du flux."});
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->RichEdit1->toPlainText(), QStringLiteral("contenu"));
    }

    void reloadedAtEveryOpeningOnly()
    {
        WriteFile(HelpName, "{\\rtf1 version 1}");
        Form1->Button7->click();
        QCOMPARE(Form2->RichEdit1->toPlainText(), QStringLiteral("version 1"));

        // "Aide" on the open window only brings it forward; what the user typed stays.
        WriteFile(HelpName, "{\\rtf1 version 2}");
        Form2->RichEdit1->setPlainText(QStringLiteral("notes de l'élève"));
        Form1->Button7->click();
        QVERIFY(Form2->isVisible());
        QCOMPARE(Form2->RichEdit1->toPlainText(), QStringLiteral("notes de l'élève"));

        // Closed and opened again: the file as it is now, the typing lost.
        Form2->close();
        QVERIFY(!Form2->isVisible());
        Form1->Button7->click();
        QCOMPARE(Form2->RichEdit1->toPlainText(), QStringLiteral("version 2"));
        QVERIFY(dialogs_->errors.empty());
    }

    void plainTextShownAsText()
    {
        WriteFile(HelpName, "Aide en texte simple : {\\b pas du RTF}\r\nLigne 2, accentu\xe9\x65");
        Form1->Button7->click();
        QVERIFY(dialogs_->errors.empty());
        QTextDocument* document = Form2->RichEdit1->document();
        QCOMPARE(document->blockCount(), 2);
        QCOMPARE(document->begin().text(), QStringLiteral("Aide en texte simple : {\\b pas du RTF}"));
        QCOMPARE(document->lastBlock().text(), QString::fromUtf8("Ligne 2, accentuée"));
        QCOMPARE(document->begin().charFormat().fontWeight(), int(QFont::Normal));
    }

    void everyWindowHasTheProgramIcon()
    {
        QVERIFY(!QApplication::windowIcon().isNull());
        for (const int size : {16, 32, 48})
            QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(size, size)));
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2),
                                static_cast<QWidget*>(AboutBox), static_cast<QWidget*>(Form4)})
            QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        const QPixmap shown = AboutBox->ProgramIcon->pixmap();
        QCOMPARE(shown.size(), QSize(32, 32));
        QVERIFY(shown.toImage().pixelColor(16, 16).alpha() > 0);
    }

    void aboutBoxTexts()
    {
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("A propos"));
        QCOMPARE(AboutBox->Version->text(), QStringLiteral("Version 1.06"));
        QCOMPARE(AboutBox->OKButton->text(), QStringLiteral("OK"));
        QVERIFY(AboutBox->OKButton->isDefault());
        for (QLabel* credit : {AboutBox->ProductName, AboutBox->Label1, AboutBox->Label2, AboutBox->Label3})
            QVERIFY(!credit->text().isEmpty());
        QVERIFY(AboutBox->Label1->wordWrap() && AboutBox->Label2->wordWrap() && AboutBox->Label3->wordWrap());
    }

    void aboutBoxLayout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Panel1") << "Panel1" << QRect(0, 8, 281, 169);
        QTest::newRow("ProgramIcon") << "ProgramIcon" << QRect(15, 37, 32, 32);
        QTest::newRow("ProductName") << "ProductName" << QRect(45, 2, 180, 13);
        QTest::newRow("Version") << "Version" << QRect(114, 20, 59, 13);
        QTest::newRow("Label1") << "Label1" << QRect(73, 48, 122, 26);
        QTest::newRow("Label2") << "Label2" << QRect(34, 87, 213, 40);
        QTest::newRow("Label3") << "Label3" << QRect(42, 134, 155, 26);
        QTest::newRow("OKButton") << "OKButton" << QRect(111, 180, 75, 25);
    }
    void aboutBoxLayout()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        const std::pair<const char*, QWidget*> controls[] = {
            {"Panel1", AboutBox->Panel1},   {"ProgramIcon", AboutBox->ProgramIcon}, {"ProductName", AboutBox->ProductName},
            {"Version", AboutBox->Version}, {"Label1", AboutBox->Label1},           {"Label2", AboutBox->Label2},
            {"Label3", AboutBox->Label3},   {"OKButton", AboutBox->OKButton},
        };
        for (const auto& [name, widget] : controls) {
            if (control != QLatin1String(name))
                continue;
            auto* label = qobject_cast<QLabel*>(widget);
            if (label != nullptr && !label->wordWrap() && label->pixmap().isNull()) {
                // A one-line label may grow around its middle so that its text is never cut.
                QVERIFY(qAbs(widget->geometry().center().x() - geometry.center().x()) <= 1);
                QCOMPARE(widget->y(), geometry.y());
                QCOMPARE(widget->height(), geometry.height());
                QVERIFY(widget->width() >= geometry.width());
                QVERIFY(label->sizeHint().width() <= widget->width());
            } else {
                QCOMPARE(widget->geometry(), geometry);
            }
            if (label != nullptr && label->wordWrap())
                QVERIFY(label->heightForWidth(label->width()) <= label->height() + 2);
        }
        // The dialog frame is of a fixed size.
        QCOMPARE(AboutBox->size(), QSize(298, 213));
        QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
    }

    void aboutBoxCentredThenWhereLeft()
    {
        Form1->Button9->click();
        QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint offCentre = AboutBox->frameGeometry().center() - screen.center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the frame is centred on the screen");
        AboutBox->move(40, 50);
        AboutBox->OKButton->click();
        QVERIFY(!AboutBox->isVisible());
        Form1->Button9->click();
        QVERIFY(AboutBox->isVisible());
        QCOMPARE(AboutBox->pos(), QPoint(40, 50));
    }

    void aboutBoxClosesWithOkOrEnter_data()
    {
        QTest::addColumn<int>("key"); // 0: a click on OK
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void aboutBoxClosesWithOkOrEnter()
    {
        QFETCH(int, key);
        Form1->Button9->click();
        QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
        if (key == 0)
            QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
        else
            QTest::keyClick(AboutBox, Qt::Key(key));
        QVERIFY(!AboutBox->isVisible());
        QVERIFY(dialogs_->errors.empty());
    }

private:
    static QString BesideProgram() { return QDir(QCoreApplication::applicationDirPath()).filePath(HelpName); }

    std::unique_ptr<testing::RecordingDialogs> dialogs_;
    std::unique_ptr<QTemporaryDir> working_;
};

QTEST_MAIN(HelpAboutTest)
#include "test_help_about.moc"
