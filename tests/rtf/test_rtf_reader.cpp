// Guards the RTF reader against the faults that show up as a wrong help page: a paragraph mark
// lost or doubled, a format that leaks out of its group or is not switched off, a \'hh escape
// read in the wrong code page, a \uN whose fallback is shown as well, a font or colour taken
// from the wrong table entry, paragraph properties applied to the wrong paragraph, the content
// of skipped destinations (style sheet, \*, pictures, field instructions) shown as text, and
// bad input that crashes, loops or grows without bound; a PNG picture lost, shown at the wrong size
// or with the wrong pixels, shown where it is hidden, optional or of a kind not read, or decoded
// when it claims a huge size. The LibreOffice fixtures (made with
// soffice --headless --infilter="HTML (StarWriter)" --convert-to rtf from the .html beside
// them) are checked against their HTML sources.
#include "rtf/code_pages.hpp"
#include "rtf/document_loader.hpp"
#include "rtf/rtf_reader.hpp"
#include "support/offscreen_gui.hpp"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <iconv.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace distorsia::rtf;

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new distorsia::testing::OffscreenGuiEnvironment);

std::string Number(double value)
{
    return QString::number(value).toStdString();
}

// A character format in a few letters: only what differs from plain 12-point text.
std::string Describe(const QTextCharFormat& format)
{
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    if (format.fontWeight() >= QFont::Bold)
        add("b");
    if (format.fontItalic())
        add("i");
    if (format.fontUnderline())
        add("u");
    if (format.fontStrikeOut())
        add("s");
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        add("sup");
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        add("sub");
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() != 12.0)
        add(Number(format.fontPointSize()) + "pt");
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        add("f=" + families.join(',').toStdString());
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        add("fg" + format.foreground().color().name().toStdString());
    if (format.hasProperty(QTextFormat::BackgroundBrush))
        add("bg" + format.background().color().name().toStdString());
    return text;
}

// A paragraph format in a few letters, lengths in pixels.
std::string Describe(const QTextBlockFormat& format)
{
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
    if (format.alignment() & Qt::AlignHCenter)
        add("c");
    if (format.alignment() & Qt::AlignRight)
        add("r");
    if ((format.alignment() & Qt::AlignJustify) == Qt::AlignJustify)
        add("j");
    const std::pair<const char*, double> lengths[] = {
        {"li=", format.leftMargin()}, {"ri=", format.rightMargin()}, {"fi=", format.textIndent()},
        {"sb=", format.topMargin()},  {"sa=", format.bottomMargin()},
    };
    for (const auto& [name, value] : lengths) {
        if (value != 0.0)
            add(name + Number(value));
    }
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        add("lh=" + Number(format.lineHeight()) + "%");
    if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
        add("lh>=" + Number(format.lineHeight()));
    if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
        add("lh=" + Number(format.lineHeight()));
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        const char* kind = tab.type == QTextOption::RightTab    ? "r"
                           : tab.type == QTextOption::CenterTab ? "c"
                           : tab.type == QTextOption::DelimiterTab ? "d"
                                                                   : "";
        add("tab" + Number(tab.position) + kind);
    }
    return text;
}

// The whole document: blocks separated by " | ", each "[paragraph format]" when it has one,
// then every fragment as "{character format}text"; a line break shows as "<br>".
std::string Describe(const QTextDocument& document)
{
    std::string text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += " | ";
        const std::string paragraph = Describe(block.blockFormat());
        if (!paragraph.empty())
            text += "[" + paragraph + "]";
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString shown = fragment.text();
            shown.replace(QChar::LineSeparator, QStringLiteral("<br>"));
            text += "{" + Describe(fragment.charFormat()) + "}" + shown.toStdString();
        }
    }
    return text;
}

std::string Read(const std::string& rtf)
{
    QTextDocument document;
    ReadRtf(rtf, document);
    return Describe(document);
}

struct Snippet {
    const char* name;
    const char* rtf;
    const char* expected; // in the notation of Describe(QTextDocument)
};

void PrintTo(const Snippet& snippet, std::ostream* out)
{
    *out << snippet.name;
}

class RtfSnippet : public ::testing::TestWithParam<Snippet> {};

