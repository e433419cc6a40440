// Keyword search and ranking over the company database.
//
// CIsisSyntax turns free text into a search expression: the text is split
// and folded by the company database's own keyword tokenizer (the one its
// inverted file was built with, isis/key_folding.h), stop words are dropped
// and the keywords are ORed, each quoted so that signs a user types ("^",
// "$", "*") are looked up as part of the word, never run as operators.
//
// GRelevance scores the postings of a search: a record's score is the sum
// of the weights of the fields its postings come from (name 12, sector 10,
// city and state 3, profile 3, any other 1); records are ordered by
// ascending score with a stable counting sort (equal scores stay in MFN
// order) and only the best kMaxHits are kept.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "isis/inverted_posting.h"

namespace vb::company {

inline constexpr int kMaxHits = 2000;

class CIsisSyntax {
public:
    // The stop-word list: one word a line (CR LF or LF), any case.
    void Create(std::string_view stopWords);
    // "(A + B)" with the quoted keywords, or empty text when none is left.
    std::string Translate(std::string_view naturalText) const;
    // The keywords Translate would use, in input order (duplicates stay).
    std::vector<std::string> Keywords(std::string_view naturalText) const;

private:
    std::unordered_set<std::string> m_stopWords;
};

// The stop words shipped with the program (655 words).
std::string_view CompanyStopWords();

struct ScoredRecord {
    isis::Mfn mfn = 0;
    int score = 0;
    friend bool operator==(const ScoredRecord&, const ScoredRecord&) = default;
};

namespace GRelevance {

int TagWeight(int tag);

// Postings in MFN order → one (MFN, score) per record, ascending score,
// equal scores in ascending MFN order. Records above lastMfn (lookup
// records, which are no companies) are left out when lastMfn is above 0.
std::vector<ScoredRecord> ScoreAndOrder(const isis::PostingList& postings, isis::Mfn lastMfn = 0);

// The best `keep` of an ascending list, still ascending.
std::vector<ScoredRecord> KeepBest(std::vector<ScoredRecord> ordered, std::size_t keep = kMaxHits);

}  // namespace GRelevance

}  // namespace vb::company
