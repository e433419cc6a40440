/*
 * Serves the company database to the program. Create opens the store, installs the card format,
 * maps sector names to ids and may pick a company of the day. The other methods then read records
 * into the current, hits and temp shelves and answer with names, ids or card RTF. renderCard adds
 * formatted numbers and label fields to a record copy, puts the copy on the shelf and runs the
 * card format over it. Moves change the current shelf and tell the observer, and searches rank
 * records into the CHits list kept in m_hits.
 */
#include "company/company_db.h"

#include "company/company_card.h"
#include "isis/search_first_hit.h"

namespace vb::company {

namespace {

constexpr std::size_t kNameChars = 100;
constexpr std::size_t kListNameChars = 64;
constexpr std::size_t kLinkChars = 50;
constexpr std::size_t kSectorCodeChars = 120;

const std::string kLoadError =
    "Error while loading the companies database. \nThis is an essential component and Vitabrook cannot operate "
    "without it.\nRestart Windows and try loading Vitabrook again. If it doesn't work, you'll probably have to "
    "reinstall Vitabrook.";

}  // namespace

bool IsCompanyOrder(int tag) {
    return tag == kOrderName || tag == kOrderState || tag == kOrderSales || tag == kOrderEmployees ||
           tag == kOrderSector;
}

// Puts a comma before each digit whose remaining digit count is a multiple of three. 1234567 gets
// commas before positions 1 and 4, giving "1,234,567". The sign goes back in front, so -1500 gives
// "-1,500".
std::string ThousandsFormat(long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

Status CCompanyDb::Create(const std::filesystem::path& base, int order, ICompanyDbObserver* observer,
                          RandomPick pick) {
    m_observer = observer;
    m_order = IsCompanyOrder(order) ? order : kOrderSales;
    auto store = CompanyStore::open(base);
    if (!store) return Status::failure(kLoadError + "\n\n" + store.message());
    m_store.emplace(std::move(*store));
    if (Status format = m_store->space().setDisplayFormat(CompanyCardFormat()); !format) {
        // Dropping the store makes every later call that checks m_store act as if there were no
        // database.
        m_store.reset();
        return Status::failure(kLoadError + "\n\n" + format.message());
    }
    m_syntax.Create(CompanyStopWords());

    int position = 0;
    // Sector records are numbered 1, 2, ... in the order find returns them, and that number as
    // text becomes the sector's id. A record that cannot be read still uses up a number.
    for (isis::Mfn mfn : m_store->find("sec/(998)")) {
        ++position;
        if (!m_store->space().read(kTempShelf, mfn)) continue;
        m_sectorMap[m_store->fieldText(kTempShelf, 10, kNameChars)] = std::to_string(position);
    }

    // The company of the day is one of the companies, none when there are none.
    const isis::Mfn companies = m_store->companyCount();
    // pick gets the company count and must return an MFN from 1 to that count. Anything else, or a
    // failed read, leaves no company of the day.
    if (companies > 0 && pick) {
        const int mfn = pick(static_cast<int>(companies));
        if (mfn >= 1 && mfn <= static_cast<int>(companies) && m_store->space().read(kCurrentShelf, mfn))
            m_companyOfTheDay = true;
    }
    return {};
}

void CCompanyDb::SetOrder(int tag) {
    if (IsCompanyOrder(tag)) m_order = tag;
}

std::string CCompanyDb::renderCard(isis::Mfn mfn, int shelf, int relevance) {
    if (!m_store || mfn < 1) return {};
    isis::Space& space = m_store->space();
    if (!space.read(shelf, mfn)) return {};
    isis::Record record = space.record(shelf);
    // Sales and employees (110 and 120) have their first occurrence replaced by WholeNumber's
    // value with thousands commas.
    for (isis::Tag tag : {110, 120})
        if (const std::string* value = record.occurrence(tag, 1)) {
            const std::string formatted = ThousandsFormat(WholeNumber(*value));
            record.remove(tag);
            record.add(tag, formatted);
        }
    record.add(853, "^pPhone^fFAX");
    record.add(855, "Financial Information");
    record.add(856, "US$ Millions");
    record.add(854, "Contacts");
    record.add(857, "Sales");
    record.add(858, "Employees");
    record.add(859, "Company Profile");
    record.add(851, "US");
    record.add(860, "^a15^b37^c20");
    record.add(861, std::to_string(relevance));
    // The flag clears on first use, so only the next card rendered, on whichever shelf, carries
    // the company-of-the-day label.
    if (m_companyOfTheDay) {
        record.add(852, "Company of the day");
        m_companyOfTheDay = false;
    }
    if (!space.put(shelf, std::move(record))) return {};
    // A failed or empty format gives an empty string. So do a missing store, an mfn below 1, and a
    // failed read or put.
    auto output = space.formatRecord(shelf, &m_store->invertedFile());
    if (!output || output->empty()) return {};
    return CompanyCardRtf(*output);
}

std::string CCompanyDb::FormatRecord(isis::Mfn mfn) { return renderCard(mfn, kTempShelf, 0); }

std::string CCompanyDb::MapMfnToName(isis::Mfn mfn) {
    if (!m_store || mfn < 1 || !m_store->space().read(kTempShelf, mfn)) return {};
    return m_store->fieldText(kTempShelf, 10, kNameChars);
}

std::string CCompanyDb::CurrentCompany() {
    return m_store ? renderCard(m_store->space().mfn(kCurrentShelf), kCurrentShelf, 0) : std::string();
}

std::string CCompanyDb::CurrentCompanyName() const {
    return m_store ? m_store->fieldText(kCurrentShelf, 10, kNameChars) : std::string();
}

std::string CCompanyDb::CurrentCompanyMfn() const {
    return std::to_string(m_store ? m_store->space().mfn(kCurrentShelf) : 0);
}

std::string CCompanyDb::CurrentHit() {
    const auto hit = m_hits.Current();
    if (!hit) return {};
    // The relevance is the score as a whole percent of the best score, so 45 of 60 gives 75. With
    // no positive maximum it is 0.
    const int relevance = m_hits.MaxScore() > 0 ? hit->Score * 100 / m_hits.MaxScore() : 0;
    return renderCard(hit->Mfn, kHitsShelf, relevance);
}

std::string CCompanyDb::CurrentSectorName() {
    if (!m_store) return {};
    const std::string code = m_store->fieldText(kCurrentShelf, 70, kSectorCodeChars);
    if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) return {};
    if (m_store->readFirstHit(kTempShelf, "sec" + code + "/(998)") != isis::kFirstHitFound) return {};
    return m_store->fieldText(kTempShelf, 10, kNameChars);
}

std::string CCompanyDb::CurrentHitName() {
    const auto hit = m_hits.Current();
    if (!hit || !m_store || !m_store->space().read(kHitsShelf, hit->Mfn)) return {};
    return m_store->fieldText(kHitsShelf, 10, kNameChars);
}

isis::Mfn CCompanyDb::CurrentHitMfn() const {
    const auto hit = m_hits.Current();
    return hit ? hit->Mfn : 0;
}

std::string CCompanyDb::SectorId(const std::string& sectorName) const {
    const auto it = m_sectorMap.find(sectorName);
    return it == m_sectorMap.end() ? std::string() : it->second;
}

std::map<std::string, int> CCompanyDb::CompaniesPerSector() {
    // The counts are computed once and cached. With no store, the cache holds an empty map from
    // then on.
    if (!m_companiesPerSector) {
        m_companiesPerSector.emplace();
        if (m_store) {
            m_store->session().flushLog();
            for (const auto& [name, code] : m_sectorMap)
                (*m_companiesPerSector)[name] = static_cast<int>(m_store->find("sec=" + code + "/(70)").size());
            m_store->session().flushLog();
        }
    }
    return *m_companiesPerSector;
}

void CCompanyDb::moveTo(const std::string& expression) {
    // The result of readFirstHit is not checked. With no store or an empty expression nothing is
    // read, and the observer is told in every case.
    if (m_store && !expression.empty()) m_store->readFirstHit(kCurrentShelf, expression);
    observer().CompanyChanged(*this);
}

void CCompanyDb::moveByTop(char code) {
    std::string link;
    // The record found by "top/(999)" holds, in the field tagged with the current order, one
    // subfield per move code. That subfield's text becomes the search expression for the target
    // company.
    if (m_store && m_store->readFirstHit(kTempShelf, "top/(999)") == isis::kFirstHitFound)
        link = m_store->subFieldText(kTempShelf, static_cast<isis::Tag>(m_order), code, kLinkChars);
    moveTo(link);
}

void CCompanyDb::moveByLink(char code) {
    std::string link;
    // This is the same lookup on the current company. With no current record the link stays empty,
    // and moveTo only notifies the observer.
    if (m_store && m_store->space().mfn(kCurrentShelf) > 0)
        link = m_store->subFieldText(kCurrentShelf, static_cast<isis::Tag>(m_order), code, kLinkChars);
    moveTo(link);
}

void CCompanyDb::MoveToSector(const std::string& sectorName) {
    const std::string code = SectorId(sectorName);
    if (m_store && !code.empty()) {
        const std::vector<isis::Mfn> companies = m_store->find("sec=" + code + "/(70)");
        // The first company found for the sector becomes current. An unknown sector leaves the
        // shelf alone but still notifies the observer.
        if (!companies.empty()) (void)m_store->space().read(kCurrentShelf, companies.front());
    }
    observer().CompanyChanged(*this);
}

void CCompanyDb::moveHit(void (CHits::*move)()) {
    // With no hits there is no move and no notification.
    if (m_hits.Count() == 0) return;
    (m_hits.*move)();
    observer().HitChanged(*this, false);
}

void CCompanyDb::SetCurrentHit(isis::Mfn mfn) {
    if (!m_hits.Exists(mfn)) return;
    m_hits.setCurrentByMfn(mfn);
    if (m_store) (void)m_store->space().read(kHitsShelf, mfn);
    observer().HitChanged(*this, true);
}

CHits CCompanyDb::rank(const std::string& expression, bool typedKeywords, bool announce) {
    CHits hits;
    if (!m_store) return hits;
    const auto ranked = m_store->rankedSearch(expression, typedKeywords);
    if (announce) {
        // Only announced searches set both flags. They are true when the search ran, had postings
        // and kept at least one record.
        m_hasSearches = m_hasHits = ranked && ranked->postings > 0 && !ranked->kept.empty();
        if (m_hasHits) observer().RankingResults(*this);
    }
    if (!ranked) return hits;
    for (const ScoredRecord& record : ranked->kept) {
        // Records that cannot be read are left out, so the list may be shorter than ranked->kept.
        if (!m_store->space().read(kHitsShelf, record.mfn)) continue;
        hits.Add(MakeCompany(m_store->fieldText(kHitsShelf, 10, kNameChars), record.mfn, record.score));
    }
    hits.MoveToFirst();
    return hits;
}

void CCompanyDb::Search(const std::string& query) {
    const std::string expression = m_syntax.Translate(query);
    // This is set when translation leaves no expression; the empty expression is still ranked and
    // announced.
    m_ignoredEveryWord = expression.empty();
    m_hits = rank(expression, true, true);
    observer().FinishedNewSearch(*this);
    if (m_hits.Count() > 0) observer().HitChanged(*this, false);
}

CHits CCompanyDb::ReturnHits(const std::string& query, bool isNaturalLanguage) {
    // Neither m_hits nor the flags change, and the observer is not called. A raw query is ranked
    // with typedKeywords false.
    return rank(isNaturalLanguage ? m_syntax.Translate(query) : query, isNaturalLanguage, false);
}

std::optional<std::vector<std::string>> CCompanyDb::namesOf(const std::string& expression) {
    if (!m_store) return std::nullopt;
    const std::vector<isis::Mfn> found = m_store->find(expression);
    // Nothing found gives nullopt rather than an empty list. Unreadable records are skipped, so a
    // list can still come back empty.
    if (found.empty()) return std::nullopt;
    std::vector<std::string> names;
    for (isis::Mfn mfn : found)
        if (m_store->space().read(kTempShelf, mfn)) names.push_back(m_store->fieldText(kTempShelf, 10, kListNameChars));
    return names;
}

}  // namespace vb::company
