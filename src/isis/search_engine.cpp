#include "isis/search_engine.h"

#include <algorithm>
#include <iterator>

namespace vb::isis {

namespace {

using Packed = std::vector<PackedPosting>;

// How many low bits of a packed posting to ignore when two postings must
// share the record (MFN), the field (MFN, id) or the occurrence (… occurrence).
enum class Match : int { Record = 40, Field = 24, Occurrence = 16 };

// Postings of `from` that have (or, with keep == false, lack) a partner in
// `other`. Both lists are sorted, and so are their match keys.
Packed filterByPartner(const Packed& from, const Packed& other, Match match, bool keep) {
    const int shift = static_cast<int>(match);
    Packed out;
    auto partner = other.begin();
    for (PackedPosting p : from) {
        const PackedPosting key = p >> shift;
        while (partner != other.end() && (*partner >> shift) < key) ++partner;
        const bool found = partner != other.end() && (*partner >> shift) == key;
        if (found == keep) out.push_back(p);
    }
    return out;
}

Packed unite(const Packed& a, const Packed& b) {
    Packed out;
    out.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

void sortUnique(Packed& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

int idOf(PackedPosting p) { return static_cast<int>((p >> 24) & 0xFFFF); }

}  // namespace

Result<SearchResult> SearchEngine::run(std::string_view expression) const {
    auto tree = parseSearchExpression(expression, m_file.keyFolding());
    if (!tree) return tree.error();
    return run(**tree);
}

Result<SearchResult> SearchEngine::run(const SearchNode& expression) const {
    auto postings = evaluate(expression);
    if (!postings) return postings.error();
    SearchResult result;
    result.hits.reserve(postings->size());
    for (PackedPosting packed : *postings) {
        const Posting p = unpackPosting(packed);
        if (result.mfns.empty() || result.mfns.back() != p.mfn) result.mfns.push_back(p.mfn);
        result.hits.push_back(p);
    }
    return result;
}

Result<SearchEngine::Packed> SearchEngine::evaluate(const SearchNode& node) const {
    if (node.op == SearchOperator::Term) return termPostings(node.term);
    auto left = evaluate(*node.left);
    if (!left) return left;
    auto right = evaluate(*node.right);
    if (!right) return right;
    switch (node.op) {
        case SearchOperator::Or: return unite(*left, *right);
        case SearchOperator::AndNot: return filterByPartner(*left, *right, Match::Record, false);
        case SearchOperator::And:
        case SearchOperator::SameField:
        case SearchOperator::SameOccurrence: {
            const Match match = node.op == SearchOperator::And         ? Match::Record
                                : node.op == SearchOperator::SameField ? Match::Field
                                                                       : Match::Occurrence;
            return unite(filterByPartner(*left, *right, match, true), filterByPartner(*right, *left, match, true));
        }
        case SearchOperator::Term: break;
    }
    return Packed{};
}

Result<SearchEngine::Packed> SearchEngine::termPostings(const SearchTerm& term) const {
    Packed list;
    if (term.truncated) {
        Status failure;
        bool several = false;
        Status walk = m_file.forEachTerm(term.key, [&](const TermEntry& entry) {
            if (!std::string_view(entry.key).starts_with(term.key)) return false;
            auto postings = m_file.packedPostingsAt(entry.address);
            if (!postings) {
                failure = postings.status();
                return false;
            }
            several = several || !list.empty();
            list.insert(list.end(), postings->begin(), postings->end());
            return true;
        });
        if (!walk) return walk.error();
        if (!failure) return failure.error();
        if (several) sortUnique(list);
    } else {
        auto postings = m_file.packedPostings(term.key);
        if (!postings) return postings;
        list = std::move(*postings);
    }
    if (!std::is_sorted(list.begin(), list.end())) sortUnique(list);  // a file not written in order
    if (!term.ids.empty())
        std::erase_if(list, [&](PackedPosting p) {
            return std::find(term.ids.begin(), term.ids.end(), idOf(p)) == term.ids.end();
        });
    return list;
}

}  // namespace vb::isis
