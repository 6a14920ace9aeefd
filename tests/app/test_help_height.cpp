// Guards the cut that keeps a help document within the height Qt can lay out: a document cut
// although it fits, or kept although it does not; the count of a line's height wrong for exact,
// least or proportional line spacing, for space above and below a paragraph, for indents that
// leave a line no room (one letter a line), or for text in the document's default font; a
// paragraph taller than the bound kept whole instead of cut between its lines; text lost before
// the cut or kept after it; the note missing, not last, or not in the document's font; a cut
// document that Qt's own layout still finds taller than the bound; the same faults when the
// height is counted while the document is read and the reading stops at the cut; a bound on
// characters passed by one (a paragraph end miscounted), cut at the wrong paragraph, leaving an
// empty paragraph before the note, or not cutting inside one endless word; a paragraph holding a
// picture that crashed the count, or a picture too tall for the room left kept.
#include "help/document_height.hpp"
#include "rtf/document_loader.hpp"
#include "support/large_documents.hpp"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>

using namespace distorsia;
using namespace distorsia::app;
using distorsia::testing::LargeShape;
using distorsia::testing::MakeLargeDocument;

namespace {

const QString Note = QStringLiteral("[coupé]");

// The help text's font: 12 points.
void SetHelpFont(QTextDocument& document)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    document.setDefaultFont(font);
}

void Load(const QByteArray& rtf, QTextDocument& document)
{
    SetHelpFont(document);
    rtf::LoadDocument(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())), document);
}

// The height Qt's own layout gives the document at `width`.
double LaidOutHeight(QTextDocument& document, double width)
{
    document.setTextWidth(width);
    return document.documentLayout()->documentSize().height();
}

} // namespace