TEST_P(RtfSnippet, ReadsAsWritten)
{
    EXPECT_EQ(Read(GetParam().rtf), GetParam().expected) << GetParam().rtf;
}

// Each expectation is worked out by hand from the RTF rules: lengths in twips / 15 = pixels,
// sizes in half-points / 2 = points, cp1252 for \'hh unless the document or font says otherwise.
const Snippet snippets[] = {
    // Paragraphs and breaks
    {"ParagraphsAndEmptyParagraph", R"({\rtf1 Un\par\par Deux\par})", "{}Un |  | {}Deux"},
    {"LastParagraphWithoutMark", R"({\rtf1 Un\par Deux})", "{}Un | {}Deux"},
    {"BackslashNewlineIsAParagraph", "{\\rtf1 Un\\\nDeux}", "{}Un | {}Deux"},
    {"LineBreakStaysInParagraph", R"({\rtf1 Un\line Deux\par})", "{}Un<br>Deux"},
    {"FileLineEndsAreNotText", "{\\rtf1 Un\r\nDeux\nTrois}", "{}UnDeuxTrois"},
    {"TabAndCellTypeTabs", R"({\rtf1 a\tab b\cell c\row d})", "{}a\tb\tc | {}d"},
    {"SpecialCharacters", R"({\rtf1 \{\}\\\~\_\-\emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
     "{}{}\\\u00a0\u2011\u00ad\u2014\u2013\u2022\u2018\u2019\u201c\u201d"},
    {"SpaceEndsControlWordOnlyOnce", R"({\rtf1 \b  x})", "{b} x"},
    // Character formatting
    {"BoldStaysInItsGroup", R"({\rtf1 a{\b b}c})", "{}a{b}b{}c"},
    {"ToggleOffWithZero", R"({\rtf1 \b\i\ul\strike a\b0\i0\ul0\strike0 b})", "{b i u s}a{}b"},
    {"UnderlineStylesAndNone", R"({\rtf1 \uldb a\ulnone b\ulwave c})", "{u}a{}b{u}c"},
    {"PlainResetsCharacters", R"({\rtf1 \b\i\fs40 a\plain b})", "{b i 20pt}a{}b"},
    {"FontSizeInHalfPoints", R"({\rtf1 \fs21 a\fs48 b})", "{10.5pt}a{24pt}b"},
    {"FontSizeClamped", R"({\rtf1 \fs0 a\fs99999 b})", "{2pt}a{400pt}b"},
    {"SuperAndSubscript", R"({\rtf1 x{\super 2}y{\sub i}{\up6 n}{\dn4 k}z})", "{}x{sup}2{}y{sub}i{sup}n{sub}k{}z"},
    {"HiddenTextNotShown", R"({\rtf1 vu{\v cach\'e9}vu})", "{}vuvu"},
    {"FontTableNamesAndDefault",
     R"({\rtf1\deff1{\fonttbl{\f0\fswiss Arial;}{\f1\froman Times New Roman;}}a\f0 b{\f7 c}})",
     "{f=Times New Roman}a{f=Arial}b{}c"},
    {"FontTableWithoutInnerGroups", R"({\rtf1{\fonttbl\f0\fnil Courier;\f1\fnil Helvetica;}\f1 a})",
     "{f=Helvetica}a"},
    {"FontTableSkipsAlternatives", R"({\rtf1{\fonttbl{\f0\fnil OpenSymbol{\*\falt Arial Unicode MS};}}\f0 a})",
     "{f=OpenSymbol}a"},
    {"ColourTableIndexes", R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue0;}\cf1 a\cf2 b\cf0 c\cf9 d})",
     "{fg#ff0000}a{fg#008000}b{}cd"},
    {"BackgroundColours", R"({\rtf1{\colortbl;\red255\green255\blue0;}{\highlight1 a}{\cb1 b}{\chcbpat1 c}d})",
     "{bg#ffff00}abc{}d"},
    // Paragraph formatting: applied to the paragraph whose mark follows, reset by \pard
    {"Alignments", R"({\rtf1\qc a\par\pard\qr b\par\pard\qj c\par\pard d})", "[c]{}a | [r]{}b | [j]{}c | {}d"},
    {"IndentsAndSpacing", R"({\rtf1\li720\ri360\fi-360\sb240\sa120 a\par\pard b})",
     "[li=48 ri=24 fi=-24 sb=16 sa=8 tab24]{}a | {}b"},
    {"PropertiesAtTheMarkCount", R"({\rtf1 a\qc\par b\pard\par})", "[c]{}a | {}b"},
    {"ParagraphPropertiesRestoredAtGroupEnd", R"({\rtf1\qc{\pard\qr}a\par})", "[c]{}a"},
    {"TabStops", R"({\rtf1\tx1440\tqr\tx2880\tqc\tx720\tqdec\tx4320 a\par})", "[tab48c tab96 tab192r tab288d]{}a"},
    // Tab stops count from the first line's start; a hanging indent is a stop of its own.
    {"TabStopsFromFirstLineStart", R"({\rtf1\li720\fi-360\tx1440 a\par})", "[li=48 fi=-24 tab24 tab72]{}a"},
    {"OwnStopBeforeHangingIndent", R"({\rtf1\li720\fi-360\tx540 a\par})", "[li=48 fi=-24 tab12]{}a"},
    {"StopBeforeLineStartDropped", R"({\rtf1\li720\tx360\tx1080 a\par})", "[li=48 tab24]{}a"},
    {"LineSpacing", R"({\rtf1\sl360\slmult1 a\par\pard\sl300 b\par\pard\sl-300 c\par})",
     "[lh=150%]{}a | [lh>=20]{}b | [lh=20]{}c"},
    // Code pages
    {"DefaultCodePage1252", R"({\rtf1\ansi \'e9\'e8\'80\'9c\'92})", "{}éè€œ’"},
    {"AnsiCodePage1250", R"({\rtf1\ansi\ansicpg1250 \'9a\'e8})", "{}šč"},
    {"UnknownCodePageKeeps1252", R"({\rtf1\ansi\ansicpg932 \'e9})", "{}é"},
    {"MacRoman", R"({\rtf1\mac \'8e})", "{}é"},
    {"FontCharsetChoosesCodePage", R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f0\'e0\f1\'e0})",
     "{f=Arial}à{f=Arial Cyr}а"},
    {"UndefinedByteIsReplacement", R"({\rtf1 \'81})", "{}\ufffd"},
    {"RawHighBytesUseCodePage", "{\\rtf1 caf\xe9}", "{}café"},
    {"BrokenEscapeIsDropped", R"({\rtf1 a\'zz b\'4})", "{}azz b4"},
    // Unicode
    {"UnicodeSkipsOneFallbackByDefault", R"({\rtf1 \u233\'e9t\u233 e})", "{}été"},
    {"UnicodeNegativeAndFallbackLength", R"({\rtf1\uc2 \u-3967??x\uc0 \u8364 y})", "{}\uf081x€y"},
    {"FallbackLengthIsGroupScoped", R"({\rtf1{\uc3 a}\u233?b})", "{}aéb"},
    {"FallbackCountsControlWords", R"({\rtf1\uc1 \u8212\emdash x})", "{}—x"},
    {"FallbackStopsAtGroup", R"({\rtf1\uc4 \u233{\b x}y})", "{}é{b}x{}y"},
    {"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "{}\U0001f600"},
    {"LoneSurrogateReplaced", R"({\rtf1 \u-10179?x})", "{}\ufffdx"},
    {"ControlCharactersDropped", R"({\rtf1\uc0 a\u0 \u8233 \u64976 \u65535 \'01b})", "{}ab"},
    // Skipped content
    {"StarredDestinationSkipped", R"({\rtf1 a{\*\generator Writer;}{\*\unknown {nested}text}b})", "{}ab"},
    {"KnownDestinationsSkipped",
     R"({\rtf1{\stylesheet{\s1 Heading;}}{\info{\title T}{\author A}}{\header H}{\footnote N}a{\pict\pngblip 89504e47}b})",
     "{}ab"},
    {"FieldShowsResultOnly", R"({\rtf1{\field{\fldinst HYPERLINK "x"}{\fldrslt lien}}})", "{}lien"},
    {"ListTextIsShown", R"({\rtf1{\*\listtable{\list x}}{\listoverridetable{\listoverride\ls1}}{\listtext 1.\tab}a\par})",
     "{}1.\ta"},
    {"BinaryDataSkipped", "{\\rtf1 a{\\*\\blob\\bin5 }{\\x}b}c}", "{}ac"},
    {"BinaryInTextSkipped", "{\\rtf1 a\\bin3 {}}b}", "{}ab"},
    {"TextAfterDocumentIgnored", R"({\rtf1 a}b{\rtf1 c})", "{}a"},
    // Bad input that must still give something sensible
    {"UnclosedGroups", R"({\rtf1 a{\b b{\i c)", "{}a{b}b{b i}c"},
    {"StrayClosingBraces", R"(}}{\rtf1 a})", "{}a"},
    {"HugeParameterSaturates", R"({\rtf1\fs999999999999999999999 a\li-99999999999 b\par})", "{400pt}ab"},
    {"EndsInsideEscape", "{\\rtf1 a\\", "{}a"},
    {"LongControlWordMatchesNothing",
     R"({\rtf1 \bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb a})", "{}a"},
    {"EmptyDocument", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Snippets, RtfSnippet, ::testing::ValuesIn(snippets),
                         [](const ::testing::TestParamInfo<Snippet>& param) { return std::string(param.param.name); });

TEST(RtfReader, GroupsBeyondTheDepthLimitAreIgnored)
{
    const int limit = RtfLimits::MaxGroupDepth;
    // The document's group is depth 1; depth limit + 1 is the first ignored one.
    const auto nested = [](int depth, const char* text) {
        return std::string("{\\rtf1 ") + std::string(static_cast<std::size_t>(depth - 1), '{') + text +
               std::string(static_cast<std::size_t>(depth - 1), '}') + " end}";
    };
    EXPECT_EQ(Read(nested(limit, "deep")), "{}deep end");
    EXPECT_EQ(Read(nested(limit + 1, "deep")), "{} end");
    // A million open groups: ignored without recursion or growth, and the run ends quickly.
    EXPECT_EQ(Read("{\\rtf1 a" + std::string(1000000, '{') + "x"), "{}a");
}

TEST(RtfReader, TablesAreCapped)
{
    std::string fonts = "{\\rtf1{\\fonttbl";
    for (int i = 0; i <= RtfLimits::MaxFonts; ++i)
        fonts += "{\\f" + std::to_string(i) + " F" + std::to_string(i) + ";}";
    fonts += "}\\f" + std::to_string(RtfLimits::MaxFonts - 1) + " a\\f" + std::to_string(RtfLimits::MaxFonts) + " b}";
    EXPECT_EQ(Read(fonts), "{f=F" + std::to_string(RtfLimits::MaxFonts - 1) + "}a{}b");

    std::string tabs = "{\\rtf1 ";
    for (int i = 1; i <= RtfLimits::MaxTabStops + 10; ++i)
        tabs += "\\tx" + std::to_string(i * 15);
    tabs += " a\\par}";
    QTextDocument document;
    ReadRtf(tabs, document);
    EXPECT_EQ(document.begin().blockFormat().tabPositions().size(), RtfLimits::MaxTabStops);
}

TEST(RtfReader, ReplacesPreviousContentAndUndoHistory)
{
    QTextDocument document;
    ReadRtf(R"({\rtf1\qc{\b old}\par old})", document);
    ReadRtf(R"({\rtf1 new})", document);
    EXPECT_EQ(Describe(document), "{}new");
    EXPECT_FALSE(document.isUndoAvailable());
    EXPECT_TRUE(document.isUndoRedoEnabled());
}

// A small PNG as an RTF writer gives it: hexadecimal, 64 digits a line.
std::string PngHex(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const std::string hex = bytes.toHex().toStdString();
    std::string lines;
    for (std::size_t i = 0; i < hex.size(); i += 64)
        lines += hex.substr(i, 64) + "\r\n";
    return lines;
}

TEST(RtfReader, PngPicturesShownAtTheirIntendedSize)
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    const std::string hex = PngHex(picture);
    const std::string huge = PngHex(QImage(5000, 1, QImage::Format_Mono));
    const struct {
        const char* name;
        std::string rtf;
        const char* text;  // the blocks' texts joined by " | ", U+FFFC where a picture stands
        double width;      // pixels; 0 where no picture is shown
        double height;
    } cases[] = {
        {"intended size in twips", "{\\rtf1 avant{\\pict\\pngblip\\picwgoal1500\\pichgoal750\r\n" + hex + "}apr\\'e8s}",
         "avant\uFFFCapr\u00E8s", 100, 50},
        {"own size", "{\\rtf1 {\\pict\\pngblip " + hex + "}}", "\uFFFC", 4, 2},
        {"own paragraph", "{\\rtf1 a\\par{\\pict\\pngblip " + hex + "}\\par b}", "a | \uFFFC | b", 4, 2},
        {"optional destination", "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip " + hex + "}}b}", "ab", 0, 0},
        {"hidden", "{\\rtf1 a{\\v{\\pict\\pngblip " + hex + "}}b}", "ab", 0, 0},
        {"metafile", "{\\rtf1 a{\\pict\\wmetafile8 " + hex + "}b}", "ab", 0, 0},
        {"claims 5000 pixels", "{\\rtf1 a{\\pict\\pngblip " + huge + "}b}", "ab", 0, 0},
        {"not an image", "{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a0000}b}", "ab", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        ReadRtf(c.rtf, document);
        QStringList blocks;
        int images = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            blocks << block.text();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                ++images;
                const QTextImageFormat image = format.toImageFormat();
                EXPECT_EQ(image.width(), c.width);
                EXPECT_EQ(image.height(), c.height);
                const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
                ASSERT_EQ(shown.size(), QSize(4, 2));
                EXPECT_EQ(shown.pixel(1, 1), qRgb(0, 0, 255));
                EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
            }
        }
        EXPECT_EQ(blocks.join(QStringLiteral(" | ")).toStdString(), c.text);
        EXPECT_EQ(images, c.width > 0 ? 1 : 0);
    }
}

