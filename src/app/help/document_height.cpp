#include "help/document_height.hpp"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace distorsia::app {
namespace {

// A line's height as Qt's document layout advances by it, or a little more: its leading is
// always counted, and a fixed line height never makes it shorter than its text.
double LineHeight(const QTextLine& line, const QTextBlockFormat& format)
{
    const double natural = line.height() + std::max(line.leading(), 0.0);
    return std::max(natural, format.lineHeight(natural, 1.0));
}

// The block's height, its margins included, laid out at lineWidth; when it does not fit in
// `room`, the document position of the first line that does not fit.
struct BlockMeasure {
    double height = 0;
    std::optional<int> cutAt;
};

// A block that holds pictures. Qt sizes a picture through the document's own layout, which this
// count does not run (laying such a block out by hand crashes in Qt): each picture counts its
// full height, as if they stood one above the other, and the text around them is laid out
// apart. A block too tall is cut whole, before its first picture.
BlockMeasure MeasurePictureBlock(const QTextBlock& block, double lineWidth, double room)
{
    const QTextBlockFormat format = block.blockFormat();
    BlockMeasure measure;
    measure.height = format.topMargin() + format.bottomMargin();
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            measure.height += it.fragment().length() * it.fragment().charFormat().toImageFormat().height();
    QString text = block.text();
    text.remove(QChar::ObjectReplacementCharacter);
    if (!text.trimmed().isEmpty()) {
        QTextLayout layout(text, block.document()->defaultFont());
        QTextOption option = block.document()->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1.0, lineWidth - format.leftMargin() - format.rightMargin()));
            measure.height += LineHeight(line, format);
        }
        layout.endLayout();
    }
    if (measure.height > room)
        measure.cutAt = block.position();
    return measure;
}

BlockMeasure MeasureBlock(const QTextBlock& block, double lineWidth, double room)
{
    if (block.text().contains(QChar::ObjectReplacementCharacter))
        return MeasurePictureBlock(block, lineWidth, room);
    const QTextBlockFormat format = block.blockFormat();
    BlockMeasure measure;
    measure.height = format.topMargin();
    const double width = lineWidth - format.leftMargin() - format.rightMargin();
    QTextLayout* layout = block.layout();
    // The options Qt's document layout gives the block. The help text wraps long words
    // anywhere, which never takes fewer lines than wrapping at words only.
    QTextOption option = block.document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabs(format.tabPositions());
    if (format.hasProperty(QTextFormat::BlockAlignment))
        option.setAlignment(format.alignment());
    layout->setTextOption(option);
    // Text without a size of its own takes the document's default font, as Qt's layout gives it.
    const QFont font = layout->font();
    layout->setFont(block.document()->defaultFont());
    layout->beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        // Indents may leave no room: counted as one character a line, never fewer lines than
        // Qt's layout takes then (a width of 0 would put the whole block on one line).
        line.setLineWidth(std::max(1.0, width - (first ? format.textIndent() : 0.0)));
        const double height = LineHeight(line, format);
        if (measure.height + height > room) {
            // A line that a line break ended loses it: the note starts the next line anyway.
            const int start = line.textStart();
            const bool afterBreak = start > 0 && block.text().at(start - 1) == QChar(0x2028);
            measure.cutAt = block.position() + start - (afterBreak ? 1 : 0);
            break;
        }
        measure.height += height;
    }
    layout->endLayout();
    // The window's own layout lays the block out again; these lines were only counted.
    layout->clearLayout();
    layout->setFont(font);
    measure.height += format.bottomMargin();
    if (!measure.cutAt && measure.height > room)
        measure.cutAt = block.position() + block.length() - 1; // only its space below is too much
    return measure;
}

} // namespace

HeightCut::HeightCut(QTextDocument& document, HeightBound bound)
    : document_(document), bound_(std::move(bound))
{
    const double margin = document_.documentMargin();
    lineWidth_ = bound_.textWidth - 2 * margin;
    noteFormat_.setFont(document_.defaultFont());
    noteFormat_.setFontItalic(true);
    // Room kept for the note, laid out as it will be shown.
    QTextDocument noteOnly;
    noteOnly.setDefaultFont(noteFormat_.font());
    noteOnly.setPlainText(bound_.note);
    noteOnly.setTextWidth(bound_.textWidth);
    room_ = bound_.maxHeight - 2 * margin - noteOnly.size().height();
}

bool HeightCut::CountBlocksBefore(int end)
{
    for (; !cutAt_ && !charactersEndAt_ && counted_ < end; ++counted_) {
        const QTextBlock block = document_.findBlockByNumber(counted_);
        if (block.length() > bound_.maxCharacters - characters_) {
            // Not measured: the block is cut first, which may be most of it (one endless word).
            charactersEndAt_ = block.position() + (bound_.maxCharacters - characters_);
            break;
        }
        characters_ += block.length();
        const BlockMeasure measure = MeasureBlock(block, lineWidth_, room_ - height_);
        if (measure.cutAt) {
            cutAt_ = measure.cutAt;
            insideBlock_ = *cutAt_ > block.position();
            // Cut at a block's start: the paragraph mark before it goes too, so that no empty
            // paragraph stands before the note.
            if (*cutAt_ == block.position() && block.position() > 0)
                --*cutAt_;
            break;
        }
        height_ += measure.height;
    }
    return !cutAt_ && !charactersEndAt_;
}

bool HeightCut::CountFinishedBlocks()
{
    // The last block may still grow.
    return CountBlocksBefore(document_.blockCount() - 1);
}

bool HeightCut::Finish()
{
    CountBlocksBefore(document_.blockCount());
    if (!cutAt_ && !charactersEndAt_)
        return false;

    // The cut is not an edit the user could undo.
    const bool undo = document_.isUndoRedoEnabled();
    document_.setUndoRedoEnabled(false);
    QTextCursor cursor(&document_);
    if (!cutAt_) {
        const int end = *charactersEndAt_;
        cursor.setPosition(end);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // What stays of the block is measured as any block; its paragraph end is one character
        // more than the bound counted for it.
        charactersEndAt_.reset();
        bound_.maxCharacters = std::numeric_limits<int>::max();
        CountBlocksBefore(document_.blockCount());
        if (!cutAt_) {
            const QTextBlock last = document_.lastBlock();
            cutAt_ = end;
            insideBlock_ = end > last.position();
            if (end == last.position() && end > 0)
                --*cutAt_; // no empty paragraph before the note
        }
    }
    cursor.setPosition(*cutAt_);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (insideBlock_) {
        // The space below a block cut short was not counted: the note follows at once.
        QTextBlockFormat format = cursor.blockFormat();
        format.setBottomMargin(0);
        cursor.setBlockFormat(format);
    }
    if (*cutAt_ > 0)
        cursor.insertBlock(QTextBlockFormat(), noteFormat_);
    else
        cursor.setBlockFormat(QTextBlockFormat());
    cursor.insertText(bound_.note, noteFormat_);
    document_.setUndoRedoEnabled(undo);
    return true;
}

bool CutToHeight(QTextDocument& document, const HeightBound& bound)
{
    return HeightCut(document, bound).Finish();
}

} // namespace distorsia::app
