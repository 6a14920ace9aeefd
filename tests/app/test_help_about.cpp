// Guards the quick-help window and the About box as a student uses them: the help read from the
// working directory, or else beside the program or in the install's data folder; a missing or
// oversized file reported with its box while the window still opens with what it showed before;
// the large documents that once froze the window shown after a reading on another thread, or
// refused with the size in the message; a document too tall for Qt's layout (large letters, line
// or paragraph spacing, hundreds of thousands of lines) shown cut with a note instead of freezing
// the window for good, at its size and at its narrowest; a document of more characters than Qt
// lays out in a short step kept whole (the window then stops answering for a second); the
// shipped help, cut or not, naming what the student sees;
// the file read afresh at every opening but not when "Aide" is clicked on an open window; plain
// text shown as it is; the window's place, size and edit settings; the About box's texts, layout,
// fixed size, first centring and remembered place, closing with OK and with Enter; every window
// carrying the program's icon (a resource the linker could drop).
#include "help/about_box.hpp"
#include "shell/application.hpp"
#include "harmonic_window/harmonic_window.hpp"
#include "help/help_document_reader.hpp"
#include "help/help_window.hpp"
#include "main_window/main_window.hpp"
#include "bench/param_set.hpp"
#include "support/large_documents.hpp"
#include "support/parameter_texts.hpp"
#include "support/program_windows.hpp"
#include "support/named_controls.hpp"

#include <QAbstractTextDocumentLayout>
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

#include <filesystem>
#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using namespace distorsia::testing;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

const QString HelpName = QStringLiteral("aideR.rtf");
const std::string MissingFileError = "Impossible d'ouvrir le fichier aideR.rtf.";
// The note that ends a document cut to the height Qt can lay out.
const QString CutNote =
    QString::fromUtf8("[Le document d'aide est trop long pour être affiché en entier : il est coupé ici.]");
// The tallest document Qt's layout can place, in pixels: its coordinates are 26.6 fixed point.
constexpr double QtLayoutLimit = 8'388'607;

} // namespace