TEST(RtfReader, DefaultTabFromDocument)
{
    QTextDocument document;
    ReadRtf(R"({\rtf1\deftab1440 a})", document);
    EXPECT_EQ(document.defaultTextOption().tabStopDistance(), 96.0);
    ReadRtf(R"({\rtf1 a})", document);
    EXPECT_EQ(document.defaultTextOption().tabStopDistance(), 48.0); // RTF's half inch
}

// Every byte of every code page the reader knows, against the C library's iconv.
TEST(CodePages, AgreeWithIconv)
{
    const std::pair<int, const char*> pages[] = {
        {1250, "CP1250"}, {1251, "CP1251"}, {1252, "CP1252"}, {1253, "CP1253"}, {1254, "CP1254"},
        {1257, "CP1257"}, {437, "CP437"},   {850, "CP850"},   {10000, "MACINTOSH"},
    };
    for (const auto& [page, name] : pages) {
        iconv_t converter = iconv_open("UTF-16LE", name);
        ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << name;
        for (int byte = 0; byte < 256; ++byte) {
            char in = static_cast<char>(byte);
            unsigned char out[4] = {};
            char* inPointer = &in;
            char* outPointer = reinterpret_cast<char*>(out);
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof out;
            const bool defined = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1);
            char16_t expected = defined ? static_cast<char16_t>(out[0] | out[1] << 8) : char16_t{0xFFFD};
            // glibc keeps Apple's older table for two Mac Roman bytes; the reader follows the current one.
            if (page == 10000 && byte == 0xC6)
                expected = u'\u2206';
            if (page == 10000 && byte == 0xF0)
                expected = u'\uF8FF';
            // iconv passes the C1 controls that Windows leaves undefined; the reader marks them.
            if (defined && expected >= 0x80 && expected < 0xA0) {
                EXPECT_EQ(DecodeByte(page, static_cast<unsigned char>(byte)), 0xFFFD) << name << " byte " << byte;
                continue;
            }
            EXPECT_EQ(DecodeByte(page, static_cast<unsigned char>(byte)), expected) << name << " byte " << byte;
        }
        iconv_close(converter);
    }
    EXPECT_FALSE(IsKnownCodePage(932));
    EXPECT_EQ(DecodeByte(932, 0x41), u'A');
    EXPECT_EQ(DecodeByte(932, 0x82), 0xFFFD);
}

