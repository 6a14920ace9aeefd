#include "rtf/rtf_reader.hpp"

#include "rtf/block_splitter.hpp"
#include "rtf/code_pages.hpp"
#include "rtf/rtf_lexer.hpp"
#include "rtf/shown_text.hpp"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <utility>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace distorsia::rtf {
namespace {

enum class Destination {
    Text,        // shown
    Skip,        // read past: \* groups, pictures, style sheet, document information...
    FontTable,
    ColourTable,
    Picture,     // {\pict ...}: its hexadecimal bytes are gathered, and shown at the group's end
};

struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int vertical = 0;      // 1 raised (\super), -1 lowered (\sub)
    int font = -1;         // -1: the document's default font (\deffN)
    int halfPoints = 24;   // RTF's default size, 12 points
    int colour = 0;        // index in the colour table; 0 is the automatic colour
    int background = 0;
    bool operator==(const CharState&) const = default;
};

struct TabStop {
    int twips = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
    bool operator==(const TabStop&) const = default;
};

struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int left = 0;   // twips, like every length here
    int right = 0;
    int first = 0;  // first-line indent, negative for a hanging indent
    int before = 0;
    int after = 0;
    int lineSpacing = 0; // \slN: 0 automatic, > 0 at least, < 0 exactly; with \slmult1 in 240ths of a line
    bool lineMultiple = false;
    std::vector<TabStop> tabs;
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool operator==(const ParaState&) const = default;
};

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Text;
    int fallbackLength = 1; // \ucN
};

struct FontEntry {
    QString family;
    int codePage = 0; // 0: the document's
};

enum class Word {
    // Document
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, DefaultTab, Binary, Unicode, FallbackLength,
    // Destinations
    FontTable, ColourTable, SkippedDestination, Picture,
    // Pictures
    PictureShown, PictureWidth, PictureHeight,
    // Font and colour tables
    Charset, Red, Green, Blue,
    // Characters and breaks
    Par, Line, Tab, Cell, Page, Character,
    // Character formatting
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Hidden, Super, Sub, NoSuperSub, Up, Down,
    Font, FontSize, Colour, Background,
    // Paragraph formatting
    ParagraphDefaults, AlignLeft, AlignRight, AlignCentre, AlignJustify,
    LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, LineMultiple,
    TabRight, TabCentre, TabDecimal, TabPosition,
};

struct WordMeaning {
    Word word;
    char16_t character = 0; // Word::Character
};

