#include "editing/rtf/rtf_tokenizer.h"

#include <algorithm>
#include <climits>

namespace vb::editing::rtf {
namespace {

constexpr std::size_t kMaxWordLength = 32;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Token RtfTokenizer::next() {
    while (m_pos < m_bytes.size()) {
        const char c = m_bytes[m_pos];
        if (c == '{') {
            ++m_pos;
            return {Token::Kind::GroupOpen, {}, false, 0};
        }
        if (c == '}') {
            ++m_pos;
            return {Token::Kind::GroupClose, {}, false, 0};
        }
        if (c == '\\') return controlSequence();
        if (c == '\r' || c == '\n' || c == '\0') {
            ++m_pos;
            continue;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_bytes.size()) {
            const char d = m_bytes[m_pos];
            if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n' || d == '\0') break;
            ++m_pos;
        }
        return {Token::Kind::Text, m_bytes.substr(start, m_pos - start), false, 0};
    }
    return {};
}

Token RtfTokenizer::binary(std::size_t count) {
    const std::size_t n = std::min(count, m_bytes.size() - m_pos);
    Token token{Token::Kind::Binary, m_bytes.substr(m_pos, n), false, 0};
    m_pos += n;
    return token;
}

Token RtfTokenizer::controlSequence() {
    ++m_pos;  // the backslash
    if (m_pos >= m_bytes.size()) return {};
    const char c = m_bytes[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_bytes.size() && hexValue(m_bytes[m_pos]) >= 0) {
                value = value * 16 + hexValue(m_bytes[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits == 0) return next();  // a lone \' carries nothing
            return {Token::Kind::HexByte, {}, false, value};
        }
        // "\<CR>" and "\<LF>" stand for \par.
        if (c == '\r' || c == '\n') return {Token::Kind::ControlWord, "par", false, 0};
        return {Token::Kind::ControlSymbol, {}, false, static_cast<unsigned char>(c)};
    }
    const std::size_t start = m_pos;
    while (m_pos < m_bytes.size() && isLetter(m_bytes[m_pos])) ++m_pos;
    Token token{Token::Kind::ControlWord, m_bytes.substr(start, std::min(m_pos - start, kMaxWordLength)), false, 0};
    bool negative = false;
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == '-' && m_pos + 1 < m_bytes.size() && isDigit(m_bytes[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < m_bytes.size() && isDigit(m_bytes[m_pos])) {
        long long value = 0;
        while (m_pos < m_bytes.size() && isDigit(m_bytes[m_pos])) {
            value = std::min<long long>(value * 10 + (m_bytes[m_pos] - '0'), INT_MAX);
            ++m_pos;
        }
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    if (m_pos < m_bytes.size() && m_bytes[m_pos] == ' ') ++m_pos;  // the delimiter belongs to the word
    return token;
}

}  // namespace vb::editing::rtf