struct PlainCase {
    const char* name;
    std::string bytes;
    const char16_t* expected;
};

TEST(PlainText, DecodesAndCleans)
{
    const PlainCase cases[] = {
        {"Utf8", "\xc3\xa9t\xc3\xa9", u"été"},
        {"Utf8WithMark", "\xef\xbb\xbf" "a", u"a"},
        {"Cp1252WhenNotUtf8", "\xe9t\xe9 \x80", u"été €"},
        {"LineEndsOfAnySystem", "a\r\nb\rc\nd", u"a\nb\nc\nd"},
        {"ControlsDropped", std::string("a\0b\x01\tc", 6), u"ab\tc"},
    };
    for (const PlainCase& c : cases)
        EXPECT_EQ(DecodePlainText(c.bytes), QString::fromUtf16(c.expected)) << c.name;
}

TEST(LoadDocument, RtfOrPlain)
{
    QTextDocument document;
    LoadDocument(R"({\rtf1 {\b gras}})", document);
    EXPECT_EQ(Describe(document), "{b}gras");
    LoadDocument(R"(Pas du RTF : {\b gras})", document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral(R"(Pas du RTF : {\b gras})"));
    EXPECT_EQ(document.blockCount(), 1);
    // A leading blank is enough to make it plain text, as the rich edit reads it.
    LoadDocument(" {\\rtf1 x}", document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral(" {\\rtf1 x}"));
    LoadDocument("ligne 1\nligne 2", document);
    EXPECT_EQ(document.blockCount(), 2);
}