const std::unordered_map<std::string_view, WordMeaning>& Words()
{
    static const std::unordered_map<std::string_view, WordMeaning> words = [] {
        std::unordered_map<std::string_view, WordMeaning> w{
            {"ansi", {Word::Ansi}}, {"mac", {Word::Mac}}, {"pc", {Word::Pc}}, {"pca", {Word::Pca}},
            {"ansicpg", {Word::AnsiCodePage}}, {"deff", {Word::DefaultFont}}, {"deftab", {Word::DefaultTab}},
            {"bin", {Word::Binary}}, {"u", {Word::Unicode}}, {"uc", {Word::FallbackLength}},
            {"fonttbl", {Word::FontTable}}, {"colortbl", {Word::ColourTable}}, {"pict", {Word::Picture}},
            {"pngblip", {Word::PictureShown}}, {"jpegblip", {Word::PictureShown}},
            {"picwgoal", {Word::PictureWidth}}, {"pichgoal", {Word::PictureHeight}},
            {"fcharset", {Word::Charset}}, {"red", {Word::Red}}, {"green", {Word::Green}}, {"blue", {Word::Blue}},
            {"par", {Word::Par}}, {"sect", {Word::Page}}, {"page", {Word::Page}}, {"row", {Word::Par}},
            {"line", {Word::Line}}, {"tab", {Word::Tab}}, {"cell", {Word::Cell}}, {"nestcell", {Word::Cell}},
            {"emdash", {Word::Character, u'\u2014'}}, {"endash", {Word::Character, u'\u2013'}},
            {"bullet", {Word::Character, u'\u2022'}}, {"lquote", {Word::Character, u'\u2018'}},
            {"rquote", {Word::Character, u'\u2019'}}, {"ldblquote", {Word::Character, u'\u201C'}},
            {"rdblquote", {Word::Character, u'\u201D'}}, {"emspace", {Word::Character, u'\u2003'}},
            {"enspace", {Word::Character, u'\u2002'}}, {"qmspace", {Word::Character, u'\u2005'}},
            {"zwj", {Word::Character, u'\u200D'}}, {"zwnj", {Word::Character, u'\u200C'}},
            {"ltrmark", {Word::Character, u'\u200E'}}, {"rtlmark", {Word::Character, u'\u200F'}},
            {"plain", {Word::Plain}}, {"b", {Word::Bold}}, {"i", {Word::Italic}},
            {"ul", {Word::Underline}}, {"ulnone", {Word::UnderlineNone}},
            {"strike", {Word::Strike}}, {"striked", {Word::Strike}}, {"v", {Word::Hidden}},
            {"super", {Word::Super}}, {"sub", {Word::Sub}}, {"nosupersub", {Word::NoSuperSub}},
            {"up", {Word::Up}}, {"dn", {Word::Down}},
            {"f", {Word::Font}}, {"fs", {Word::FontSize}}, {"cf", {Word::Colour}},
            {"cb", {Word::Background}}, {"highlight", {Word::Background}}, {"chcbpat", {Word::Background}},
            {"pard", {Word::ParagraphDefaults}}, {"ql", {Word::AlignLeft}}, {"qr", {Word::AlignRight}},
            {"qc", {Word::AlignCentre}}, {"qj", {Word::AlignJustify}}, {"qd", {Word::AlignJustify}},
            {"li", {Word::LeftIndent}}, {"lin", {Word::LeftIndent}}, {"ri", {Word::RightIndent}},
            {"rin", {Word::RightIndent}}, {"fi", {Word::FirstIndent}}, {"sb", {Word::SpaceBefore}},
            {"sa", {Word::SpaceAfter}}, {"sl", {Word::LineSpacing}}, {"slmult", {Word::LineMultiple}},
            {"tqr", {Word::TabRight}}, {"tqc", {Word::TabCentre}}, {"tqdec", {Word::TabDecimal}},
            {"tx", {Word::TabPosition}}, {"tb", {Word::TabPosition}},
        };
        // Every underline style reads as an underline.
        for (std::string_view style : {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash",
                                       "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash",
                                       "ululdbwave", "ulw", "ulwave"})
            w.emplace(style, WordMeaning{Word::Underline});
        // Destinations whose content is not part of the shown text.
        for (std::string_view skipped :
             {"stylesheet", "info", "object", "objdata", "header", "headerl", "headerr", "headerf",
              "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor",
              "fldinst", "filetbl", "revtbl", "rsidtbl", "listtable", "listoverridetable", "pn", "xe", "tc",
              "template", "private", "comment", "nonshppict", "shp", "shpinst", "do", "themedata",
              "colorschememapping", "datastore", "latentstyles", "generator", "docvar", "bkmkstart", "bkmkend",
              "userprops", "pgdsctbl", "mmathPr", "xmlnstbl", "fchars", "lchars", "buptim", "creatim",
              "revtim", "printim", "title", "subject", "author", "operator", "keywords", "doccomm"})
            w.emplace(skipped, WordMeaning{Word::SkippedDestination});
        return w;
    }();
    return words;
}

int Clamp(int value, int low, int high)
{
    return std::clamp(value, low, high);
}

double Pixels(int twips)
{
    return twips / TwipsPerPixel;
}

class Reader {
public:
    Reader(std::string_view bytes, QTextDocument& document, const ParagraphRead& paragraphRead)
        : lexer_(bytes), document_(document), paragraphRead_(paragraphRead)
    {
    }

