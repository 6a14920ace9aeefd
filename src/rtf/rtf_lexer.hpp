#pragma once
// Splits RTF bytes into the language's tokens: group braces, control words with their
// optional numeric parameter, control symbols, \'hh escapes and runs of plain text.
// It knows nothing of what the words mean; the reader does.
#include <cstddef>
#include <string_view>

namespace distorsia::rtf {

struct RtfToken {
    enum class Kind {
        GroupOpen,     // {
        GroupClose,    // }
        ControlWord,   // \word or \word-123
        ControlSymbol, // \ followed by one character that is not a letter
        HexByte,       // \'hh
        Text,          // bytes that stand for themselves
        End,
    };
    Kind kind = Kind::End;
    std::string_view word; // ControlWord: the letters, at most MaxWordLength of them
    bool hasParameter = false;
    int parameter = 0;     // saturated to the int range
    char symbol = 0;       // ControlSymbol: the character after the backslash
    unsigned char byte = 0; // HexByte
    std::string_view text; // Text: never empty, never holds a brace, a backslash, CR or LF
};

class RtfLexer {
public:
    // The RTF grammar's bound on a control word's letters; longer words still end where
    // their letters end, but their name is cut to this length so that no keyword can match.
    static constexpr std::size_t MaxWordLength = 32;

    explicit RtfLexer(std::string_view input) : input_(input) {}

    RtfToken Next();

    // Skips the raw bytes of \binN, at most up to the end of the input.
    void SkipBytes(long long count);

    // How far the lexer has come, in bytes.
    std::size_t Position() const { return position_; }

private:
    RtfToken ReadControl();

    std::string_view input_;
    std::size_t position_ = 0;
};

} // namespace distorsia::rtf
