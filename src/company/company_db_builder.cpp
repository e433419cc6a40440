#include "company/company_db_builder.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>
#include <system_error>
#include <unordered_map>

#include "company/company_csv.h"
#include "company/company_field_selection.h"
#include "company/company_row_store.h"
#include "company/company_store.h"
#include "company/relevance.h"
#include "foundation/utf8.h"
#include "isis/format_master_database.h"
#include "isis/fst_format.h"
#include "isis/inverted_builder.h"
#include "isis/key_folding_file.h"
#include "isis/master_file.h"
#include "isis/store_commit.h"

namespace vb::company {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtensions[] = {".mst", ".xrf", ".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp", ".fst", ".stw",
                                       ".kfo"};
constexpr int kOrders[] = {711, 714, 715, 717, 719};
constexpr int kCheckShelf = 0;

// Distinct names of one kind of lookup record, coded by sorted position.
class LookupNames {
public:
    void add(const std::string& name) {
        if (!name.empty()) m_codes.emplace(name, 0);
    }
    void number() {
        std::vector<std::string> names;
        for (const auto& [name, code] : m_codes) names.push_back(name);
        std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return foundation::CompareNoCase(a, b) < 0;
        });
        m_sorted = names;
        for (std::size_t i = 0; i < names.size(); ++i) m_codes[names[i]] = static_cast<int>(i) + 1;
    }
    int code(const std::string& name) const {
        const auto it = m_codes.find(name);
        return it == m_codes.end() ? 0 : it->second;
    }
    const std::vector<std::string>& sorted() const { return m_sorted; }

private:
    std::map<std::string, int> m_codes;
    std::vector<std::string> m_sorted;
};

// What the orders need of each company.
struct OrderKey {
    std::string name;  // folded
    int state = 0, sector = 0;
    long sales = 0, employees = 0;
};

// A name's first eight bytes as a number that orders as the bytes do (a
// shorter name pads with zero bytes, and ties go on to the whole name).
std::uint64_t namePrefix(const std::string& name) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) prefix = prefix << 8 | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return prefix;
}

void appendNumber(std::string& out, long number) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end);
}

void appendLink(std::string& out, isis::Mfn mfn) {
    if (mfn <= 0) return;
    out += "mfn=";
    appendNumber(out, mfn);
}

std::string link(isis::Mfn mfn) {
    std::string text;
    appendLink(text, mfn);
    return text;
}

// A record whose fields' strings serve again for the next company, so that
// writing a company allocates nothing per field.
class ReusedRecord {
public:
    void start(isis::Mfn mfn) {
        m_record.setMfn(mfn);
        m_count = 0;
    }
    std::string& add(isis::Tag tag) {
        std::vector<isis::Field>& fields = m_record.fields();
        if (m_count == fields.size()) fields.emplace_back();
        isis::Field& field = fields[m_count++];
        field.tag = tag;
        field.value.clear();
        return field.value;
    }
    void add(isis::Tag tag, std::string_view value) { add(tag).assign(value); }
    const isis::Record& finish() {
        m_record.fields().resize(m_count);
        return m_record;
    }

private:
    isis::Record m_record;
    std::size_t m_count = 0;
};

Status writeText(const fs::path& path, std::string_view text) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return Status::failure("Cannot write " + path.string() + ".");
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok ? Status{} : Status::failure("Cannot write " + path.string() + ".");
}

// The company's fields up to its profile; the order links follow.
void companyRecord(ReusedRecord& r, const CompanyRow& row, int state, int sector, const LookupNames& titles) {
    r.add(10, row.name);
    if (!row.street.empty()) r.add(11, row.street);
    if (!row.postalCode.empty()) r.add(12, row.postalCode);
    std::string& place = r.add(14);
    place += "^c";
    place += row.city;
    if (state > 0) {
        place += "^p";
        appendNumber(place, state);
    }
    for (const CompanyContact& c : row.contacts) {
        std::string& contact = r.add(16);
        if (const int title = titles.code(c.title); title > 0) {
            contact += "^p";
            appendNumber(contact, title);
        }
        if (!c.courtesy.empty()) {
            contact += "^t";
            contact += c.courtesy;
        }
        contact += "^n";
        contact += c.person;
    }
    for (const std::string& phone : row.phones) (r.add(20) += "^t") += phone;
    for (const std::string& fax : row.faxes) (r.add(20) += "^f") += fax;
    for (const std::string& web : row.web) r.add(22, web);
    if (sector > 0) appendNumber(r.add(70), sector);
    if (row.sales) appendNumber(r.add(110), *row.sales);
    if (row.employees) appendNumber(r.add(120), *row.employees);
    if (!row.profile.empty()) r.add(130, row.profile);
}