    void Run();

private:
    void OnGroupOpen();
    void OnGroupClose();
    void OnWord(const RtfToken& token);
    void OnSymbol(char symbol);
    void OnText(std::string_view text);
    void AddUnit(char16_t unit);
    void AppendUnit(char16_t unit);
    void ContinueInNewBlock();
    void FlushRun();
    void EndParagraph();
    void FinishLastParagraph();
    void ApplyParagraphFormat();
    void CommitFont();
    void CommitColour();
    void ShowPicture();
    int CodePage() const;
    const QTextCharFormat& RunFormat(const CharState& chars);
    QTextCharFormat CharFormat(const CharState& chars) const;
    QTextBlockFormat BlockFormat(const ParaState& para) const;

    RtfLexer lexer_;
    QTextDocument& document_;
    const ParagraphRead& paragraphRead_;
    QTextCursor cursor_;

    GroupState state_;
    std::vector<GroupState> saved_; // the states of the enclosing groups
    int ignoredDepth_ = 0;          // groups open beyond MaxGroupDepth
    bool finished_ = false;         // the outermost group has closed, or the reading was stopped
    int fallbackToSkip_ = 0;        // what is left of a \uN's fallback

    int codePage_ = DefaultCodePage;
    int defaultFont_ = 0;
    std::map<int, FontEntry> fonts_;
    std::vector<std::optional<QColor>> colours_;

    // The font table entry being read.
    int tableFont_ = -1;
    int tableCodePage_ = 0;
    QString tableName_;
    // The colour table entry being read; -1: not given.
    int red_ = -1;
    int green_ = -1;
    int blue_ = -1;
    // The picture being read: its hexadecimal digits, whether it is a kind shown (PNG, JPEG), its
    // intended size in twips (0: its own), and how many pictures the document holds so far.
    QByteArray pictureHex_;
    bool pictureShown_ = false;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int pictures_ = 0;

    QString run_;                 // text waiting to be inserted with one format
    CharState runChars_;
    bool paragraphEnded_ = false; // the last paragraph mark has not opened its block yet
    BlockSplitter splitter_;      // cuts an over-long paragraph into several blocks
    int continuations_ = 0;       // blocks the current paragraph has after its first

    // Hundreds of thousands of short paragraphs would each build the same formats again:
    // the last character format made, and the paragraph properties that the current block
    // already carries because it took them from the block before it.
    std::optional<std::pair<CharState, QTextCharFormat>> lastRunFormat_;
    std::optional<ParaState> inheritedPara_;
};

void Reader::Run()
{
    document_.clear();
    cursor_ = QTextCursor(&document_);
    // RTF's tab stops fall every half inch unless the document says otherwise (\deftabN).
    QTextOption option = document_.defaultTextOption();
    option.setTabStopDistance(Pixels(720));
    document_.setDefaultTextOption(option);
    cursor_.beginEditBlock();
    while (!finished_) {
        const RtfToken token = lexer_.Next();
        if (token.kind == RtfToken::Kind::End)
            break;
        if (token.kind == RtfToken::Kind::GroupOpen) {
            fallbackToSkip_ = 0;
            OnGroupOpen();
            continue;
        }
        if (token.kind == RtfToken::Kind::GroupClose) {
            fallbackToSkip_ = 0;
            OnGroupClose();
            continue;
        }
        // \bin's bytes are never tokens, wherever it stands.
        if (token.kind == RtfToken::Kind::ControlWord && token.word == "bin") {
            lexer_.SkipBytes(token.hasParameter ? token.parameter : 0);
            if (fallbackToSkip_ > 0)
                --fallbackToSkip_;
            continue;
        }
        if (ignoredDepth_ > 0 || state_.destination == Destination::Skip)
            continue;
        if (fallbackToSkip_ > 0) {
            // The fallback of \uN counts characters: one per byte, escape or control.
            if (token.kind != RtfToken::Kind::Text) {
                --fallbackToSkip_;
                continue;
            }
            const auto skipped = std::min<std::size_t>(token.text.size(), static_cast<std::size_t>(fallbackToSkip_));
            fallbackToSkip_ -= static_cast<int>(skipped);
            if (skipped < token.text.size())
                OnText(token.text.substr(skipped));
            continue;
        }
        switch (token.kind) {
        case RtfToken::Kind::ControlWord:
            OnWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            OnSymbol(token.symbol);
            break;
        case RtfToken::Kind::HexByte:
            AddUnit(DecodeByte(CodePage(), token.byte));
            break;
        case RtfToken::Kind::Text:
            OnText(token.text);
            break;
        default:
            break;
        }
    }
    if (!finished_)
        FinishLastParagraph();
    cursor_.endEditBlock();
}

