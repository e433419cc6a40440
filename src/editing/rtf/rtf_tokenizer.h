// Splits RTF bytes into tokens: braces, control words with their optional
// numeric parameter, control symbols, \'xx bytes, \binN data and runs of
// plain text. The tokenizer never fails: damaged input ends in a final token
// of kind End, numbers are clamped to the int range, and over-long control
// words are cut. It holds a view of the bytes; the caller keeps them alive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vb::editing::rtf {

struct Token {
    enum class Kind { GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Binary, Text, End };
    Kind kind = Kind::End;
    std::string_view word;   // ControlWord: the name; Text/Binary: the bytes
    bool hasParameter = false;
    int parameter = 0;       // ControlWord parameter; HexByte value; ControlSymbol character
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view bytes) : m_bytes(bytes) {}

    Token next();
    // After a \binN control word: the next N bytes (fewer at the end of input).
    Token binary(std::size_t count);
    std::size_t position() const { return m_pos; }

private:
    Token controlSequence();

    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

}  // namespace vb::editing::rtf