class HelpHeightTest : public QObject {
    Q_OBJECT

private slots:
    // Lines of exactly 100 pixels (\sl-1500), so that what fits is known by hand; a bound of
    // N × 100 + 60 pixels leaves room for N lines, the note and the document's margins.
    void cutBetweenLines_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<double>("maxHeight");
        QTest::addColumn<QString>("kept"); // the plain text before the note, or all of it
        QTest::addColumn<bool>("cut");
        const QByteArray tenParagraphs = "a\\par b\\par c\\par d\\par e\\par f\\par g\\par h\\par i\\par j}";
        QTest::newRow("ten lines, room for five") << "{\\rtf1\\sl-1500 " + tenParagraphs << 560.0
                                                  << QStringLiteral("a\nb\nc\nd\ne") << true;
        QTest::newRow("ten lines, room for ten") << "{\\rtf1\\sl-1500 " + tenParagraphs << 1060.0
                                                 << QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\ni\nj") << false;
        QTest::newRow("50 px above and below each paragraph")
            << "{\\rtf1\\sl-1500\\sb750\\sa750 " + tenParagraphs << 460.0 << QStringLiteral("a\nb") << true;
        QTest::newRow("lines of at least 100 px") << "{\\rtf1\\sl1500 " + tenParagraphs << 360.0
                                                  << QStringLiteral("a\nb\nc") << true;
        QTest::newRow("one paragraph of ten lines, cut inside")
            << QByteArray("{\\rtf1\\sl-1500 a\\line b\\line c\\line d\\line e\\line f\\line g\\line h\\line i\\line j}")
            << 560.0 << QStringLiteral("a\nb\nc\nd\ne") << true;
        QTest::newRow("indents leave no room: a letter a line at most")
            << QByteArray("{\\rtf1\\sl-1500\\li4500\\ri4500 abcdefghij}") << 560.0 << QStringLiteral("abcde") << true;
        QTest::newRow("space below alone too much") << QByteArray("{\\rtf1\\sl-1500\\sa30000 a\\par b}") << 560.0
                                                    << QStringLiteral("a") << true;
        QTest::newRow("not even the first line") << "{\\rtf1\\sl-1500 " + tenParagraphs << 60.0 << QString() << true;
        // A picture of 100 × 300 px in a paragraph of its own between two lines of 100 px.
        QImage picture(10, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        const QByteArray withPicture = "{\\rtf1\\sl-1500 a\\par\\pard {\\pict\\pngblip\\picwgoal1500\\pichgoal4500 " +
                                       png.toHex() + "}\\par\\sl-1500 b}";
        QTest::newRow("a picture with room for it") << withPicture << 1060.0 << QStringLiteral("a\n\uFFFC\nb") << false;
        QTest::newRow("a picture taller than the room left") << withPicture << 360.0 << QStringLiteral("a") << true;
    }
    void cutBetweenLines()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(double, maxHeight);
        QFETCH(QString, kept);
        QFETCH(bool, cut);
        QTextDocument document;
        Load(rtf, document);
        QCOMPARE(CutToHeight(document, {400, maxHeight, Note}), cut);
        if (!cut) {
            QCOMPARE(document.toPlainText(), kept);
            return;
        }
        QCOMPARE(document.toPlainText(), kept.isEmpty() ? Note : kept + u'\n' + Note);
        const QTextBlock note = document.lastBlock();
        QCOMPARE(note.text(), Note);
        const QTextCharFormat format = note.begin().fragment().charFormat();
        QCOMPARE(format.font().pointSize(), 12);
        QVERIFY(format.fontItalic());
        QCOMPARE(note.blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));
        QVERIFY(!document.isUndoAvailable());
        QVERIFY(LaidOutHeight(document, 400) <= maxHeight);
    }

    // The shapes that froze the window, at small sizes: cut where Qt's own layout, at the width
    // measured and wider, stays within the bound, and not much earlier.
    void tallShapesWithinTheBound_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        const auto shape = [](LargeShape s, std::size_t bytes) {
            return QByteArray::fromStdString(MakeLargeDocument(s, bytes));
        };
        QTest::newRow("400-point letters") << shape(LargeShape::LargestLetters, 4'000);
        QTest::newRow("lines exactly 22 inches tall") << shape(LargeShape::ExactLineSpacing, 1'000);
        QTest::newRow("lines at least 22 inches tall") << shape(LargeShape::LeastLineSpacing, 1'000);
        QTest::newRow("22 inches above and below") << shape(LargeShape::ParagraphSpacing, 1'000);
        QTest::newRow("line breaks in one paragraph") << shape(LargeShape::LineBreaks, 20'000);
        QTest::newRow("a run without a space") << shape(LargeShape::UnbrokenRun, 40'000);
        QTest::newRow("ordinary paragraphs") << shape(LargeShape::OrdinaryParagraphs, 100'000);
        QByteArray tripled = "{\\rtf1\\sl720\\slmult1 ";
        for (int i = 0; i < 2'000; ++i)
            tripled += "triple interligne\\par ";
        QTest::newRow("triple line spacing") << tripled + "}";
        QTest::newRow("plain text, in the document's font") << QByteArray("une ligne de texte simple\n").repeated(3'000);
    }
    void tallShapesWithinTheBound()
    {
        QFETCH(QByteArray, rtf);
        constexpr double MaxHeight = 30'000;
        QTextDocument document;
        Load(rtf, document);
        // Laid out on a copy: the help reads its documents before any layout exists.
        const std::unique_ptr<QTextDocument> copy(document.clone());
        QVERIFY(LaidOutHeight(*copy, 200) > MaxHeight);
        QVERIFY(CutToHeight(document, {200, MaxHeight, Note}));
        QCOMPARE(document.lastBlock().text(), Note);
        const double height = LaidOutHeight(document, 200);
        QVERIFY2(height <= MaxHeight, qPrintable(QString::number(height)));
        // Qt lets the space below a paragraph and the space above the next overlap; the count
        // adds them, so a document of spaced paragraphs is cut at about half the bound.
        QVERIFY2(height > MaxHeight / 3, qPrintable(QString::number(height)));
        QVERIFY(LaidOutHeight(document, 600) <= MaxHeight);
    }

    // Counted while the document is read, the reading stopping once it is too tall: the same
    // cut, the text before it whole and in order, for RTF paragraphs, one RTF paragraph of
    // line breaks and plain text lines.
    void countedWhileRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown"); // the plain text of the whole document
        QTest::newRow("RTF paragraphs") << "{\\rtf1 " + QByteArray("ligne\\par ").repeated(5'000) + "}"
                                        << QStringLiteral("ligne\n").repeated(5'000);
        QTest::newRow("one RTF paragraph of line breaks") << "{\\rtf1 " + QByteArray("ligne\\line ").repeated(5'000) + "}"
                                                          << QStringLiteral("ligne\n").repeated(5'000);
        QTest::newRow("plain text lines") << QByteArray("ligne\n").repeated(5'000)
                                          << QStringLiteral("ligne\n").repeated(5'000);
    }
    void countedWhileRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        constexpr double MaxHeight = 30'000;
        QTextDocument document;
        SetHelpFont(document);
        HeightCut cut(document, {200, MaxHeight, Note});
        rtf::LoadDocument(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), document,
                          [&cut] { return cut.CountFinishedBlocks(); });
        QVERIFY(cut.Finish());
        QCOMPARE(document.lastBlock().text(), Note);
        QString kept = document.toPlainText();
        kept.chop(Note.size() + 1);
        QVERIFY(kept.size() > 1'000);
        QVERIFY2(shown.startsWith(kept + u'\n'), qPrintable(kept.right(40)));
        const double height = LaidOutHeight(document, 200);
        QVERIFY2(height <= MaxHeight && height > MaxHeight / 2, qPrintable(QString::number(height)));
    }

    // At most N characters, paragraph ends included, the note apart: counted by hand on
    // paragraphs "ab", "cd", "ef" (three characters each with its end) and on one endless word.
    void cutAtCharacters_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("maxCharacters");
        QTest::addColumn<QString>("shown");
        const QByteArray three = "{\\rtf1 ab\\par cd\\par ef}";
        QTest::newRow("whole: nine characters") << three << 9 << QStringLiteral("ab\ncd\nef");
        QTest::newRow("at a paragraph's end") << three << 6 << QStringLiteral("ab\ncd\n") + Note;
        QTest::newRow("one character into a paragraph") << three << 7 << QStringLiteral("ab\ncd\ne\n") + Note;
        QTest::newRow("inside the first paragraph") << three << 1 << QStringLiteral("a\n") + Note;
        QTest::newRow("nothing") << three << 0 << Note;
        QTest::newRow("one endless word") << "{\\rtf1 " + QByteArray(10'000, 'x') + "}" << 4
                                          << QStringLiteral("xxxx\n") + Note;
    }
    void cutAtCharacters()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, maxCharacters);
        QFETCH(QString, shown);
        const HeightBound bound{200, 30'000, Note, maxCharacters};
        QTextDocument afterReading;
        Load(rtf, afterReading);
        QCOMPARE(CutToHeight(afterReading, bound), shown.endsWith(Note));
        QCOMPARE(afterReading.toPlainText(), shown);

        QTextDocument whileReading;
        SetHelpFont(whileReading);
        HeightCut cut(whileReading, bound);
        rtf::LoadDocument(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())), whileReading,
                          [&cut] { return cut.CountFinishedBlocks(); });
        QCOMPARE(cut.Finish(), shown.endsWith(Note));
        QCOMPARE(whileReading.toPlainText(), shown);
    }
};

QTEST_MAIN(HelpHeightTest)
#include "test_help_height.moc"
