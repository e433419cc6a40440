// The lexical level of the design-spec language: the text is reduced to
// its lines (PreProcessRawData) and each line is classified.
//
//   opener   "(" node word            "(row", "(c"      node words: doc row
//   closer   node word ")"            "row)", "c)"      cell para, short r c p,
//   leaf     "(" key "=" value ")"    "(cw=10)"         in any case
//
// An opener or closer is the first word of its line (up to a blank, tab or
// ";"); a leaf ends at the ")" that balances its "(" (a value may hold
// "(loss)"), or, when an unbalanced ")" sits in the value, at the line's
// last ")"; a line that fits neither is not a leaf and is reported. After either, a line may carry only a
// comment (";" to the end of the line). In a leaf without comment a short
// key is replaced by its long form ("cw" -> "cell-width") and the value is
// everything between "=" and ")"; in a leaf followed by a comment the key
// stays as written and the value is trimmed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb::document {

enum class SpecNodeKind { Doc, Row, Cell, Para };

enum class SpecLineType { Opener, Closer, Leaf, Other };

struct SpecLine {
    SpecLineType type = SpecLineType::Other;
    SpecNodeKind kind = SpecNodeKind::Doc;  // openers and closers
    std::string key;                        // leaves
    std::string value;                      // leaves
};

// One string per non-empty line, in order, trimmed of blanks and tabs;
// lines that hold only a comment are left out.
std::vector<std::string> PreProcessRawData(std::string_view text);

SpecLine classifySpecLine(std::string_view line);

// The value of a leaf line that ends with ")": the text after the first "="
// up to the closing ")".
std::string GetValue(std::string_view line);

}  // namespace vb::document
