// Runs parsed search expressions against an inverted file. A result is the
// set of records found (MFNs ascending) and the postings that made each hit
// (ascending MFN, id, occurrence, count) — what the caller lists as hits or
// uses for relevance.
//
//   term        postings of the key (every key with the prefix for TERM$),
//               kept to the qualifier's ids
//   a + b       postings of both
//   a * b       postings of either side whose record is on both sides
//   a ^ b       postings of a whose record is not in b
//   a (G) b     postings of either side with the same record and id on the other
//   a (F) b     … the same record, id and occurrence
#pragma once

#include <string_view>
#include <vector>

#include "foundation/result.h"
#include "isis/inverted_file.h"
#include "isis/search_parser.h"

namespace vb::isis {

struct SearchResult {
    std::vector<Mfn> mfns;
    PostingList hits;
};

class SearchEngine {
public:
    explicit SearchEngine(const InvertedFile& file) : m_file(file) {}

    // Parses and runs; a malformed expression or a damaged file gives an error.
    Result<SearchResult> run(std::string_view expression) const;
    Result<SearchResult> run(const SearchNode& expression) const;

private:
    using Packed = std::vector<PackedPosting>;
    Result<Packed> evaluate(const SearchNode& node) const;
    Result<Packed> termPostings(const SearchTerm& term) const;

    const InvertedFile& m_file;
};

}  // namespace vb::isis
