// Read access to a CDS/ISIS inverted file (NAME.cnt/.n01/.n02/.l01/.l02/.ifp)
// in either layout: exact key look-up, ordered walks over the dictionary
// (both key trees merged) and posting lists. The files stay open for the
// object's lifetime and are read on demand, so a large read-only index costs
// little memory. Damaged files give an error naming the file, never a crash.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/result.h"
#include "isis/btree_layout.h"
#include "isis/file_system.h"
#include "isis/inverted_posting.h"
#include "isis/key_folding.h"

namespace vb::isis {

struct TermEntry {
    std::string key;  // without the blank padding
    int tree = 1;     // 1: keys up to 10 bytes, 2: 11..30 bytes
    IfpAddress address;
};

class InvertedFile {
public:
    // base: the database path without extension ("/data/bib" opens /data/bib.cnt …).
    static Result<InvertedFile> open(const std::filesystem::path& base, FileSystem& fs = FileSystem::real());

    InvertedFile(InvertedFile&&) noexcept;
    InvertedFile& operator=(InvertedFile&&) noexcept;
    ~InvertedFile();

    InvertedLayout layout() const;

    // How the keys were folded when they were indexed; searches and format
    // look-ups fold their terms the same way. Opening reads it from BASE.kfo
    // (key_folding_file.h): Isis for databases without one.
    KeyFolding keyFolding() const { return m_keyFolding; }
    void setKeyFolding(KeyFolding folding) { m_keyFolding = folding; }

    // The postings of one key, given exactly as indexed (upper-cased, at most
    // 30 bytes); an empty list when the key is not in the dictionary.
    Result<PostingList> postings(std::string_view key) const;

    // Visits the keys not less than `from` in dictionary order; the visitor
    // returns false to stop. Keys longer than 30 bytes are never present.
    Status forEachTerm(std::string_view from, const std::function<bool(const TermEntry&)>& visit) const;

    // The posting list stored at an address.
    Result<PostingList> postingsAt(IfpAddress address) const;

    // The same lists as packed numbers (inverted_posting.h), for code that
    // combines long lists.
    Result<std::vector<PackedPosting>> packedPostings(std::string_view key) const;
    Result<std::vector<PackedPosting>> packedPostingsAt(IfpAddress address) const;

private:
    struct State;
    explicit InvertedFile(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
    KeyFolding m_keyFolding = KeyFolding::Isis;
};

}  // namespace vb::isis