// LibreOffice fixtures -------------------------------------------------------------------

std::string ReadFile(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

std::string Fixture(const char* name)
{
    return ReadFile(std::filesystem::path(__FILE__).parent_path() / "fixtures" / name);
}

struct BlockExpectation {
    const char16_t* text;
    std::string paragraph; // Describe(QTextBlockFormat)
};

std::vector<QTextBlock> Blocks(const QTextDocument& document)
{
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.push_back(block);
    return blocks;
}

// The format of the fragment whose text is exactly text, or else of the first one holding it.
QTextCharFormat FormatOf(const QTextDocument& document, const QString& text)
{
    for (const bool exact : {true, false}) {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QString fragment = it.fragment().text();
                if (exact ? fragment == text : fragment.contains(text))
                    return it.fragment().charFormat();
            }
        }
    }
    ADD_FAILURE() << "no fragment holds " << text.toStdString();
    return {};
}

TEST(LibreOfficeFixture, WorksheetParagraphsTextAndFormats)
{
    const std::string rtf = Fixture("fiche_tp.rtf");
    ASSERT_FALSE(rtf.empty());
    QTextDocument document;
    ReadRtf(rtf, document);

    // The HTML source: a heading, a paragraph, a heading, three bullets, a heading, three numbered
    // items and a centred closing line. The paragraph properties are those the file gives each
    // paragraph: headings \sb240\sa120 and \sb200\sa120, body text \sa140 with \sl276\slmult1,
    // list items a hanging indent \li709\fi-283 with a tab stop at 709 and no space after but
    // the last item. Lengths are in twips, 15 to the pixel.
    const auto px = [](int twips) { return Number(twips / 15.0); };
    const std::string body = "sa=" + px(140) + " lh=115%";
    const std::string item = "li=" + px(709) + " fi=" + px(-283) + " lh=115% tab" + px(283);
    const std::string lastItem = "li=" + px(709) + " fi=" + px(-283) + " " + body + " tab" + px(283);
    const std::string heading2 = "sb=" + px(200) + " sa=8";
    const BlockExpectation expected[] = {
        {u"Distorsion d'un son pur", "sb=16 sa=8"},
        {u"Un amplificateur non linéaire déforme la sinusoïde\u00a0: le spectre gagne des raies à 2f, 3f…", body},
        {u"Matériel", heading2},
        {u"\u2022\tun générateur basse fréquence réglé à 440\u00a0Hz\u00a0; ", item},
        {u"\u2022\tun oscilloscope à deux voies ; ", item},
        {u"\u2022\tune carte son échantillonnée à 44\u00a0100\u00a0Hz. ", lastItem},
        {u"Étapes", heading2},
        {u" 1.\tRégler l'amplitude à 0,8\u00a0V. ", item},
        {u" 2.\tRelever la raie rouge et la raie bleue. ", item},
        {u" 3.\tComparer avec la théorie : élévation au carré, cos²\u00a0=\u00a0½(1\u00a0+\u00a0cos\u00a02θ). ", lastItem},
        {u"Œuvre à rendre avant jeudi — à l'écrit.", "c " + body},
    };
    const std::vector<QTextBlock> blocks = Blocks(document);
    ASSERT_EQ(blocks.size(), std::size(expected));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].text(), QString::fromUtf16(expected[i].text)) << "paragraph " << i;
        EXPECT_EQ(Describe(blocks[i].blockFormat()), expected[i].paragraph) << "paragraph " << i;
    }

    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("Distorsion"))), "b 24pt f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("Matériel"))), "b 18pt f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("Un amplificateur"))), "f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("non linéaire"))), "b f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("2f"))), "i f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("\u2022"))), "f=OpenSymbol");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("rouge"))), "f=DejaVu Serif fg#ff0000");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("bleue"))), "f=DejaVu Serif fg#0000ff");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("élévation"))), "u f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("Œuvre"))), "b i f=DejaVu Serif");
}

