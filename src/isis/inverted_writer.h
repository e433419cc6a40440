// Writes a complete CDS/ISIS inverted file (NAME.cnt/.n01/.n02/.l01/.l02/.ifp,
// layouts in btree_layout.h) from keys given in dictionary order. The files
// are written as NAME~new.EXT under the store's writer lock and committed as
// one set (store_commit.h), so a failed or killed build leaves the previous
// index intact and readers never see old and new files mixed.
//
// Shape of what is written:
// * .ifp: the posting lists of the short-key tree in key order, then those of
//   the long-key tree starting on a fresh block. A list starts in the current
//   block only when its header and one posting fit there (7 words); a posting
//   never straddles a block. Each list is one segment (capacity = count).
//   Words 0–1 of block 1 hold the next free (block, word).
// * leaves: filled with 10 keys each in order, chained by `ps`; a tree with no
//   key still has one empty leaf.
// * nodes: built bottom-up — level 1 over the leaves, 10 entries a node, then
//   each level over the one below until one node (the root, numbered last)
//   remains. The first entry of the leftmost node of a level has a blank key.
// * unused entries: blank key and zero pointer; padding bytes are zero.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "foundation/result.h"
#include "isis/btree_layout.h"
#include "isis/file_system.h"
#include "isis/inverted_posting.h"

namespace vb::isis {

class InvertedFileWriter {
public:
    static Result<InvertedFileWriter> create(const std::filesystem::path& base,
                                             InvertedLayout layout = InvertedLayout::Packed,
                                             FileSystem& fs = FileSystem::real());

    InvertedFileWriter(InvertedFileWriter&&) noexcept;
    InvertedFileWriter& operator=(InvertedFileWriter&&) noexcept;
    ~InvertedFileWriter();  // without finish(): removes the temporary files

    // One key (1..30 bytes, no trailing blank) and its postings in ascending
    // order. Every key of up to 10 bytes must come before the longer keys, and
    // within each group keys ascend in blank-padded byte order.
    Status add(std::string_view key, std::span<const PackedPosting> postings);

    // Completes the trees and replaces the files.
    Status finish();

private:
    struct State;
    explicit InvertedFileWriter(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}  // namespace vb::isis
