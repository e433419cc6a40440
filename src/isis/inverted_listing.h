// Text listings of an inverted file for people and tools: the dictionary
// with its postings, one key per "term" line, in the escaped one-line form
// the reference listings use (see escapeListingValue).
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "foundation/result.h"
#include "isis/inverted_file.h"

namespace vb::isis {

// Bytes as one printable line: printable ASCII as is, a backslash doubled,
// \n \r \t, a blank at either end as \x20, any other byte as \xHH.
std::string escapeListingValue(std::string_view bytes);

// Writes "term TREE COUNT KEY" and one "post MFN ID OCC CNT" line per posting
// for every key from `from` on, then "eof".
Status writeDictionaryListing(const InvertedFile& file, std::string_view from, std::ostream& out);

}  // namespace vb::isis
