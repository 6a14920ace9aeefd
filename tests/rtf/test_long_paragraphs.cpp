// Guards the cutting of over-long paragraphs into several text blocks, which keeps Qt's layout
// of a large help document from taking minutes: a block left longer than the limits, an endless
// word left without a place to wrap, a cut that shows or loses text (a line break lost or
// doubled, a word split, a character's two UTF-16 halves parted), a paragraph's space above,
// space below or first-line indent repeated on each of its blocks, an ordinary paragraph cut at
// all, and the same faults on the plain-text path.
#include "rtf/block_splitter.hpp"
#include "rtf/document_loader.hpp"
#include "support/large_documents.hpp"
#include "support/offscreen_gui.hpp"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <string>

using namespace distorsia::rtf;
using distorsia::testing::LargeShape;
using distorsia::testing::MakeLargeDocument;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new distorsia::testing::OffscreenGuiEnvironment);

constexpr QChar LineSeparator(u'\u2028');
constexpr QChar Wrap(WrapOpportunity);

void Load(const std::string& bytes, QTextDocument& document)
{
    LoadDocument(bytes, document);
}

// Every block within the limits: few line separators, a bounded length, and never more than
// BlockLimits::UnbrokenUnits units without a place to wrap.
void ExpectBlocksWithinLimits(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        EXPECT_LE(text.count(LineSeparator), BlockLimits::LinesPerBlock) << "block " << block.blockNumber();
        EXPECT_LE(text.size(), BlockLimits::UnitsBeforeWordCut + BlockLimits::UnbrokenUnits + 1)
            << "block " << block.blockNumber();
        int unbroken = 0;
        int longest = 0;
        for (const QChar unit : text) {
            unbroken = (unit == u' ' || unit == u'\t' || unit == LineSeparator || unit == Wrap) ? 0 : unbroken + 1;
            longest = std::max(longest, unbroken);
        }
        EXPECT_LE(longest, BlockLimits::UnbrokenUnits + 1) << "block " << block.blockNumber();
    }
}

struct ShapeCase {
    const char* name;
    LargeShape shape;
};

class LargeShapes : public ::testing::TestWithParam<ShapeCase> {};

