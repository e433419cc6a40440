// The open company database: its master file (a read-only space with three
// shelves), its inverted file (keys folded the Unicode way, as the builder
// made them) and the session that numbers its searches. Shared by the
// company database object and the wizard's result set; owns all three.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "company/relevance.h"
#include "foundation/result.h"
#include "isis/inverted_file.h"
#include "isis/search_session.h"
#include "isis/space.h"

namespace vb::company {

// A whole number from stored text: digits after optional blanks and sign;
// anything else reads as 0.
long WholeNumber(std::string_view text);

class CompanyStore {
public:
    static constexpr int kShelves = 3;

    // `base`: the database path without extension.
    static Result<CompanyStore> open(const std::filesystem::path& base);

    isis::Space& space() { return m_space; }
    const isis::Space& space() const { return m_space; }
    const isis::InvertedFile& invertedFile() const { return m_inverted; }
    isis::SearchSession& session() { return m_session; }

    // Companies occupy MFNs 1..companyCount() (the records of "txt/(998)").
    isis::Mfn companyCount() const { return m_companyCount; }

    struct Ranked {
        std::size_t postings = 0;         // postings the engine found
        std::vector<ScoredRecord> kept;   // the best, ascending
    };
    // Runs a search expression and ranks its companies. Nothing when the
    // expression is malformed; an empty expression finds nothing without a
    // search. For keywords a user typed, matches of the record-kind and link
    // keys (ids 998 and 999: "TXT", "TOP", …) are no matches.
    std::optional<Ranked> rankedSearch(std::string_view expression, bool typedKeywords);
    // MFNs a search finds (ascending); empty when it fails.
    std::vector<isis::Mfn> find(std::string_view expression);
    // readFirstHit (isis/search_first_hit.h) on this database.
    int readFirstHit(int shelf, std::string_view expression);

    // Occurrence 1 of a field on a shelf, cut at the first NUL and to
    // `maxChars` characters; empty when absent.
    std::string fieldText(int shelf, isis::Tag tag, std::size_t maxChars) const;
    std::string subFieldText(int shelf, isis::Tag tag, char code, std::size_t maxChars) const;

private:
    CompanyStore(isis::Space space, isis::InvertedFile inverted);
    void flushLogWhenLong(int searchNumber);

    isis::Space m_space;
    isis::InvertedFile m_inverted;
    isis::SearchSession m_session;
    isis::Mfn m_companyCount = 0;
};

}  // namespace vb::company
