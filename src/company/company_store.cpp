#include "company/company_store.h"

#include <algorithm>
#include <charconv>

#include "foundation/utf8.h"
#include "isis/master_file.h"
#include "isis/search_first_hit.h"

namespace vb::company {

namespace {

constexpr int kKindKeyId = 998, kTopKeyId = 999;
constexpr int kShelfSize = isis::MasterFile::kMaxRecordLength;  // the longest record, uncut

std::string cut(std::string text, std::size_t maxChars) {
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxChars && pos < text.size(); ++n) foundation::NextCodePoint(text, pos);
    text.resize(pos);
    return text;
}

}  // namespace

long WholeNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    return parsed.ec == std::errc() ? value : 0;
}

Result<CompanyStore> CompanyStore::open(const std::filesystem::path& base) {
    isis::SpaceOptions options;
    options.readOnly = true;
    auto space = isis::Space::open(base, options);
    if (!space) return space.error();
    auto inverted = isis::InvertedFile::open(base);
    if (!inverted) return inverted.error();
    // Databases built before BASE.kfo was written are company databases all the same.
    inverted->setKeyFolding(isis::KeyFolding::Unicode);
    CompanyStore store(std::move(*space), std::move(*inverted));
    store.m_companyCount = static_cast<isis::Mfn>(store.find("txt/(998)").size());
    return store;
}

CompanyStore::CompanyStore(isis::Space space, isis::InvertedFile inverted)
    : m_space(std::move(space)), m_inverted(std::move(inverted)) {
    m_space.setShelfCount(kShelves);
    for (int shelf = 0; shelf < kShelves; ++shelf) (void)m_space.setShelfSize(shelf, kShelfSize);
}

void CompanyStore::flushLogWhenLong(int searchNumber) {
    if (searchNumber >= isis::kSearchLogFlushAfter) m_session.flushLog();
}

std::optional<CompanyStore::Ranked> CompanyStore::rankedSearch(std::string_view expression, bool typedKeywords) {
    Ranked ranked;
    if (expression.empty() || m_companyCount == 0) return ranked;
    const auto number = m_session.search(m_inverted, expression);
    if (!number) return std::nullopt;
    isis::PostingList postings = m_session.lastHits();
    if (typedKeywords)
        std::erase_if(postings, [](const isis::Posting& p) { return p.id == kKindKeyId || p.id == kTopKeyId; });
    ranked.postings = postings.size();
    ranked.kept = GRelevance::KeepBest(GRelevance::ScoreAndOrder(postings, m_companyCount));
    flushLogWhenLong(*number);
    return ranked;
}

std::vector<isis::Mfn> CompanyStore::find(std::string_view expression) {
    const auto number = m_session.search(m_inverted, expression);
    if (!number) return {};
    flushLogWhenLong(*number);
    return m_session.lastMfns();
}

int CompanyStore::readFirstHit(int shelf, std::string_view expression) {
    return isis::readFirstHit(m_session, m_space, &m_inverted, shelf, expression);
}

std::string CompanyStore::fieldText(int shelf, isis::Tag tag, std::size_t maxChars) const {
    const auto value = m_space.field(shelf, tag, 1);
    return value ? cut(*value, maxChars) : std::string();
}

std::string CompanyStore::subFieldText(int shelf, isis::Tag tag, char code, std::size_t maxChars) const {
    const auto value = m_space.subField(shelf, tag, 1, code);
    return value ? cut(*value, maxChars) : std::string();
}

}  // namespace vb::company