void Reader::OnGroupOpen()
{
    if (ignoredDepth_ > 0 || static_cast<int>(saved_.size()) >= RtfLimits::MaxGroupDepth) {
        ++ignoredDepth_;
        return;
    }
    saved_.push_back(state_);
}

void Reader::OnGroupClose()
{
    if (ignoredDepth_ > 0) {
        --ignoredDepth_;
        return;
    }
    if (saved_.empty())
        return; // a stray brace outside every group
    if (state_.destination == Destination::FontTable)
        CommitFont();
    if (state_.destination == Destination::Picture && saved_.back().destination != Destination::Picture)
        ShowPicture();
    if (saved_.size() == 1) {
        // The document's own group ends: whatever follows it is not part of the document.
        FinishLastParagraph();
        finished_ = true;
        return;
    }
    state_ = std::move(saved_.back());
    saved_.pop_back();
}

void Reader::OnWord(const RtfToken& token)
{
    const auto found = Words().find(token.word);
    if (found == Words().end())
        return;
    const int p = token.parameter;
    const bool has = token.hasParameter;
    // A toggle without parameter, or with any parameter but 0, switches on.
    const bool on = !has || p != 0;
    CharState& chars = state_.chars;
    ParaState& para = state_.para;

    switch (found->second.word) {
    case Word::Ansi: codePage_ = DefaultCodePage; break;
    case Word::Mac: codePage_ = 10000; break;
    case Word::Pc: codePage_ = 437; break;
    case Word::Pca: codePage_ = 850; break;
    case Word::AnsiCodePage:
        // A code page this reader has no table for keeps the default, whose letters are right for ASCII.
        if (has && IsKnownCodePage(p))
            codePage_ = p;
        break;
    case Word::DefaultFont:
        defaultFont_ = has ? p : 0;
        lastRunFormat_.reset();
        break;
    case Word::DefaultTab:
        if (has && p > 0) {
            QTextOption option = document_.defaultTextOption();
            option.setTabStopDistance(Pixels(Clamp(p, 1, RtfLimits::MaxTwips)));
            document_.setDefaultTextOption(option);
        }
        break;
    case Word::Binary: break; // handled before any destination
    case Word::Unicode: {
        if (!has)
            break;
        // Writers give units above 32,767 as negative 16-bit numbers.
        const long long code = p < 0 ? p + 65536LL : p;
        if (code >= 0 && code <= 0xFFFF) {
            AddUnit(static_cast<char16_t>(code));
        } else if (code <= 0x10FFFF) {
            AddUnit(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            AddUnit(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
        fallbackToSkip_ = state_.fallbackLength;
        break;
    }
    case Word::FallbackLength: state_.fallbackLength = Clamp(has ? p : 1, 0, RtfLimits::MaxFallbackSkip); break;

    case Word::FontTable:
        state_.destination = Destination::FontTable;
        tableFont_ = -1;
        tableName_.clear();
        break;
    case Word::ColourTable:
        state_.destination = Destination::ColourTable;
        red_ = green_ = blue_ = -1;
        break;
    case Word::SkippedDestination: state_.destination = Destination::Skip; break;
    case Word::Picture:
        state_.destination = Destination::Picture;
        pictureHex_.clear();
        pictureShown_ = false;
        pictureWidth_ = pictureHeight_ = 0;
        break;
    case Word::PictureShown: pictureShown_ = state_.destination == Destination::Picture; break;
    case Word::PictureWidth: pictureWidth_ = has ? Clamp(p, 0, RtfLimits::MaxTwips) : 0; break;
    case Word::PictureHeight: pictureHeight_ = has ? Clamp(p, 0, RtfLimits::MaxTwips) : 0; break;

    case Word::Charset:
        if (state_.destination == Destination::FontTable)
            tableCodePage_ = CodePageOfCharset(has ? p : 0);
        break;
    case Word::Red: red_ = Clamp(p, 0, 255); break;
    case Word::Green: green_ = Clamp(p, 0, 255); break;
    case Word::Blue: blue_ = Clamp(p, 0, 255); break;

    case Word::Par:
    case Word::Page: EndParagraph(); break;
    case Word::Line: AddUnit(u'\u2028'); break;
    case Word::Tab:
    case Word::Cell: AddUnit(u'\t'); break;
    case Word::Character: AddUnit(found->second.character); break;

    case Word::Plain: chars = CharState{}; break;
    case Word::Bold: chars.bold = on; break;
    case Word::Italic: chars.italic = on; break;
    case Word::Underline: chars.underline = on; break;
    case Word::UnderlineNone: chars.underline = false; break;
    case Word::Strike: chars.strike = on; break;
    case Word::Hidden: chars.hidden = on; break;
    case Word::Super: chars.vertical = 1; break;
    case Word::Sub: chars.vertical = -1; break;
    case Word::NoSuperSub: chars.vertical = 0; break;
    // A raised or lowered baseline (in half-points) is shown as a superscript or a subscript.
    case Word::Up: chars.vertical = !has || p > 0 ? 1 : 0; break;
    case Word::Down: chars.vertical = !has || p > 0 ? -1 : 0; break;
    case Word::Font:
        if (state_.destination == Destination::FontTable) {
            CommitFont();
            tableFont_ = has ? p : 0;
            tableCodePage_ = 0;
        } else {
            chars.font = has ? std::max(p, 0) : -1;
        }
        break;
    case Word::FontSize:
        chars.halfPoints = Clamp(has ? p : 24, RtfLimits::MinHalfPoints, RtfLimits::MaxHalfPoints);
        break;
    case Word::Colour: chars.colour = std::max(p, 0); break;
    case Word::Background: chars.background = std::max(p, 0); break;

    case Word::ParagraphDefaults: para = ParaState{}; break;
    case Word::AlignLeft: para.alignment = Qt::AlignLeft; break;
    case Word::AlignRight: para.alignment = Qt::AlignRight; break;
    case Word::AlignCentre: para.alignment = Qt::AlignHCenter; break;
    case Word::AlignJustify: para.alignment = Qt::AlignJustify; break;
    case Word::LeftIndent: para.left = Clamp(p, 0, RtfLimits::MaxTwips); break;
    case Word::RightIndent: para.right = Clamp(p, 0, RtfLimits::MaxTwips); break;
    case Word::FirstIndent: para.first = Clamp(p, -RtfLimits::MaxTwips, RtfLimits::MaxTwips); break;
    case Word::SpaceBefore: para.before = Clamp(p, 0, RtfLimits::MaxTwips); break;
    case Word::SpaceAfter: para.after = Clamp(p, 0, RtfLimits::MaxTwips); break;
    case Word::LineSpacing: para.lineSpacing = Clamp(p, -RtfLimits::MaxTwips, RtfLimits::MaxTwips); break;
    case Word::LineMultiple: para.lineMultiple = on; break;
    case Word::TabRight: para.nextTabType = QTextOption::RightTab; break;
    case Word::TabCentre: para.nextTabType = QTextOption::CenterTab; break;
    case Word::TabDecimal: para.nextTabType = QTextOption::DelimiterTab; break;
    case Word::TabPosition:
        if (static_cast<int>(para.tabs.size()) < RtfLimits::MaxTabStops)
            para.tabs.push_back({Clamp(p, 0, RtfLimits::MaxTwips), para.nextTabType});
        para.nextTabType = QTextOption::LeftTab;
        break;
    }
}

void Reader::OnSymbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    case '}': AddUnit(static_cast<char16_t>(symbol)); break;
    case '~': AddUnit(u'\u00A0'); break;
    case '_': AddUnit(u'\u2011'); break;
    case '-': AddUnit(u'\u00AD'); break;
    case '\n': EndParagraph(); break;
    case '*':
        // No destination marked as optional is shown by this reader.
        state_.destination = Destination::Skip;
        break;
    case '\t': AddUnit(u'\t'); break;
    default: break; // \| \: and the like index entries; a broken \' escape
    }
}

void Reader::OnText(std::string_view text)
{
    if (state_.destination == Destination::Picture) {
        // Hexadecimal digits, with line breaks and spaces between them; beyond the limit the
        // picture is dropped at its end.
        for (const char c : text)
            if (std::isxdigit(static_cast<unsigned char>(c)) && pictureHex_.size() <= 2LL * RtfLimits::MaxPictureBytes)
                pictureHex_.append(c);
        return;
    }
    const int codePage = CodePage();
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ';' && state_.destination == Destination::FontTable) {
            CommitFont();
            continue;
        }
        if (byte == ';' && state_.destination == Destination::ColourTable) {
            CommitColour();
            continue;
        }
        AddUnit(DecodeByte(codePage, byte));
    }
}

