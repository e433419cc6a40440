// Wildcard matching of a text against a pattern, case-sensitive, one code
// point at a time. Two syntaxes:
//   Like:  ? one character, * any run, # one digit, [list] one character of
//          the list, [!list] one character not in it; a list may hold
//          ranges such as a-z. An unclosed "[" makes the pattern match nothing.
//   Glob:  only ? and * (file-name patterns; "*.*" matches every name).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace vb::foundation {

enum class PatternSyntax { Like, Glob };

// A pattern read once, for matching many texts.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view pattern, PatternSyntax syntax = PatternSyntax::Like);
    bool Matches(std::string_view text) const;

private:
    struct Token {
        enum Kind { Literal, AnyChar, AnyRun, Digit, Set } kind = Literal;
        char32_t literal = 0;
        std::vector<std::pair<char32_t, char32_t>> ranges;  // Set: inclusive ranges
        bool negated = false;
    };
    static bool MatchesOne(const Token& token, char32_t c);

    std::vector<Token> m_tokens;
    bool m_valid = true;      // false for an unclosed "["
    bool m_matchAll = false;  // the file pattern "*.*"
};

bool MatchesPattern(std::string_view text, std::string_view pattern, PatternSyntax syntax = PatternSyntax::Like);

}  // namespace vb::foundation
