#include "company/relevance.h"

#include <algorithm>

#include "foundation/resources.h"
#include "isis/key_folding.h"

namespace vb::company {

void CIsisSyntax::Create(std::string_view stopWords) {
    m_stopWords.clear();
    std::size_t start = 0;
    while (start < stopWords.size()) {
        std::size_t end = stopWords.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = stopWords.size();
        std::string word = isis::foldKeyText(stopWords.substr(start, end - start), isis::KeyFolding::Unicode);
        if (!word.empty()) m_stopWords.insert(std::move(word));
        start = end + 1;
    }
}

std::vector<std::string> CIsisSyntax::Keywords(std::string_view naturalText) const {
    std::vector<std::string> words;
    isis::forEachKeyword(naturalText, [&](std::string&& word) {
        if (!m_stopWords.count(word)) words.push_back(std::move(word));
    });
    return words;
}

std::string CIsisSyntax::Translate(std::string_view naturalText) const {
    const std::vector<std::string> words = Keywords(naturalText);
    if (words.empty()) return {};
    std::string expression = "(";
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) expression += " + ";
        expression += '"' + words[i] + '"';
    }
    return expression + ")";
}

std::string_view CompanyStopWords() {
    const auto text = resources::find("company/stopwords.txt");
    return text ? *text : std::string_view();
}

namespace GRelevance {

int TagWeight(int tag) {
    switch (tag) {
        case 10: return 12;
        case 70: return 10;
        case 14: return 3;
        case 130: return 3;
        default: return 1;
    }
}

std::vector<ScoredRecord> ScoreAndOrder(const isis::PostingList& postings, isis::Mfn lastMfn) {
    std::vector<ScoredRecord> records;
    for (const isis::Posting& posting : postings) {
        if (lastMfn > 0 && posting.mfn > lastMfn) continue;
        if (records.empty() || records.back().mfn != posting.mfn) records.push_back({posting.mfn, 0});
        records.back().score += TagWeight(posting.id);
    }
    if (records.empty()) return records;
    const auto [low, high] = std::minmax_element(records.begin(), records.end(),
                                                 [](const ScoredRecord& a, const ScoredRecord& b) { return a.score < b.score; });
    const int lowest = low->score;
    std::vector<std::size_t> start(static_cast<std::size_t>(high->score - lowest) + 2, 0);
    for (const ScoredRecord& r : records) ++start[static_cast<std::size_t>(r.score - lowest) + 1];
    for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<ScoredRecord> ordered(records.size());
    for (const ScoredRecord& r : records) ordered[start[static_cast<std::size_t>(r.score - lowest)]++] = r;
    return ordered;
}

std::vector<ScoredRecord> KeepBest(std::vector<ScoredRecord> ordered, std::size_t keep) {
    if (ordered.size() > keep) ordered.erase(ordered.begin(), ordered.end() - static_cast<std::ptrdiff_t>(keep));
    return ordered;
}

}  // namespace GRelevance

}  // namespace vb::company
