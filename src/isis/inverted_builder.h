// Builds an inverted file from (key, posting) pairs given in any order, with
// bounded memory: pairs collect in memory (12 bytes each plus the distinct
// keys) up to a budget, then are sorted by key — a counting sort, so that
// postings given in MFN order need no sorting — and go to a run file in the
// work folder; at the end the runs are merged key by key into the writer.
// Sorting briefly needs about twice the budget. A small database never
// touches a run file.
//
// Run file (NAME~runN.tmp, temporary, this program's own; a killed build's
// runs in the database folder go with the next build's recovery): records of
//   OFFSET SIZE MEANING
//   0      1    key length n (1..30)
//   1      n    key bytes
//   1+n    4    posting count c (little-endian)
//   5+n    8·c  packed postings (host order), ascending
// in (tree, blank-padded key) order.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "foundation/result.h"
#include "isis/btree_layout.h"
#include "isis/file_system.h"
#include "isis/inverted_posting.h"

namespace vb::isis {

class InvertedFileBuilder {
public:
    struct Options {
        InvertedLayout layout = InvertedLayout::Packed;
        std::size_t memoryBudget = std::size_t{64} << 20;  // bytes of collected pairs before a run is written
        std::filesystem::path workFolder;                   // empty: the folder of the database
        FileSystem* fileSystem = nullptr;                   // where the six files go; null: the real one
    };

    explicit InvertedFileBuilder(std::filesystem::path base);
    InvertedFileBuilder(std::filesystem::path base, Options options);
    InvertedFileBuilder(InvertedFileBuilder&&) noexcept;
    InvertedFileBuilder& operator=(InvertedFileBuilder&&) noexcept;
    ~InvertedFileBuilder();  // removes run files left over

    // A key as indexed (upper-cased, 1..30 bytes; trailing blanks are dropped)
    // and one posting. MFNs above 16,777,215 do not fit the format; occurrence
    // and count numbers above 255 / 65,535 are stored as those maxima.
    Status add(std::string_view key, Posting posting);

    // Sorts, merges and writes the six files.
    Status finish();

    std::size_t runCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace vb::isis