// Each shape at a size well past the limits, yet small enough to check quickly: what is shown
// is the text read, apart from the wrap opportunities and the cuts, which the plain text shows
// as the line ends that a line separator gives too.
TEST_P(LargeShapes, BlocksWithinLimitsAndTextKept)
{
    const std::string rtf = MakeLargeDocument(GetParam().shape, 300'000);
    QTextDocument document;
    Load(rtf, document);
    ExpectBlocksWithinLimits(document);

    QString shown = document.toPlainText();
    shown.remove(Wrap);
    switch (GetParam().shape) {
    case LargeShape::LineBreaks:
        EXPECT_TRUE(shown == QString(static_cast<qsizetype>((rtf.size() - 13) / 6), u'\n'));
        EXPECT_GT(document.blockCount(), 1);
        break;
    case LargeShape::UnbrokenRun:
        shown.remove(u'\n');
        EXPECT_TRUE(shown == QString(static_cast<qsizetype>(rtf.size() - 13), u'x'));
        EXPECT_GT(document.blockCount(), 1);
        break;
    case LargeShape::ShortParagraphs:
    case LargeShape::OrdinaryParagraphs: {
        // Ordinary paragraphs are never cut: one block each, no wrap opportunity added.
        EXPECT_FALSE(document.toPlainText().contains(Wrap));
        qsizetype paragraphs = 0;
        for (std::size_t at = rtf.find("\\par"); at != std::string::npos; at = rtf.find("\\par", at + 1))
            ++paragraphs;
        EXPECT_EQ(document.blockCount(), paragraphs);
        break;
    }
    case LargeShape::LargestLetters:
    case LargeShape::ExactLineSpacing:
    case LargeShape::LeastLineSpacing:
    case LargeShape::ParagraphSpacing:
        ADD_FAILURE() << "a shape of height, not of length: the help window bounds it";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargeShapes,
                         ::testing::Values(ShapeCase{"LineBreaks", LargeShape::LineBreaks},
                                           ShapeCase{"UnbrokenRun", LargeShape::UnbrokenRun},
                                           ShapeCase{"ShortParagraphs", LargeShape::ShortParagraphs},
                                           ShapeCase{"OrdinaryParagraphs", LargeShape::OrdinaryParagraphs}),
                         [](const auto& shape) { return std::string(shape.param.name); });

// A paragraph of words longer than the limits: cut after a space, so no word is split.
TEST(LongParagraphs, WordsCutBetweenWords)
{
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 10'000; ++i)
        rtf += "mot" + std::to_string(i) + ' ';
    QTextDocument document;
    Load(rtf + "}", document);
    ExpectBlocksWithinLimits(document);
    EXPECT_GT(document.blockCount(), 1);
    for (QTextBlock block = document.begin(); block.next().isValid(); block = block.next())
        EXPECT_TRUE(block.text().endsWith(u' ')) << block.text().right(20).toStdString();
    QString shown = document.toPlainText();
    shown.remove(u'\n');
    EXPECT_TRUE(shown.toStdString() == rtf.substr(7));
}

// The paragraph's own properties stay where one paragraph shows them: space above and the
// first-line indent on its first block, space below on its last, margins and alignment on all.
TEST(LongParagraphs, ParagraphFormatSpreadOverItsBlocks)
{
    std::string rtf = "{\\rtf1 Avant\\par\\pard\\qc\\li600\\ri300\\fi450\\sb240\\sa120 ";
    for (int i = 0; i < 300; ++i)
        rtf += "ligne\\line ";
    rtf += "fin\\par\\pard Apr\\'e8s\\par}";
    QTextDocument document;
    Load(rtf, document);

    // 301 lines: 129 in each of the first two blocks (the cut takes a line separator's place), 43 in the last.
    ASSERT_EQ(document.blockCount(), 1 + 3 + 1);
    const QTextBlock first = document.findBlockByNumber(1);
    const QTextBlock middle = first.next();
    const QTextBlock last = middle.next();
    EXPECT_EQ(first.text().count(LineSeparator), BlockLimits::LinesPerBlock);
    EXPECT_EQ(middle.text().count(LineSeparator), BlockLimits::LinesPerBlock);
    EXPECT_TRUE(last.text().endsWith(QStringLiteral("ligne") + LineSeparator + QStringLiteral("fin")));

    const struct {
        QTextBlock block;
        double top, bottom, indent;
    } expected[] = {{first, 16, 0, 30}, {middle, 0, 0, 0}, {last, 0, 8, 0}};
    for (const auto& [block, top, bottom, indent] : expected) {
        const QTextBlockFormat format = block.blockFormat();
        EXPECT_EQ(format.topMargin(), top) << "block " << block.blockNumber();
        EXPECT_EQ(format.bottomMargin(), bottom) << "block " << block.blockNumber();
        EXPECT_EQ(format.textIndent(), indent) << "block " << block.blockNumber();
        EXPECT_EQ(format.leftMargin(), 40) << "block " << block.blockNumber();
        EXPECT_EQ(format.rightMargin(), 20) << "block " << block.blockNumber();
        EXPECT_TRUE(format.alignment() & Qt::AlignHCenter) << "block " << block.blockNumber();
    }
    EXPECT_EQ(last.next().text(), QString::fromUtf8("Après"));
    EXPECT_EQ(last.next().blockFormat().leftMargin(), 0);
}

// A line separator that ends the paragraph's last block still leaves its empty line.
TEST(LongParagraphs, CutAtTheLastLineKeepsTheEmptyLine)
{
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i <= BlockLimits::LinesPerBlock; ++i)
        rtf += "\\line ";
    QTextDocument document;
    Load(rtf + "\\par}", document);
    EXPECT_EQ(document.toPlainText(), QString(BlockLimits::LinesPerBlock + 1, u'\n'));
}

// Characters beyond the 16-bit range come as two halves, which no cut may part.
TEST(LongParagraphs, SurrogatePairsNeverParted)
{
    std::string rtf = "{\\rtf1\\uc0 ";
    for (int i = 0; i < 5'000; ++i)
        rtf += "\\u-10179\\u-8704"; // U+1F600
    QTextDocument document;
    Load(rtf + "}", document);
    ExpectBlocksWithinLimits(document);
    QString shown = document.toPlainText();
    EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
    shown.remove(Wrap);
    shown.remove(u'\n');
    QString expected;
    for (int i = 0; i < 5'000; ++i)
        expected += QString::fromUcs4(U"\U0001F600");
    EXPECT_TRUE(shown == expected);
}

// A plain-text help with endless lines: the same cuts, and the same text.
TEST(LongParagraphs, PlainTextLinesCutToo)
{
    const std::string run(100'000, 'y');
    std::string words;
    for (int i = 0; i < 10'000; ++i)
        words += "mot ";
    QTextDocument document;
    Load("court\n" + run + "\n" + words, document);
    ExpectBlocksWithinLimits(document);
    EXPECT_EQ(document.begin().text(), QStringLiteral("court"));
    QString shown = document.toPlainText();
    shown.remove(Wrap);
    shown.remove(u'\n');
    EXPECT_TRUE(shown.toStdString() == "court" + run + words);
}

} // namespace
