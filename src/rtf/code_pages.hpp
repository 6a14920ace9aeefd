#pragma once
// The single-byte code pages that RTF writers name with \ansicpg, \mac, \pc, \pca and the
// fonts' \fcharset: how a \'hh escape becomes a character.
namespace distorsia::rtf {

// Windows' Western European code page: RTF's default when a document names none.
inline constexpr int DefaultCodePage = 1252;

// Whether DecodeByte knows this code page.
bool IsKnownCodePage(int codePage);

// The character of one byte in a known code page; bytes below 0x80 are ASCII in all of them.
// A byte that the code page leaves undefined, or any byte of an unknown code page above
// 0x7F, gives U+FFFD so that the reader never shows a wrong letter silently.
char16_t DecodeByte(int codePage, unsigned char byte);

// The code page of a font's \fcharset, or 0 when the charset adds nothing (ANSI, default,
// symbol or one this reader does not know): the document's code page applies then.
int CodePageOfCharset(int charset);

} // namespace distorsia::rtf
