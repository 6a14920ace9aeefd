#pragma once
// How the help window takes a file's bytes: as rich text when they start as RTF, otherwise
// as plain text.
#include "rtf/rtf_reader.hpp"

#include <QString>

#include <string_view>

class QTextDocument;

namespace distorsia::rtf {

// Plain text as a file holds it today or held it on the systems the help came from: UTF-8
// when the bytes are valid UTF-8 (a leading byte-order mark dropped), Windows code page 1252
// otherwise. Line ends of any system become '\n'; control characters other than tab and line
// end are dropped.
QString DecodePlainText(std::string_view bytes);

// Replaces the document's content with the bytes read as RTF, or as plain text when they do
// not start as RTF; over-long paragraphs and lines are cut into blocks (block_splitter.hpp).
// The undo history is cleared. Needs no layout: a document that no widget shows yet can be
// filled on another thread. `paragraphRead` is called as paragraphs are complete (for plain
// text, after each run of lines), and stops the reading when it returns false.
void LoadDocument(std::string_view bytes, QTextDocument& document, const ParagraphRead& paragraphRead = {});

} // namespace distorsia::rtf
