// Sizes and byte layout of the CDS/ISIS inverted file (.cnt, .n01/.n02,
// .l01/.l02, .ifp) in its two variants, and the key order both trees use.
// The reader (inverted_file.h) and the writer (inverted_writer.h) share
// these definitions; nothing here touches a file.
//
// All integers are little-endian except inside postings (big-endian).
//
// .cnt — one control record per tree (tree 1 first), 26 bytes packed, 28 aligned:
//   OFFSET SIZE MEANING
//   0      2    idtype (1 or 2)
//   2      2    ordn (5: a node holds up to 10 keys)
//   4      2    ordf (5: a leaf holds up to 10 keys)
//   6      2    n (15, buffer count, informational)
//   8      2    k (5, informational)
//   10     2    liv: index levels below the root (0: the root points at leaves)
//   12     4    posrx: root node number (1-based)
//   16     4    nmaxpos: number of nodes
//   20     4    fmaxpos: number of leaves
//   24     2    abnormal flag (informational)
//   26     2    aligned layout only: padding
//
// .n01/.n02 — nodes, 1-based record numbers:
//   0 pos int32, 4 ock uint16 (entries used), 6 it uint16 (tree),
//   then 10 entries: key (10 / 30 bytes, blank-padded), [2 pad bytes aligned],
//   punt int32 (> 0 node number, < 0 minus leaf number).
//   Size packed 148 / 348, aligned 168 / 368.
// .l01/.l02 — leaves:
//   0 pos int32, 4 ock uint16, 6 it uint16, 8 ps int32 (next leaf, 0 at the end),
//   then 10 entries: key, [2 pad bytes aligned], info1 int32 (.ifp block),
//   info2 int32 (word inside that block). Size packed 192 / 392, aligned 212 / 412.
// .ifp — 512-byte blocks: int32 block number then 127 int32 words. Words 0–1 of
//   block 1 hold the next free (block, word). A posting list is a 5-word header
//   (next segment block, next segment word, total postings, postings in this
//   segment, segment capacity) and 8-byte postings (MFN 3 bytes, id 2, occurrence
//   1, count 2, big-endian). A posting never straddles two blocks.
#pragma once

#include "foundation/little_endian.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vb::isis {

enum class InvertedLayout : std::uint8_t {
    Packed,   // the published DOS/Windows layout
    Aligned,  // the Unix layout: 2 padding bytes in the .cnt, node and leaf entries
};

namespace btree {

constexpr int kShortKeyLength = 10;
constexpr int kLongKeyLength = 30;
constexpr int kEntriesPerRecord = 10;
constexpr std::size_t kIfpBlockSize = 512;
constexpr int kIfpWordsPerBlock = 127;
constexpr int kPostingHeaderWords = 5;
constexpr int kPostingWords = 2;
constexpr std::int32_t kMaxMfn = 0xFFFFFF;
constexpr int kMaxId = 0xFFFF;
constexpr int kMaxOccurrence = 0xFF;
constexpr int kMaxCount = 0xFFFF;

constexpr int keyLength(int tree) { return tree == 1 ? kShortKeyLength : kLongKeyLength; }
constexpr std::size_t padBytes(InvertedLayout layout) { return layout == InvertedLayout::Aligned ? 2 : 0; }
constexpr std::size_t cntRecordSize(InvertedLayout layout) { return 26 + padBytes(layout); }
constexpr std::size_t nodeEntrySize(int tree, InvertedLayout layout) {
    return static_cast<std::size_t>(keyLength(tree)) + padBytes(layout) + 4;
}
constexpr std::size_t leafEntrySize(int tree, InvertedLayout layout) {
    return static_cast<std::size_t>(keyLength(tree)) + padBytes(layout) + 8;
}
constexpr std::size_t nodeSize(int tree, InvertedLayout layout) {
    return 8 + kEntriesPerRecord * nodeEntrySize(tree, layout);
}
constexpr std::size_t leafSize(int tree, InvertedLayout layout) {
    return 12 + kEntriesPerRecord * leafEntrySize(tree, layout);
}

// The tree a key of this length belongs to (keys are 1..30 bytes).
constexpr int treeForKey(std::string_view key) { return key.size() <= kShortKeyLength ? 1 : 2; }

// Record buffers hold their integers little-endian.
using foundation::GetI32Le;
using foundation::GetU16Le;
using foundation::PutI32Le;
using foundation::PutU16Le;

// Compares two keys as the trees order them: by their bytes (unsigned), the
// shorter one padded with blanks. Returns <0, 0 or >0.
int comparePadded(std::string_view a, std::string_view b);

}  // namespace btree
}  // namespace vb::isis