class HelpAboutTest : public QObject, private testing::ProgramWindows {
    Q_OBJECT

private slots:
    // Each test starts the program's windows afresh (with the application font and the icon),
    // in a working directory of its own.
    void init()
    {
        PrepareProgram();
        windows_ = CreateWindows();
        main_ = &windows_->main;
        help_ = &windows_->help;
        about_ = &windows_->about;
        harmonics_ = &windows_->harmonics;
        main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(main_));
        working_ = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir::setCurrent(working_->path()));
        dialogs_->Clear();
    }
    void cleanup()
    {
        QFile::remove(BesideProgram());
        QDir::setCurrent(QCoreApplication::applicationDirPath());
        working_.reset();
        windows_.reset();
        ForgetProgram();
    }

    void helpWindowSettings()
    {
        QCOMPARE(help_->windowTitle(), QStringLiteral("    Aide rapide"));
        const Qt::WindowFlags flags = help_->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(help_->pos(), QPoint(192, 107));
        QCOMPARE(help_->size(), QSize(696, 480));
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->font().pointSize(), 12);
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->lineWrapMode(), QTextEdit::WidgetWidth);
        QVERIFY(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText().isEmpty());

        WriteFile(HelpName, "{\\rtf1 Aide}");
        Named<QPushButton>(*main_, "Button7")->click();
        QVERIFY(QTest::qWaitForWindowExposed(help_));
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->geometry(), help_->rect()); // fills the window
        // Editable, and Tab types a tab instead of leaving the field.
        Named<QTextEdit>(*help_, "RichEdit1")->setFocus();
        Named<QTextEdit>(*help_, "RichEdit1")->moveCursor(QTextCursor::End);
        QTest::keyClick(Named<QTextEdit>(*help_, "RichEdit1"), Qt::Key_Tab);
        QTest::keyClicks(Named<QTextEdit>(*help_, "RichEdit1"), QStringLiteral("x"));
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("Aide\tx"));
        // A long document scrolls vertically only.
        QByteArray longText = "{\\rtf1 ";
        for (int i = 0; i < 200; ++i)
            longText += "Une ligne assez longue pour passer \\u224? la ligne dans la fen\\'eatre d'aide.\\par ";
        WriteFile(HelpName, longText + "}");
        help_->hide();
        Named<QPushButton>(*main_, "Button7")->click();
        QTRY_VERIFY(Named<QTextEdit>(*help_, "RichEdit1")->verticalScrollBar()->maximum() > 0);
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->horizontalScrollBar()->maximum(), 0);
    }

    void helpFromWorkingDirectory()
    {
        WriteFile(HelpName, "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\\f0 Les {\\b param\\'e8tres}\\par et les boutons}");
        WriteFile(BesideProgram(), "{\\rtf1 mauvais fichier}");
        Named<QPushButton>(*main_, "Button7")->click();
        QVERIFY(help_->isVisible());
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QString::fromUtf8("Les paramètres\net les boutons"));
        const QTextBlock first = Named<QTextEdit>(*help_, "RichEdit1")->document()->begin();
        auto fragment = first.begin();
        ++fragment;
        QCOMPARE(fragment.fragment().text(), QString::fromUtf8("paramètres"));
        QVERIFY(fragment.fragment().charFormat().fontWeight() >= QFont::Bold);
    }

    void helpBesideProgram()
    {
        WriteFile(BesideProgram(), "{\\rtf1 \\'e0 c\\'f4t\\'e9 du programme}");
        Named<QPushButton>(*main_, "Button7")->click();
        QVERIFY(dialogs_->errors.empty());
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QString::fromUtf8("à côté du programme"));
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
        Named<QPushButton>(*main_, "Button7")->click();
        QCOMPARE(dialogs_->errors, std::vector<std::string>{MissingFileError});
        QVERIFY(help_->isVisible());
        QVERIFY(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText().isEmpty());

        WriteFile(HelpName, "{\\rtf1 premier contenu}");
        help_->close();
        Named<QPushButton>(*main_, "Button7")->click();
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("premier contenu"));

        // The file goes away: the error again, and the window shows what it showed before.
        QVERIFY(QFile::remove(HelpName));
        help_->close();
        dialogs_->Clear();
        Named<QPushButton>(*main_, "Button7")->click();
        QCOMPARE(dialogs_->errors, std::vector<std::string>{MissingFileError});
        QVERIFY(help_->isVisible());
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("premier contenu"));
    }

    // The shapes of document that froze the window, at the sizes they did: read on another
    // thread when large, and shown, cut with a note where Qt's layout could not place them; or
    // refused at once with the sizes when too large. The previous content stays until then.
    void largeDocumentShownOrRefused_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("cut"); // 1 cut with its note, 0 refused
        QTest::addColumn<QString>("refusal");
        const auto row = [](const char* name, LargeShape shape, qint64 bytes, int cut, const char* refusal = "") {
            QTest::newRow(name) << int(shape) << bytes << cut << QString::fromUtf8(refusal);
        };
        row("one paragraph of 450,000 line breaks", LargeShape::LineBreaks, 450'000 * 6, 1);
        row("5 MB without a space", LargeShape::UnbrokenRun, 5'000'000, 1);
        row("450,000 short paragraphs", LargeShape::ShortParagraphs, 450'000 * 6, 1);
        row("25,000 letters of 400 points", LargeShape::LargestLetters, 25'000 * 2, 1);
        row("20,000 lines exactly 22 inches tall", LargeShape::ExactLineSpacing, 20'000 * 6, 1);
        row("20,000 lines at least 22 inches tall", LargeShape::LeastLineSpacing, 20'000 * 6, 1);
        row("4,000 paragraphs with 22 inches above and below", LargeShape::ParagraphSpacing, 4'000 * 6, 1);
        row("300 kB of ordinary paragraphs, short but too many characters", LargeShape::OrdinaryParagraphs, 300'000, 1);
        row("60 MB of ordinary paragraphs", LargeShape::OrdinaryParagraphs, 60'000'000, 0,
            "Le document d'aide est trop volumineux pour être affiché (60 Mo ; au plus 8 Mo).");
        row("just above the limit", LargeShape::OrdinaryParagraphs, 8'000'001, 0,
            "Le document d'aide est trop volumineux pour être affiché (9 Mo ; au plus 8 Mo).");
    }
    void largeDocumentShownOrRefused()
    {
        QFETCH(int, shape);
        QFETCH(qint64, bytes);
        QFETCH(int, cut);
        QFETCH(QString, refusal);
        WriteFile(HelpName, "{\\rtf1 contenu}");
        Named<QPushButton>(*main_, "Button7")->click();
        help_->close();

        std::string document = testing::MakeLargeDocument(testing::LargeShape(shape), static_cast<std::size_t>(bytes));
        if (!refusal.isEmpty())
            document.resize(static_cast<std::size_t>(bytes)); // the size in the message is the file's
        WriteFile(HelpName, QByteArray::fromStdString(document));
        Named<QPushButton>(*main_, "Button7")->click();
        QVERIFY(help_->isVisible());
        if (!refusal.isEmpty()) {
            QCOMPARE(dialogs_->errors, std::vector<std::string>{refusal.toStdString()});
            QVERIFY(!help_->IsReadingDocument());
            QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("contenu"));
            return;
        }
        if (bytes > 64 * 1024) {
            // Read on the other thread: the window answers meanwhile and still shows what it showed.
            QVERIFY(help_->IsReadingDocument());
            QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("contenu"));
        }
        // A ceiling against a hang only; the time per megabyte is the benchmark's.
        QTRY_VERIFY_WITH_TIMEOUT(!help_->IsReadingDocument(), 120'000);
        QVERIFY(dialogs_->errors.empty());
        QTextDocument* shown = Named<QTextEdit>(*help_, "RichEdit1")->document();
        const bool noted = shown->lastBlock().text() == CutNote;
        if (cut == 1)
            QVERIFY(noted);
        // A cut document keeps what fits: up to the characters' bound, or most of the height.
        QVERIFY(shown->characterCount() <= MaxHelpDocumentCharacters + CutNote.size() + 2);
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->textCursor().position(), 0);
        // The rich edit keeps its settings with the new document, and its font.
        QCOMPARE(shown->defaultFont().pointSize(), 12);
        QCOMPARE(shown->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Qt lays it out to its end, within the height its fixed point can place, at the
        // window's size and at its narrowest; a cut document keeps most of what fits.
        for (const int width : {help_->width(), help_->minimumSizeHint().width()}) {
            help_->resize(width, help_->height());
            const double height = shown->documentLayout()->documentSize().height();
            QVERIFY2(height < QtLayoutLimit, qPrintable(QString::number(height)));
            if (noted)
                QVERIFY2(height > 1'000'000 || shown->characterCount() > MaxHelpDocumentCharacters * 9 / 10,
                         qPrintable(QString::number(height)));
        }
    }

    // Opened again while a large document is still being read: only the last reading is shown.
    void reopenedWhileReadingShowsTheLastReading()
    {
        WriteFile(HelpName, QByteArray::fromStdString(testing::MakeLargeDocument(testing::LargeShape::ShortParagraphs, 600'000)));
        Named<QPushButton>(*main_, "Button7")->click();
        QVERIFY(help_->IsReadingDocument());
        help_->close();
        WriteFile(HelpName, "{\\rtf1 petit}");
        Named<QPushButton>(*main_, "Button7")->click();
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("petit"));
        // The earlier reading ends later and is dropped.
        QTest::qWait(3000);
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("petit"));
        QVERIFY(dialogs_->errors.empty());
    }

    void reloadedAtEveryOpeningOnly()
    {
        WriteFile(HelpName, "{\\rtf1 version 1}");
        Named<QPushButton>(*main_, "Button7")->click();
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("version 1"));

        // "Aide" on the open window only brings it forward; what the user typed stays.
        WriteFile(HelpName, "{\\rtf1 version 2}");
        Named<QTextEdit>(*help_, "RichEdit1")->setPlainText(QStringLiteral("notes de l'élève"));
        Named<QPushButton>(*main_, "Button7")->click();
        QVERIFY(help_->isVisible());
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("notes de l'élève"));

        // Closed and opened again: the file as it is now, the typing lost.
        help_->close();
        QVERIFY(!help_->isVisible());
        Named<QPushButton>(*main_, "Button7")->click();
        QCOMPARE(Named<QTextEdit>(*help_, "RichEdit1")->toPlainText(), QStringLiteral("version 2"));
        QVERIFY(dialogs_->errors.empty());
    }

    void plainTextShownAsText()
    {
        WriteFile(HelpName, "Aide en texte simple : {\\b pas du RTF}\r\nLigne 2, accentu\xe9\x65");
        Named<QPushButton>(*main_, "Button7")->click();
        QVERIFY(dialogs_->errors.empty());
        QTextDocument* document = Named<QTextEdit>(*help_, "RichEdit1")->document();
        QCOMPARE(document->blockCount(), 2);
        QCOMPARE(document->begin().text(), QStringLiteral("Aide en texte simple : {\\b pas du RTF}"));
        QCOMPARE(document->lastBlock().text(), QString::fromUtf8("Ligne 2, accentuée"));
        QCOMPARE(document->begin().charFormat().fontWeight(), int(QFont::Normal));
    }

    // The help the program ships: it must read cleanly and name what a student sees on screen.
    void shippedHelpNamesEveryParameterButtonAndChart()
    {
        const auto shipped = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "aideR.rtf";
        QVERIFY(QFile::copy(QString::fromStdString(shipped.string()), HelpName));
        Named<QPushButton>(*main_, "Button7")->click();
        // Past 64 KiB the help is read on another thread: its text comes when that is done.
        QTRY_VERIFY_WITH_TIMEOUT(!help_->IsReadingDocument(), 10'000);
        QVERIFY(dialogs_->errors.empty());
        const QString text = Named<QTextEdit>(*help_, "RichEdit1")->toPlainText();
        QVERIFY(!text.isEmpty());
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        QVERIFY(!text.contains(CutNote));
        for (int k = 1; k <= ParamCount; ++k) {
            const std::string_view label = testing::StartUpRows[static_cast<std::size_t>(k)].caption;
            QVERIFY2(text.contains(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()))), label.data());
        }
        for (const char* shown : {"Appliquer non-linéarité", "Rééchantillonner", "Créer le Wave", "Défaut", "Linéaire",
                                  "Tout à 1", "Zoom 40 x", "Zoom 1 x", "Aide", "A propos...", "Créer Waves", "escalier",
                                  "interpolée", "Courbe de réponse", "Représentations temporelles",
                                  "Représentation fréquentielle"})
            QVERIFY2(text.contains(QString::fromUtf8(shown)), shown);
    }

    void everyWindowHasTheProgramIcon()
    {
        QVERIFY(!QApplication::windowIcon().isNull());
        for (const int size : {16, 32, 48})
            QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(size, size)));
        for (QWidget* window : {static_cast<QWidget*>(main_), static_cast<QWidget*>(help_),
                                static_cast<QWidget*>(about_), static_cast<QWidget*>(harmonics_),
                                static_cast<QWidget*>(&windows_->lineAnalysis)})
            QCOMPARE(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        const QPixmap shown = Named<QLabel>(*about_, "ProgramIcon")->pixmap();
        QCOMPARE(shown.size(), QSize(32, 32));
        QVERIFY(shown.toImage().pixelColor(16, 16).alpha() > 0);
    }

    void aboutBoxTexts()
    {
        QCOMPARE(about_->windowTitle(), QStringLiteral("A propos"));
        QCOMPARE(Named<QLabel>(*about_, "Version")->text(), QStringLiteral("Version 1.06"));
        QCOMPARE(Named<QPushButton>(*about_, "OKButton")->text(), QStringLiteral("OK"));
        QVERIFY(Named<QPushButton>(*about_, "OKButton")->isDefault());
        for (QLabel* credit : {Named<QLabel>(*about_, "ProductName"), Named<QLabel>(*about_, "Label1"), Named<QLabel>(*about_, "Label2"), Named<QLabel>(*about_, "Label3")})
            QVERIFY(!credit->text().isEmpty());
        QVERIFY(Named<QLabel>(*about_, "Label1")->wordWrap() && Named<QLabel>(*about_, "Label2")->wordWrap() && Named<QLabel>(*about_, "Label3")->wordWrap());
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
            {"Panel1", Named<QWidget>(*about_, "Panel1")},   {"ProgramIcon", Named<QLabel>(*about_, "ProgramIcon")}, {"ProductName", Named<QLabel>(*about_, "ProductName")},
            {"Version", Named<QLabel>(*about_, "Version")}, {"Label1", Named<QLabel>(*about_, "Label1")},           {"Label2", Named<QLabel>(*about_, "Label2")},
            {"Label3", Named<QLabel>(*about_, "Label3")},   {"OKButton", Named<QPushButton>(*about_, "OKButton")},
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
        QCOMPARE(about_->size(), QSize(298, 213));
        QCOMPARE(about_->minimumSize(), about_->maximumSize());
    }

    void aboutBoxCentredThenWhereLeft()
    {
        Named<QPushButton>(*main_, "Button9")->click();
        QVERIFY(QTest::qWaitForWindowExposed(about_));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint offCentre = about_->frameGeometry().center() - screen.center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the frame is centred on the screen");
        about_->move(40, 50);
        Named<QPushButton>(*about_, "OKButton")->click();
        QVERIFY(!about_->isVisible());
        Named<QPushButton>(*main_, "Button9")->click();
        QVERIFY(about_->isVisible());
        QCOMPARE(about_->pos(), QPoint(40, 50));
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
        Named<QPushButton>(*main_, "Button9")->click();
        QVERIFY(QTest::qWaitForWindowExposed(about_));
        if (key == 0)
            QTest::mouseClick(Named<QPushButton>(*about_, "OKButton"), Qt::LeftButton);
        else
            QTest::keyClick(about_, Qt::Key(key));
        QVERIFY(!about_->isVisible());
        QVERIFY(dialogs_->errors.empty());
    }

private:
    static QString BesideProgram() { return QDir(QCoreApplication::applicationDirPath()).filePath(HelpName); }

    std::unique_ptr<QTemporaryDir> working_;
    TForm1* main_ = nullptr;
    TForm2* help_ = nullptr;
    TAboutBox* about_ = nullptr;
    TForm4* harmonics_ = nullptr;
};

QTEST_MAIN(HelpAboutTest)
#include "test_help_about.moc"
