/*
 * Fills a QTextDocument from a file's bytes: those starting as RTF go whole to the RTF reader,
 * while others are decoded as UTF-8 or, failing that, byte by byte through the default code page.
 * Plain text then gets one kind of line end, is cut into blocks by a BlockSplitter and is inserted
 * with undo switched off. With a callback, plain text goes in by runs of lines so that the caller
 * can stop between runs.
 */
#include "rtf/document_loader.hpp"

#include "rtf/block_splitter.hpp"
#include "rtf/code_pages.hpp"
#include "rtf/rtf_reader.hpp"
#include "rtf/shown_text.hpp"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

namespace distorsia::rtf {
namespace {

// The plain text with its over-long lines cut as BlockSplitter says: a line of plain text is
// one block of the document.
QString SplitLongLines(const QString& text)
{
    QString split;
    split.reserve(text.size());
    BlockSplitter splitter;
    for (const QChar unit : text) {
        if (unit == u'\n') {
            // Each '\n' starts a new paragraph for the splitter, so its measure of line length
            // begins again on every line.
            splitter.StartParagraph();
            split.append(unit);
            continue;
        }
        switch (splitter.Next(unit.unicode())) {
        case BlockSplitter::Cut::None: break;
        case BlockSplitter::Cut::WrapOpportunityBefore: split.append(QChar(WrapOpportunity)); break;
        case BlockSplitter::Cut::BlockBefore: split.append(u'\n'); break;
        // BlockInstead puts a line end in place of the unit; continue skips the append below.
        case BlockSplitter::Cut::BlockInstead: split.append(u'\n'); continue;
        }
        split.append(unit);
    }
    return split;
}

} // namespace

QString DecodePlainText(std::string_view bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // One invalid sequence anywhere sends the whole input through the default code page, one unit
    // per byte, rather than mixing the two decodings.
    if (utf8.hasError()) {
        decoded.clear();
        decoded.reserve(static_cast<qsizetype>(bytes.size()));
        for (const char c : bytes)
            decoded.append(QChar(DecodeByte(DefaultCodePage, static_cast<unsigned char>(c))));
    }

    QString text;
    text.reserve(decoded.size());
    const qsizetype size = decoded.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = decoded.at(i).unicode();
        // CR LF counts as one line end, and so does a lone CR: "a\r\nb" and "a\rb" both give
        // "a\nb".
        if (unit == u'\r') {
            text.append(u'\n');
            if (i + 1 < size && decoded.at(i + 1) == u'\n')
                ++i;
        } else if (unit == u'\n' || unit == 0x2029) {
            text.append(u'\n');
        } else if (IsShownUnit(unit)) {
            text.append(QChar(unit));
        }
    }
    RepairSurrogates(text);
    return text;
}

void LoadDocument(std::string_view bytes, QTextDocument& document, const ParagraphRead& paragraphRead)
{
    if (StartsAsRtf(bytes)) {
        ReadRtf(bytes, document, paragraphRead);
        return;
    }
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    const QString text = SplitLongLines(DecodePlainText(bytes));
    if (!paragraphRead) {
        document.setPlainText(text);
    } else {
        // Inserted a run of lines at a time, each run ending with its line end, so that the
        // reading can stop between two runs.
        constexpr qsizetype LinesPerRun = 1024;
        document.clear();
        QTextCursor cursor(&document);
        qsizetype from = 0;
        while (from < text.size()) {
            qsizetype to = from;
            // A run takes up to LinesPerRun line ends, so 2,500 lines go in as runs of 1024, 1024
            // and 452; a last line without '\n' ends at the text's end.
            for (qsizetype lines = 0; lines < LinesPerRun && to < text.size(); ++lines) {
                const qsizetype end = text.indexOf(u'\n', to);
                to = end < 0 ? text.size() : end + 1;
            }
            cursor.insertText(text.mid(from, to - from));
            from = to;
            // A false return keeps the runs inserted so far, and undo is still restored below.
            if (!paragraphRead())
                break;
        }
    }
    document.setUndoRedoEnabled(undo);
}

} // namespace distorsia::rtf