isis::Record lookupRecord(isis::Mfn mfn, const std::string& name, const char* kind, int code) {
    isis::Record r(mfn);
    r.add(1, std::to_string(code));
    r.add(10, name);
    if (std::string_view(kind) == "STA") r.add(20, StateAddressForm(name));
    r.add(998, kind);
    return r;
}

void progress(const CompanyBuildOptions& options, std::string_view step) {
    if (options.progress) options.progress(step);
}

}  // namespace

Result<CompanyBuildReport> BuildCompanyDatabase(const fs::path& csv, const fs::path& base,
                                                const CompanyBuildOptions& options) {
    // Pass 1: check every row, keep it, and collect the lookup names and order keys.
    progress(options, "checking");
    LookupNames sectors, states, titles;
    std::vector<OrderKey> keys;
    CompanyRowStore rows;
    {
        auto reader = CompanyCsvReader::open(csv);
        if (!reader) return reader.error();
        CompanyRow r;
        for (;;) {
            auto more = reader->next(r);
            if (!more) return Error{csv.filename().string() + ", " + more.message()};
            if (!*more) break;
            rows.add(r);
            sectors.add(r.sector);
            states.add(r.state);
            for (const CompanyContact& c : r.contacts) titles.add(c.title);
            keys.push_back({isis::foldKeyText(r.name, isis::KeyFolding::Unicode), 0, 0, r.sales.value_or(0),
                            r.employees.value_or(0)});
            // Codes are known only once every name is; keep the names for now.
            keys.back().name += '\x1F' + r.state + '\x1F' + r.sector;
        }
    }
    if (keys.empty()) return Error{csv.filename().string() + ": the file holds no company."};
    if (keys.size() > 16'000'000) return Error{csv.filename().string() + ": too many companies for one database."};
    sectors.number();
    states.number();
    titles.number();
    for (OrderKey& key : keys) {
        const std::size_t a = key.name.find('\x1F'), b = key.name.find('\x1F', a + 1);
        key.state = states.code(key.name.substr(a + 1, b - a - 1));
        key.sector = sectors.code(key.name.substr(b + 1));
        key.name.resize(a);
    }

    // The five orders as neighbour links. Names are compared once, in the
    // name order, mostly by their first eight bytes; the other orders sort
    // numbers (their key, then name rank and MFN), which gives what a stable
    // sort by key and name would.
    progress(options, "ordering");
    const std::size_t n = keys.size();
    std::unordered_map<int, std::vector<isis::Mfn>> orders;
    std::vector<std::pair<std::uint64_t, isis::Mfn>> byName(n);
    for (std::size_t i = 0; i < n; ++i) byName[i] = {namePrefix(keys[i].name), static_cast<isis::Mfn>(i + 1)};
    std::sort(byName.begin(), byName.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        if (const int c = keys[a.second - 1].name.compare(keys[b.second - 1].name); c != 0) return c < 0;
        return a.second < b.second;
    });
    std::vector<std::uint64_t> nameRank(n + 1, 0);  // equal names share a rank
    for (std::size_t i = 1; i < n; ++i)
        nameRank[byName[i].second] = nameRank[byName[i - 1].second] +
                                     (keys[byName[i].second - 1].name != keys[byName[i - 1].second - 1].name);
    for (OrderKey& key : keys) std::string().swap(key.name);
    {
        std::vector<isis::Mfn> order(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = byName[i].second;
        orders[711] = std::move(order);
        std::vector<std::pair<std::uint64_t, isis::Mfn>>().swap(byName);
    }
    for (int tag : kOrders) {
        if (tag == 711) continue;
        std::vector<std::pair<long, std::uint64_t>> sorted(n);  // (key, name rank and MFN)
        for (std::size_t i = 0; i < n; ++i) {
            const OrderKey& k = keys[i];
            const long key = tag == 714 ? k.state : tag == 715 ? -k.sales : tag == 717 ? -k.employees : k.sector;
            sorted[i] = {key, nameRank[i + 1] << 32 | (i + 1)};
        }
        std::sort(sorted.begin(), sorted.end());
        std::vector<isis::Mfn> order(n);
        for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<isis::Mfn>(sorted[i].second & 0xFFFFFFFF);
        orders[tag] = std::move(order);
    }
    std::unordered_map<int, std::vector<std::pair<isis::Mfn, isis::Mfn>>> neighbours;  // (previous, next) by MFN
    for (int tag : kOrders) {
        auto& links = neighbours[tag];
        links.assign(n + 1, {0, 0});
        const auto& order = orders[tag];
        for (std::size_t i = 0; i < n; ++i)
            links[order[i]] = {i > 0 ? order[i - 1] : 0, i + 1 < n ? order[i + 1] : 0};
    }
    std::vector<OrderKey>().swap(keys);

    // Pass 2: write the master file under a temporary name and give the
    // inverted file each company's keys as it goes.
    progress(options, "writing records");
    const fs::path temporary = base.string() + ".building";
    std::error_code ignored;
    fs::create_directories(base.parent_path().empty() ? fs::path(".") : base.parent_path(), ignored);
    const isis::Mfn sectorBase = static_cast<isis::Mfn>(n);
    const isis::Mfn stateBase = sectorBase + static_cast<isis::Mfn>(sectors.sorted().size());
    const CompanyFieldSelection selection(sectorBase, stateBase);
    const isis::StopWords stopWords = isis::StopWords::parse(CompanyStopWords());
    isis::InvertedFileBuilder::Options inverted;
    inverted.memoryBudget = options.memoryBudget;
    isis::InvertedFileBuilder index(temporary, inverted);
    const isis::FstKeySink sink = [&](std::string_view key, const isis::Posting& posting) {
        return index.add(key, posting);
    };
    {
        auto master = isis::MasterFile::create(isis::FileSystem::real(), temporary);
        if (!master) return master.error();
        CompanyRow r;
        ReusedRecord company;
        for (isis::Mfn mfn = 1; rows.next(r); ++mfn) {
            const int state = states.code(r.state), sector = sectors.code(r.sector);
            company.start(mfn);
            companyRecord(company, r, state, sector, titles);
            for (int tag : kOrders) {
                const auto [previous, next] = neighbours[tag][mfn];
                std::string& links = company.add(static_cast<isis::Tag>(tag));
                links += "^n";
                appendLink(links, next);
                links += "^p";
                appendLink(links, previous);
            }
            company.add(998, "TXT");
            if (Status s = (*master)->write(company.finish()); !s) return s.error();
            const CompanyIndexText text{mfn,
                                        r.name,
                                        r.city,
                                        r.profile,
                                        state > 0 ? std::string_view(states.sorted()[state - 1]) : std::string_view(),
                                        sector > 0 ? std::string_view(sectors.sorted()[sector - 1]) : std::string_view(),
                                        sector};
            if (Status s = selection.indexCompany(text, stopWords, sink); !s) return s.error();
        }
        neighbours.clear();
        rows = {};
        std::vector<isis::Record> lookups;
        isis::Mfn mfn = sectorBase;
        int code = 0;
        for (const std::string& name : sectors.sorted()) lookups.push_back(lookupRecord(++mfn, name, "SEC", ++code));
        code = 0;
        for (const std::string& name : states.sorted()) lookups.push_back(lookupRecord(++mfn, name, "STA", ++code));
        code = 0;
        for (const std::string& name : titles.sorted()) lookups.push_back(lookupRecord(++mfn, name, "TIT", ++code));
        isis::Record top(++mfn);
        for (int tag : kOrders)
            top.add(static_cast<isis::Tag>(tag), "^t" + link(orders[tag].front()) + "^b" + link(orders[tag].back()));
        top.add(999, "TOP");
        lookups.push_back(std::move(top));
        orders.clear();
        for (const isis::Record& record : lookups)
            if (Status s = (*master)->write(record); !s) return s.error();
        if (Status s = (*master)->flush(); !s) return s.error();

        // The few other records go through the table itself.
        progress(options, "indexing");
        const std::string fst = selection.tableText();
        if (Status s = writeText(temporary.string() + ".fst", fst); !s) return s.error();
        if (Status s = writeText(temporary.string() + ".stw", CompanyStopWords()); !s) return s.error();
        if (Status s = isis::writeKeyFoldingFile(temporary, isis::KeyFolding::Unicode); !s) return s.error();
        auto table = isis::FieldSelectionTable::parse(fst);
        if (!table) return table.error();
        isis::format::MasterFormatDatabase database(**master);
        auto indexer = isis::FstIndexer::create(std::move(*table), stopWords, isis::displayFormatCompiler(&database),
                                                isis::KeyFolding::Unicode);
        if (!indexer) return indexer.error();
        for (const isis::Record& record : lookups)
            if (Status s = indexer->index(record, sink); !s) return s.error();
        if (Status s = index.finish(); !s) return s.error();
        if (Status s = (*master)->close(); !s) return s.error();
    }

    progress(options, "checking the database");
    for (const char* extension : kExtensions) {
        std::error_code error;
        fs::rename(temporary.string() + extension, base.string() + extension, error);
        if (error) return Error{"Cannot move the new database into place: " + error.message()};
    }
    // The temporary name's lock file has nothing left to guard.
    fs::remove(isis::storeLockPath(temporary), ignored);
    if (Status check = CheckCompanyDatabase(base); !check) return check.error();
    return CompanyBuildReport{n, sectors.sorted().size(), states.sorted().size(), titles.sorted().size()};
}