void Reader::AddUnit(char16_t unit)
{
    if (!IsShownUnit(unit))
        return;
    if (state_.destination == Destination::FontTable) {
        if (tableFont_ >= 0 && tableName_.size() < RtfLimits::MaxFontNameLength)
            tableName_.append(QChar(unit));
        return;
    }
    if (state_.destination != Destination::Text || state_.chars.hidden)
        return;
    switch (splitter_.Next(unit)) {
    case BlockSplitter::Cut::None: break;
    case BlockSplitter::Cut::WrapOpportunityBefore: AppendUnit(WrapOpportunity); break;
    case BlockSplitter::Cut::BlockBefore: ContinueInNewBlock(); break;
    case BlockSplitter::Cut::BlockInstead: ContinueInNewBlock(); return;
    }
    AppendUnit(unit);
}

void Reader::AppendUnit(char16_t unit)
{
    if (!run_.isEmpty() && !(runChars_ == state_.chars))
        FlushRun();
    runChars_ = state_.chars;
    run_.append(QChar(unit));
}

void Reader::ShowPicture()
{
    const QByteArray hex = std::exchange(pictureHex_, QByteArray());
    if (!pictureShown_ || hex.size() > 2LL * RtfLimits::MaxPictureBytes || saved_.back().chars.hidden)
        return;
    QByteArray bytes = QByteArray::fromHex(hex);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > RtfLimits::MaxPictureSide || size.height() > RtfLimits::MaxPictureSide)
        return;
    const QImage image = reader.read();
    if (image.isNull())
        return;
    const QString name = QStringLiteral("rtf-picture-%1").arg(++pictures_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(pictureWidth_ > 0 ? Pixels(pictureWidth_) : image.width());
    format.setHeight(pictureHeight_ > 0 ? Pixels(pictureHeight_) : image.height());
    // The text before the picture goes in first, and a paragraph mark before it opens its block.
    FlushRun();
    if (paragraphEnded_) {
        cursor_.insertBlock();
        paragraphEnded_ = false;
    }
    cursor_.insertImage(format);
}