TEST(LibreOfficeFixture, SettingsSheetFontsAlignmentsAndRaisedText)
{
    const std::string rtf = Fixture("reglages.rtf");
    ASSERT_FALSE(rtf.empty());
    QTextDocument document;
    ReadRtf(rtf, document);

    const std::vector<QTextBlock> blocks = Blocks(document);
    ASSERT_EQ(blocks.size(), 5u);
    // A <br> stays inside its paragraph; the hyphen of "B-12" is a non-breaking one.
    EXPECT_EQ(blocks[0].text(), QString::fromUtf16(u"Séance n° 3\u2028Salle B\u201112"));
    EXPECT_EQ(blocks[1].text(), QStringLiteral("Échantillonnage et repliement"));
    EXPECT_EQ(blocks[2].text(), QString::fromUtf16(u"Échantillonner à 8\u00a0000\u00a0Hz un son de 4\u00a0400\u00a0Hz le "
                                                   u"conserve replie à 3\u00a0600\u00a0Hz : fe\u00a0\u2212\u00a0f = "
                                                   u"3\u00a0600. L'énergie vaut 10\u22123\u00a0J."));
    EXPECT_EQ(blocks[3].text(), QString::fromUtf16(u"Note\u00a0: surligné, vert et à chasse fixe, gras italique souligné."));
    EXPECT_EQ(blocks[4].text(), QString::fromUtf16(u"«\u00a0Ça marche\u00a0!\u00a0» dit l'élève ; Noël, où, déjà, cœur, ÿ."));

    EXPECT_TRUE(blocks[0].blockFormat().alignment() & Qt::AlignRight);
    EXPECT_TRUE(blocks[1].blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(blocks[2].blockFormat().alignment() & Qt::AlignJustify, Qt::AlignJustify);
    EXPECT_EQ(blocks[2].blockFormat().leftMargin(), 567 / 15.0); // 1 cm
    EXPECT_EQ(blocks[3].blockFormat().leftMargin(), 1134 / 15.0); // 2 cm
    EXPECT_EQ(blocks[3].blockFormat().textIndent(), -567 / 15.0);

    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("Salle"))), "10pt f=Liberation Sans");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("repliement"))), "b 14pt f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QString::fromUtf16(u"8\u00a0000"))), "16pt f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("conserve"))), "s f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("e"))), "sub f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QString::fromUtf16(u"\u22123"))), "sup f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("surlign"))), "f=DejaVu Serif bg#ffff00");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("chasse fixe"))), "f=Liberation Mono fg#008000");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("gras italique"))), "b i u f=DejaVu Serif");
    EXPECT_EQ(Describe(FormatOf(document, QStringLiteral("marche"))), "f=Liberation Serif");
}

} // namespace
