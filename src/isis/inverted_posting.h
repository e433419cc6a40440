// One posting of the inverted file — which record, which field selection
// line, which occurrence and which key position produced a key — and the
// address of a posting list in the .ifp. Shared by the inverted-file reader,
// the writer and the search engine.
#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include "isis/record.h"

namespace vb::isis {

struct Posting {
    Mfn mfn = 0;
    int id = 0;          // the field selection line's id (the "tag" qualifiers select)
    int occurrence = 0;  // from 1
    int count = 0;       // key (or word) number inside the occurrence, from 1

    friend auto operator<=>(const Posting&, const Posting&) = default;
};

using PostingList = std::vector<Posting>;  // ascending order

// A posting as the 64-bit number whose big-endian bytes are its .ifp form:
// MFN 24 bits, id 16, occurrence 8, count 16. Numbers compare like postings.
// The caller keeps the parts within those widths (the writer checks).
using PackedPosting = std::uint64_t;

constexpr PackedPosting packPosting(const Posting& p) {
    return (static_cast<std::uint64_t>(p.mfn) << 40) | (static_cast<std::uint64_t>(p.id) << 24) |
           (static_cast<std::uint64_t>(p.occurrence) << 16) | static_cast<std::uint64_t>(p.count);
}

constexpr Posting unpackPosting(PackedPosting v) {
    return Posting{static_cast<Mfn>(v >> 40), static_cast<int>((v >> 24) & 0xFFFF), static_cast<int>((v >> 16) & 0xFF),
                   static_cast<int>(v & 0xFFFF)};
}

// Where a posting list starts: .ifp block (from 1) and word inside it (from 0).
struct IfpAddress {
    std::int32_t block = 0;
    std::int32_t word = 0;

    friend bool operator==(const IfpAddress&, const IfpAddress&) = default;
};

}  // namespace vb::isis