void Reader::FlushRun()
{
    if (run_.isEmpty())
        return;
    if (paragraphEnded_) {
        cursor_.insertBlock();
        paragraphEnded_ = false;
    }
    RepairSurrogates(run_);
    cursor_.insertText(run_, RunFormat(runChars_));
    run_.clear();
}

void Reader::ContinueInNewBlock()
{
    // The paragraph's units so far are in the run or already in the document, so its first
    // block exists; its format comes at the paragraph mark, for all its blocks at once.
    FlushRun();
    cursor_.insertBlock(QTextBlockFormat(), CharFormat(state_.chars));
    ++continuations_;
}

void Reader::EndParagraph()
{
    if (state_.destination != Destination::Text)
        return;
    FlushRun();
    if (paragraphEnded_)
        cursor_.insertBlock(); // an empty paragraph
    ApplyParagraphFormat();
    if (cursor_.block().length() == 1) // only the block's end: give an empty line its height
        cursor_.setBlockCharFormat(CharFormat(state_.chars));
    paragraphEnded_ = true;
    if (paragraphRead_ && !paragraphRead_())
        finished_ = true;
}

void Reader::FinishLastParagraph()
{
    FlushRun();
    if (!paragraphEnded_)
        ApplyParagraphFormat();
}

void Reader::ApplyParagraphFormat()
{
    // A paragraph takes the properties in force at its mark.
    splitter_.StartParagraph();
    if (continuations_ == 0 && inheritedPara_ == state_.para)
        return;
    const QTextBlockFormat format = BlockFormat(state_.para);
    if (continuations_ == 0) {
        cursor_.setBlockFormat(format);
        inheritedPara_ = state_.para; // the next block is inserted from this one
        return;
    }
    inheritedPara_.reset();
    // A paragraph cut into blocks: its space above and its first-line indent go to the first
    // block, its space below to the last, so that the blocks read as one paragraph.
    QTextBlock first = cursor_.block();
    for (; continuations_ > 0; --continuations_)
        first = first.previous();
    QTextBlockFormat inner = format;
    inner.setTopMargin(0);
    inner.setBottomMargin(0);
    inner.setTextIndent(0);
    QTextCursor all(first);
    all.setPosition(cursor_.block().position(), QTextCursor::KeepAnchor);
    all.setBlockFormat(inner);
    QTextBlockFormat head = format;
    head.setBottomMargin(0);
    QTextCursor(first).setBlockFormat(head);
    QTextBlockFormat tail = inner;
    tail.setBottomMargin(format.bottomMargin());
    cursor_.setBlockFormat(tail);
}

