#include "foundation/like_pattern.h"

#include "foundation/utf8.h"

#include <optional>

namespace vb::foundation {

WildcardPattern::WildcardPattern(std::string_view pattern, PatternSyntax syntax) {
    m_matchAll = syntax == PatternSyntax::Glob && pattern == "*.*";
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        char32_t c = NextCodePoint(pattern, pos);
        Token token;
        if (c == '?') {
            token.kind = Token::AnyChar;
        } else if (c == '*') {
            token.kind = Token::AnyRun;
        } else if (syntax == PatternSyntax::Like && c == '#') {
            token.kind = Token::Digit;
        } else if (syntax == PatternSyntax::Like && c == '[') {
            token.kind = Token::Set;
            std::vector<char32_t> members;
            bool closed = false;
            while (pos < pattern.size()) {
                char32_t m = NextCodePoint(pattern, pos);
                if (m == ']') {
                    closed = true;
                    break;
                }
                if (m == '!' && members.empty() && !token.negated) token.negated = true;
                else members.push_back(m);
            }
            if (!closed) {
                m_valid = false;
                return;
            }
            for (std::size_t i = 0; i < members.size(); ++i) {
                if (i + 2 < members.size() && members[i + 1] == '-') {
                    token.ranges.emplace_back(members[i], members[i + 2]);
                    i += 2;
                } else {
                    token.ranges.emplace_back(members[i], members[i]);
                }
            }
        } else {
            token.literal = c;
        }
        m_tokens.push_back(std::move(token));
    }
}

bool WildcardPattern::MatchesOne(const Token& token, char32_t c) {
    switch (token.kind) {
    case Token::Literal: return token.literal == c;
    case Token::AnyChar: return true;
    case Token::Digit: return c >= '0' && c <= '9';
    case Token::Set: {
        bool inside = false;
        for (auto [low, high] : token.ranges) inside = inside || (c >= low && c <= high);
        return inside != token.negated;
    }
    case Token::AnyRun: break;
    }
    return false;
}

bool WildcardPattern::Matches(std::string_view text) const {
    if (m_matchAll) return true;
    if (!m_valid) return false;
    // Greedy matching with one backtrack point: the most recent "*".
    std::size_t t = 0, pos = 0;
    std::optional<std::size_t> starToken;
    std::size_t starPos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        char32_t c = NextCodePoint(text, next);
        if (t < m_tokens.size() && m_tokens[t].kind == Token::AnyRun) {
            starToken = t++;
            starPos = pos;
        } else if (t < m_tokens.size() && MatchesOne(m_tokens[t], c)) {
            ++t;
            pos = next;
        } else if (starToken) {
            t = *starToken + 1;
            NextCodePoint(text, starPos);  // the "*" takes one more character
            pos = starPos;
        } else {
            return false;
        }
    }
    while (t < m_tokens.size() && m_tokens[t].kind == Token::AnyRun) ++t;
    return t == m_tokens.size();
}

bool MatchesPattern(std::string_view text, std::string_view pattern, PatternSyntax syntax) {
    return WildcardPattern(pattern, syntax).Matches(text);
}

}  // namespace vb::foundation
