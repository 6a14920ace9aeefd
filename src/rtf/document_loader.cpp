#include "rtf/document_loader.hpp"

#include "rtf/block_splitter.hpp"
#include "rtf/code_pages.hpp"
#include "rtf/rtf_reader.hpp"
#include "rtf/shown_text.hpp"

#include <QStringDecoder>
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
            splitter.StartParagraph();
            split.append(unit);
            continue;
        }
        switch (splitter.Next(unit.unicode())) {
        case BlockSplitter::Cut::None: break;
        case BlockSplitter::Cut::WrapOpportunityBefore: split.append(QChar(WrapOpportunity)); break;
        case BlockSplitter::Cut::BlockBefore: split.append(u'\n'); break;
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

void LoadDocument(std::string_view bytes, QTextDocument& document)
{
    if (StartsAsRtf(bytes)) {
        ReadRtf(bytes, document);
        return;
    }
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.setPlainText(SplitLongLines(DecodePlainText(bytes)));
    document.setUndoRedoEnabled(undo);
}

} // namespace distorsia::rtf