void Reader::CommitFont()
{
    lastRunFormat_.reset();
    if (tableFont_ >= 0 && (fonts_.count(tableFont_) > 0 || static_cast<int>(fonts_.size()) < RtfLimits::MaxFonts))
        fonts_[tableFont_] = FontEntry{tableName_.trimmed(), tableCodePage_};
    tableFont_ = -1;
    tableCodePage_ = 0;
    tableName_.clear();
}

void Reader::CommitColour()
{
    lastRunFormat_.reset();
    if (static_cast<int>(colours_.size()) < RtfLimits::MaxColours) {
        // An entry with no component is the automatic colour (the first entry, by custom).
        if (red_ < 0 && green_ < 0 && blue_ < 0)
            colours_.emplace_back(std::nullopt);
        else
            colours_.emplace_back(QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)));
    }
    red_ = green_ = blue_ = -1;
}

int Reader::CodePage() const
{
    const auto font = fonts_.find(state_.chars.font < 0 ? defaultFont_ : state_.chars.font);
    if (font != fonts_.end() && font->second.codePage != 0)
        return font->second.codePage;
    return codePage_;
}

const QTextCharFormat& Reader::RunFormat(const CharState& chars)
{
    if (!lastRunFormat_ || !(lastRunFormat_->first == chars))
        lastRunFormat_.emplace(chars, CharFormat(chars));
    return lastRunFormat_->second;
}

