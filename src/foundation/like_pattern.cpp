#include "foundation/like_pattern.h"

#include "foundation/utf8.h"

#include <optional>
#include <vector>

namespace vb::foundation {

namespace {

// One element of a compiled pattern.
struct Token {
    enum Kind { Literal, AnyChar, AnyRun, Digit, Set } kind = Literal;
    char32_t literal = 0;
    std::vector<std::pair<char32_t, char32_t>> ranges;  // Set: inclusive ranges
    bool negated = false;
};

std::optional<std::vector<Token>> Compile(std::string_view pattern, PatternSyntax syntax) {
    std::vector<Token> tokens;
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
            bool first = true;
            while (pos < pattern.size()) {
                char32_t m = NextCodePoint(pattern, pos);
                if (m == ']') {
                    closed = true;
                    break;
                }
                if (first && m == '!') {
                    token.negated = true;
                    first = false;
                    continue;
                }
                first = false;
                members.push_back(m);
            }
            if (!closed) return std::nullopt;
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
        tokens.push_back(std::move(token));
    }
    return tokens;
}

bool MatchesOne(const Token& token, char32_t c) {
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

}  // namespace

bool MatchesPattern(std::string_view text, std::string_view pattern, PatternSyntax syntax) {
    if (syntax == PatternSyntax::Glob && pattern == "*.*") return true;
    auto tokens = Compile(pattern, syntax);
    if (!tokens) return false;
    std::vector<char32_t> chars;
    for (std::size_t pos = 0; pos < text.size();) chars.push_back(NextCodePoint(text, pos));

    // Greedy matching with one backtrack point: the most recent "*".
    std::size_t t = 0, c = 0;
    std::optional<std::size_t> starToken;
    std::size_t starChar = 0;
    while (c < chars.size()) {
        if (t < tokens->size() && (*tokens)[t].kind == Token::AnyRun) {
            starToken = t++;
            starChar = c;
        } else if (t < tokens->size() && MatchesOne((*tokens)[t], chars[c])) {
            ++t;
            ++c;
        } else if (starToken) {
            t = *starToken + 1;
            c = ++starChar;
        } else {
            return false;
        }
    }
    while (t < tokens->size() && (*tokens)[t].kind == Token::AnyRun) ++t;
    return t == tokens->size();
}

}  // namespace vb::foundation
