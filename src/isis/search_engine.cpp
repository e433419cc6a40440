#include "isis/search_engine.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace vb::isis {

namespace {

// What two postings must share for a combination to keep them.
enum class Match { Record, Field, Occurrence };

auto matchKey(const Posting& p, Match match) {
    return std::make_tuple(p.mfn, match == Match::Record ? 0 : p.id,
                           match == Match::Occurrence ? p.occurrence : 0);
}

// Postings of `from` that have (or, with keep == false, lack) a partner in
// `other`. Both lists are sorted, and so are the keys in the same order.
PostingList filterByPartner(const PostingList& from, const PostingList& other, Match match, bool keep) {
    PostingList out;
    auto partner = other.begin();
    for (const Posting& p : from) {
        const auto key = matchKey(p, match);
        while (partner != other.end() && matchKey(*partner, match) < key) ++partner;
        const bool found = partner != other.end() && matchKey(*partner, match) == key;
        if (found == keep) out.push_back(p);
    }
    return out;
}

PostingList unite(const PostingList& a, const PostingList& b) {
    PostingList out;
    out.reserve(a.size() + b.size());
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
    return out;
}

void sortUnique(PostingList& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

}  // namespace

Result<SearchResult> SearchEngine::run(std::string_view expression) const {
    auto tree = parseSearchExpression(expression);
    if (!tree) return tree.error();
    return run(**tree);
}

Result<SearchResult> SearchEngine::run(const SearchNode& expression) const {
    auto postings = evaluate(expression);
    if (!postings) return postings.error();
    SearchResult result;
    result.hits = std::move(*postings);
    for (const Posting& p : result.hits)
        if (result.mfns.empty() || result.mfns.back() != p.mfn) result.mfns.push_back(p.mfn);
    return result;
}

Result<PostingList> SearchEngine::evaluate(const SearchNode& node) const {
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
    return PostingList{};
}

Result<PostingList> SearchEngine::termPostings(const SearchTerm& term) const {
    PostingList list;
    if (term.truncated) {
        Status failure;
        bool several = false;
        Status walk = m_file.forEachTerm(term.key, [&](const TermEntry& entry) {
            if (!std::string_view(entry.key).starts_with(term.key)) return false;
            auto postings = m_file.postingsAt(entry.address);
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
        auto postings = m_file.postings(term.key);
        if (!postings) return postings;
        list = std::move(*postings);
    }
    if (!std::is_sorted(list.begin(), list.end())) sortUnique(list);  // a file not written in order
    if (!term.ids.empty())
        std::erase_if(list, [&](const Posting& p) {
            return std::find(term.ids.begin(), term.ids.end(), p.id) == term.ids.end();
        });
    return list;
}

}  // namespace vb::isis