QTextCharFormat Reader::CharFormat(const CharState& chars) const
{
    QTextCharFormat format;
    const auto font = fonts_.find(chars.font < 0 ? defaultFont_ : chars.font);
    if (font != fonts_.end() && !font->second.family.isEmpty())
        format.setFontFamilies(QStringList{font->second.family});
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    format.setFontStrikeOut(chars.strike);
    if (chars.vertical != 0)
        format.setVerticalAlignment(chars.vertical > 0 ? QTextCharFormat::AlignSuperScript
                                                       : QTextCharFormat::AlignSubScript);
    const auto colourAt = [this](int index) -> std::optional<QColor> {
        if (index >= static_cast<int>(colours_.size()))
            return std::nullopt;
        return colours_[static_cast<std::size_t>(index)];
    };
    if (const auto colour = colourAt(chars.colour))
        format.setForeground(*colour);
    if (chars.background > 0) {
        if (const auto colour = colourAt(chars.background))
            format.setBackground(*colour);
    }
    return format;
}

QTextBlockFormat Reader::BlockFormat(const ParaState& para) const
{
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    format.setLeftMargin(Pixels(para.left));
    format.setRightMargin(Pixels(para.right));
    format.setTextIndent(Pixels(para.first));
    format.setTopMargin(Pixels(para.before));
    format.setBottomMargin(Pixels(para.after));
    if (para.lineSpacing > 0 && para.lineMultiple) {
        // 240 means single spacing; keep the proportion between a tenth and ten lines.
        format.setLineHeight(std::clamp(para.lineSpacing * 100.0 / 240.0, 10.0, 1000.0),
                             QTextBlockFormat::ProportionalHeight);
    } else if (para.lineSpacing > 0) {
        format.setLineHeight(Pixels(para.lineSpacing), QTextBlockFormat::MinimumHeight);
    } else if (para.lineSpacing < 0) {
        format.setLineHeight(Pixels(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    // RTF measures tab stops from the page's margin, Qt from the start of each line: the stops
    // are moved to the first line's start, where a list puts its number and a tab. A hanging
    // first line also stops at the paragraph's indent, as word processors do, unless a stop of
    // its own comes first or stands there.
    const int lineStart = para.left + para.first;
    std::vector<TabStop> tabs;
    bool stopBeforeIndent = false;
    for (const TabStop& tab : para.tabs) {
        if (tab.twips > lineStart)
            tabs.push_back({tab.twips - lineStart, tab.type});
        stopBeforeIndent = stopBeforeIndent || (tab.twips > lineStart && tab.twips <= para.left);
    }
    if (para.first < 0 && !stopBeforeIndent)
        tabs.push_back({-para.first, QTextOption::LeftTab});
    if (!tabs.empty()) {
        std::stable_sort(tabs.begin(), tabs.end(), [](const TabStop& a, const TabStop& b) { return a.twips < b.twips; });
        QList<QTextOption::Tab> positions;
        for (const TabStop& tab : tabs) {
            // A decimal tab lines numbers up on the decimal comma of French text.
            const QChar delimiter = tab.type == QTextOption::DelimiterTab ? QChar(u',') : QChar();
            positions.append(QTextOption::Tab(Pixels(tab.twips), tab.type, delimiter));
        }
        format.setTabPositions(positions);
    }
    return format;
}

} // namespace

bool StartsAsRtf(std::string_view bytes)
{
    return bytes.starts_with("{\\rtf");
}

void ReadRtf(std::string_view bytes, QTextDocument& document, const ParagraphRead& paragraphRead)
{
    const bool undo = document.isUndoRedoEnabled();
    // Loading is not an edit the user could undo; switching undo off also empties its history.
    document.setUndoRedoEnabled(false);
    Reader(bytes, document, paragraphRead).Run();
    document.setUndoRedoEnabled(undo);
}

} // namespace distorsia::rtf