Status CheckCompanyDatabase(const fs::path& base) {
    auto store = CompanyStore::open(base);
    if (!store) return store.error();
    const std::vector<isis::Mfn> companies = store->find("txt/(998)");
    for (std::size_t i = 0; i < companies.size(); ++i)
        if (companies[i] != static_cast<isis::Mfn>(i) + 1)
            return Status::failure("Company records do not occupy MFNs 1 to " + std::to_string(companies.size()) + ".");
    for (const char* kind : {"sec", "sta"}) {
        const std::vector<isis::Mfn> records = store->find(std::string(kind) + "/(998)");
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!store->space().read(kCheckShelf, records[i]))
                return Status::failure("Record " + std::to_string(records[i]) + " cannot be read.");
            if (store->space().occurrenceCount(kCheckShelf, 998) != 1)
                return Status::failure("Record " + std::to_string(records[i]) + " carries its kind key more than once.");
            if (store->fieldText(kCheckShelf, 1, 20) != std::to_string(i + 1))
                return Status::failure("Record " + std::to_string(records[i]) + " has a code that is not its position.");
        }
    }
    if (store->readFirstHit(kCheckShelf, "top/(999)") != 0) return Status::failure("The top record is missing.");
    return {};
}

std::string StateAddressForm(const std::string& stateName) {
    static const std::map<std::string, std::string> kStates = {
        {"Alabama", "AL"}, {"Alaska", "AK"}, {"Arizona", "AZ"}, {"Arkansas", "AR"}, {"California", "CA"},
        {"Colorado", "CO"}, {"Connecticut", "CT"}, {"Delaware", "DE"}, {"District of Columbia", "DC"},
        {"Florida", "FL"}, {"Georgia", "GA"}, {"Hawaii", "HI"}, {"Idaho", "ID"}, {"Illinois", "IL"},
        {"Indiana", "IN"}, {"Iowa", "IA"}, {"Kansas", "KS"}, {"Kentucky", "KY"}, {"Louisiana", "LA"},
        {"Maine", "ME"}, {"Maryland", "MD"}, {"Massachusetts", "MA"}, {"Michigan", "MI"}, {"Minnesota", "MN"},
        {"Mississippi", "MS"}, {"Missouri", "MO"}, {"Montana", "MT"}, {"Nebraska", "NE"}, {"Nevada", "NV"},
        {"New Hampshire", "NH"}, {"New Jersey", "NJ"}, {"New Mexico", "NM"}, {"New York", "NY"},
        {"North Carolina", "NC"}, {"North Dakota", "ND"}, {"Ohio", "OH"}, {"Oklahoma", "OK"}, {"Oregon", "OR"},
        {"Pennsylvania", "PA"}, {"Rhode Island", "RI"}, {"South Carolina", "SC"}, {"South Dakota", "SD"},
        {"Tennessee", "TN"}, {"Texas", "TX"}, {"Utah", "UT"}, {"Vermont", "VT"}, {"Virginia", "VA"},
        {"Washington", "WA"}, {"West Virginia", "WV"}, {"Wisconsin", "WI"}, {"Wyoming", "WY"}};
    const auto it = kStates.find(stateName);
    return it == kStates.end() ? stateName : it->second;
}

}  // namespace vb::company
