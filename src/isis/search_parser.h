// Parses a search expression of the CDS/ISIS search language into a tree:
// terms (upper-cased as keys are; "…" quotes keep blanks and operator words),
// right truncation TERM$, field qualifiers TERM/(ID,ID…), the operators
// + (or), * (and), ^ (and not) — also spelt OR, AND, AND NOT between blanks —,
// the proximity operators (G) same field and (F) same occurrence, and
// parentheses. (G)/(F) bind tightest, then * and ^ (left to right), then +.
// A malformed expression gives an error with its 1-based column. Terms are
// folded as the searched inverted file folds its keys (key_folding.h); with
// Unicode folding a quoted term is cut to the key length too.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/result.h"
#include "isis/key_folding.h"

namespace vb::isis {

struct SearchTerm {
    std::string key;       // folded; an unquoted term is cut to 30 bytes
    bool truncated = false;  // TERM$: every key that starts with `key`
    std::vector<int> ids;    // qualifier ids; empty: any
};

enum class SearchOperator { Term, Or, And, AndNot, SameField, SameOccurrence };

struct SearchNode {
    SearchOperator op = SearchOperator::Term;
    SearchTerm term;  // for Term
    std::unique_ptr<SearchNode> left, right;
};

Result<std::unique_ptr<SearchNode>> parseSearchExpression(std::string_view expression,
                                                          KeyFolding folding = KeyFolding::Isis);

}  // namespace vb::isis
