/*
 * Scans the input once, left to right, from one position: each Next call skips line ends, then
 * returns one token and moves past its bytes. ReadControl reads whatever follows a backslash, and
 * SkipBytes lets the reader jump over \bin data. Words and text in tokens are views into the
 * input, so the input must outlive them. Once the input is used up, every call returns an End
 * token.
 */
#include "rtf/rtf_lexer.hpp"

#include <climits>

namespace distorsia::rtf {
namespace {

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -1 marks a byte that is not a hexadecimal digit, which ReadControl takes as a broken \' escape.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfToken Token(RtfToken::Kind kind)
{
    RtfToken token;
    token.kind = kind;
    return token;
}

RtfToken Symbol(char symbol)
{
    RtfToken token = Token(RtfToken::Kind::ControlSymbol);
    token.symbol = symbol;
    return token;
}

} // namespace

RtfToken RtfLexer::Next()
{
    while (position_ < input_.size()) {
        const char c = input_[position_];
        switch (c) {
        case '{':
            ++position_;
            return Token(RtfToken::Kind::GroupOpen);
        case '}':
            ++position_;
            return Token(RtfToken::Kind::GroupClose);
        case '\\':
            return ReadControl();
        case '\r':
        case '\n':
            // Line ends only break long lines of the file; they are not text.
            ++position_;
            continue;
        default: {
            const std::size_t start = position_;
            // The run stops before the next brace, backslash or line end; its first byte is none
            // of these, so it is never empty.
            while (position_ < input_.size()) {
                const char d = input_[position_];
                if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n')
                    break;
                ++position_;
            }
            RtfToken token = Token(RtfToken::Kind::Text);
            token.text = input_.substr(start, position_ - start);
            return token;
        }
        }
    }
    return {};
}

RtfToken RtfLexer::ReadControl()
{
    ++position_; // the backslash
    // A backslash as the input's last byte gives End.
    if (position_ >= input_.size())
        return {};
    const char first = input_[position_];
    if (!IsLetter(first)) {
        // The character after the backslash is consumed; of a CR LF pair only the CR is, and Next
        // then skips the LF as a plain line end.
        ++position_;
        if (first == '\'') {
            const int high = position_ < input_.size() ? HexValue(input_[position_]) : -1;
            const int low = position_ + 1 < input_.size() ? HexValue(input_[position_ + 1]) : -1;
            if (high < 0 || low < 0) {
                // A broken escape is a symbol the reader ignores; the bytes after it are read as usual.
                return Symbol('\'');
            }
            // Both digits are consumed only when both are valid: "\'e9" gives 14 * 16 + 9 = 233.
            position_ += 2;
            RtfToken token = Token(RtfToken::Kind::HexByte);
            token.byte = static_cast<unsigned char>(high * 16 + low);
            return token;
        }
        // A backslash before a line end is a paragraph mark, written as the symbol '\n'.
        return Symbol(first == '\r' ? '\n' : first);
    }

    // All letters are consumed, however many, so the position passes a long word whole.
    const std::size_t start = position_;
    while (position_ < input_.size() && IsLetter(input_[position_]))
        ++position_;
    RtfToken token = Token(RtfToken::Kind::ControlWord);
    std::size_t length = position_ - start;
    if (length > MaxWordLength)
        length = MaxWordLength;
    token.word = input_.substr(start, length);

    // A '-' is a sign only when a digit follows; otherwise it stays in the input for the next
    // token.
    const bool negative = position_ + 1 < input_.size() && input_[position_] == '-' && IsDigit(input_[position_ + 1]);
    if (negative)
        ++position_;
    if (position_ < input_.size() && IsDigit(input_[position_])) {
        token.hasParameter = true;
        long long value = 0;
        while (position_ < input_.size() && IsDigit(input_[position_])) {
            // Saturate rather than overflow: an absurd parameter is clamped by whoever reads it.
            if (value <= INT_MAX)
                value = value * 10 + (input_[position_] - '0');
            ++position_;
        }
        if (negative)
            value = -value;
        // The low bound is -INT_MAX: a parameter of -2147483648 gives -2147483647.
        token.parameter = value > INT_MAX ? INT_MAX : value < -INT_MAX ? -INT_MAX : static_cast<int>(value);
    }
    // One space ends a control word and belongs to it.
    if (position_ < input_.size() && input_[position_] == ' ')
        ++position_;
    return token;
}

void RtfLexer::SkipBytes(long long count)
{
    if (count <= 0)
        return;
    // At most the bytes left are skipped, so \bin100 with 40 bytes left moves to the end. The
    // space after \bin was already consumed with the word, so counting starts at the data.
    const std::size_t left = input_.size() - position_;
    position_ += static_cast<unsigned long long>(count) < left ? static_cast<std::size_t>(count) : left;
}

} // namespace distorsia::rtf
