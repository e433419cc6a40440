// Wildcard matching of a text against a pattern, case-sensitive, one code
// point at a time. Two syntaxes:
//   Like:  ? one character, * any run, # one digit, [list] one character of
//          the list, [!list] one character not in it; a list may hold
//          ranges such as a-z. An unclosed "[" makes the pattern match nothing.
//   Glob:  only ? and * (file-name patterns; "*.*" matches every name).
#pragma once

#include <string_view>

namespace vb::foundation {

enum class PatternSyntax { Like, Glob };

bool MatchesPattern(std::string_view text, std::string_view pattern, PatternSyntax syntax = PatternSyntax::Like);

}  // namespace vb::foundation
