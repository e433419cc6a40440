/*
 * Builds a company database from a CSV file in two passes, then checks it. The first pass reads
 * every row and collects the distinct sector, state and contact-title names and each company's
 * order keys. From those it works out the five browsing orders as previous and next neighbour
 * links. The second pass rereads the CSV and writes each company as a master record carrying its
 * links, indexing it as it goes. It then appends the lookup records and a top record holding each
 * order's first and last MFN, and writes the table, stop-word and key-folding files. Everything is
 * built under a ".building" name and renamed into place only when the build succeeds; the CSV must
 * not change between the passes.
 */
#include "company/company_db_builder.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <numeric>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "company/company_csv.h"
#include "company/company_field_selection.h"
#include "company/company_store.h"
#include "company/relevance.h"
#include "foundation/text_numbers.h"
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

// The files that make up one database. The cleanup and the final rename both walk this list, so a
// file kind missing here is neither removed nor moved into place.
constexpr const char* kExtensions[] = {".mst", ".xrf", ".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp", ".fst", ".stw",
                                       ".kfo"};
// The tags of the five orders (name, state, sales, employees, sector). Each serves as the field
// tag of a company's neighbour links and as a field tag of the top record.
constexpr int kOrders[] = {711, 714, 715, 717, 719};
// The shelf on which CheckCompanyDatabase reads each lookup record.
constexpr int kCheckShelf = 0;

// Where each numbered text stands, from 0, in `less` order (the texts are
// distinct, and `less` orders any two of them).
template <class Less>
std::vector<std::uint32_t> ranks(const foundation::TextNumbers& texts, Less less) {
    // Sorts the numbers 0..size-1 by their texts rather than sorting the texts themselves.
    std::vector<std::uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return less(texts.text(a), texts.text(b));
    });
    // Inverts the sorted permutation. For the texts b, a, c the sort gives order 1, 0, 2, so
    // rank[1]=0, rank[0]=1 and rank[2]=2.
    std::vector<std::uint32_t> rank(texts.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    return rank;
}

// The MFNs 1..n (or the MFNs of `sequence`) in the order of their small keys
// 0..keys-1, keeping the given order among equal keys. `key(i)` is the key of
// the i-th company given.
template <class Key>
std::vector<isis::Mfn> countingOrder(std::size_t n, std::size_t keys, Key key,
                                     const std::vector<isis::Mfn>& sequence = {}) {
    // A counting sort. Each key is counted one slot higher, and the prefix sum turns the counts
    // into each key's first slot. Example with keys 1, 0, 1 and keys=2: the counts are [0,1,2] and
    // the sums [0,1,3], which yields the order 2, 1, 3. Every key(i) must be below `keys`.
    std::vector<std::size_t> start(keys + 1, 0);
    for (std::size_t i = 0; i < n; ++i) ++start[key(i) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<isis::Mfn> order(n);
    // Placing companies in the given order and advancing each key's slot keeps equal keys in their
    // input order. With a sequence, key(i) must describe sequence[i].
    for (std::size_t i = 0; i < n; ++i)
        order[start[key(i)]++] = sequence.empty() ? static_cast<isis::Mfn>(i + 1) : sequence[i];
    return order;
}

// Distinct names of one kind of lookup record, coded by sorted position
// (without regard to case, then byte by byte).
class LookupNames {
public:
    // The name's arrival number; none for an empty name.
    std::optional<std::uint32_t> add(const std::string& name) {
        // An empty name gets no number, so it codes as 0 (no name).
        if (name.empty()) return std::nullopt;
        return m_names.number(name);
    }
    // Must run after every add and before code or sorted. The case-insensitive order ties are
    // broken byte by byte, so "ABC" and "abc" get distinct codes, with "ABC" first.
    void number() {
        m_codes = ranks(m_names, [](const std::string& a, const std::string& b) {
            const int c = foundation::CompareNoCase(a, b);
            return c != 0 ? c < 0 : a < b;
        });
        m_sorted.resize(m_codes.size());
        for (std::uint32_t i = 0; i < m_codes.size(); ++i) m_sorted[m_codes[i]] = m_names.text(i);
    }
    // Codes count from 1; 0 is no name.
    int code(std::optional<std::uint32_t> arrival) const { return arrival ? static_cast<int>(m_codes[*arrival]) + 1 : 0; }
    // Codes a name by its text. The second pass needs this because it rereads rows and has no
    // arrival numbers.
    int code(std::string_view name) const { return name.empty() ? 0 : code(m_names.find(name)); }
    const std::vector<std::string>& sorted() const { return m_sorted; }

private:
    foundation::TextNumbers m_names;
    // Holds code minus 1 for each arrival number.
    std::vector<std::uint32_t> m_codes;  // by arrival number, from 0
    // Names by code minus 1, so sorted()[code - 1] is the name with that code.
    std::vector<std::string> m_sorted;
};

// What the orders need of each company, as numbers: its folded name's
// arrival number among the names and its state's and sector's among theirs.
struct OrderKey {
    // The arrival number of the folded name, so names that fold alike share one key and one rank.
    std::uint32_t name = 0;
    std::optional<std::uint32_t> state, sector;
    // A missing sales or employee figure counts as 0 for ordering.
    long sales = 0, employees = 0;
};

// 24 characters hold any 64-bit long with its sign.
void appendNumber(std::string& out, long number) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, end);
}

void appendLink(std::string& out, isis::Mfn mfn) {
    // MFN 0 means no neighbour. The link stays empty, so a bare "^n" or "^p" marks an end of the
    // order.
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
    // Keeps the previous company's field strings so their buffers are reused.
    void start(isis::Mfn mfn) {
        m_record.setMfn(mfn);
        m_count = 0;
    }
    // Reuses the field at the current count or appends a new one. The returned reference is valid
    // only until the next add.
    std::string& add(isis::Tag tag) {
        std::vector<isis::Field>& fields = m_record.fields();
        if (m_count == fields.size()) fields.emplace_back();
        isis::Field& field = fields[m_count++];
        field.tag = tag;
        field.value.clear();
        return field.value;
    }
    void add(isis::Tag tag, std::string_view value) { add(tag).assign(value); }
    // Drops fields left over from a longer previous company. The record is valid until the next
    // start.
    const isis::Record& finish() {
        m_record.fields().resize(m_count);
        return m_record;
    }

private:
    isis::Record m_record;
    std::size_t m_count = 0;
};

// Counts the close result too, so an error that shows only when buffered data is written still
// fails the write.
Status writeText(const fs::path& path, std::string_view text) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) return Status::failure("Cannot write " + path.string() + ".");
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok ? Status{} : Status::failure("Cannot write " + path.string() + ".");
}

// The company's fields up to its profile; the order links follow.
void companyRecord(ReusedRecord& r, const CompanyRow& row, int state, int sector, const LookupNames& titles) {
    // Field 14 is always written, even with an empty city. State, sector and title values are
    // codes, meaning 1-based positions among the sorted lookup names.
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
    // Each phone or fax becomes its own field 20, marked ^t for a phone and ^f for a fax.
    for (const std::string& phone : row.phones) (r.add(20) += "^t") += phone;
    for (const std::string& fax : row.faxes) (r.add(20) += "^f") += fax;
    for (const std::string& web : row.web) r.add(22, web);
    if (sector > 0) appendNumber(r.add(70), sector);
    // A present zero is still written; only a missing figure is skipped.
    if (row.sales) appendNumber(r.add(110), *row.sales);
    if (row.employees) appendNumber(r.add(120), *row.employees);
    if (!row.profile.empty()) r.add(130, row.profile);
}

// Field 1 holds the code, which CheckCompanyDatabase requires to match the record's position among
// its kind. Only state records get field 20, the address form.
isis::Record lookupRecord(isis::Mfn mfn, const std::string& name, const char* kind, int code) {
    isis::Record r(mfn);
    r.add(1, std::to_string(code));
    r.add(10, name);
    if (std::string_view(kind) == "STA") r.add(20, StateAddressForm(name));
    r.add(998, kind);
    return r;
}

// A file's size and time of last change, to tell that it was not written
// between two reads.
struct FileStamp {
    std::uintmax_t size = 0;
    fs::file_time_type written;
    // Errors are ignored: an unreadable file gets the library's error values, which still compare
    // equal between two stamps.
    static FileStamp of(const fs::path& path) {
        std::error_code ignored;
        return {fs::file_size(path, ignored), fs::last_write_time(path, ignored)};
    }
    bool operator==(const FileStamp&) const = default;
};

// The files of the database being built under its temporary name: whatever
// of them is still there when the build ends — all of them after a failure,
// the lock file after success — goes.
class TemporaryDatabase {
public:
    explicit TemporaryDatabase(fs::path base) : m_base(std::move(base)) {}
    TemporaryDatabase(const TemporaryDatabase&) = delete;
    TemporaryDatabase& operator=(const TemporaryDatabase&) = delete;
    // Runs on every return from the build. After the rename the temporary files are gone, so only
    // the lock file remains to remove.
    ~TemporaryDatabase() {
        std::error_code ignored;
        for (const char* extension : kExtensions) fs::remove(m_base.string() + extension, ignored);
        fs::remove(isis::storeLockPath(m_base), ignored);
    }

private:
    fs::path m_base;
};

// The progress callback is optional.
void progress(const CompanyBuildOptions& options, std::string_view step) {
    if (options.progress) options.progress(step);
}

}  // namespace

Result<CompanyBuildReport> BuildCompanyDatabase(const fs::path& csv, const fs::path& base,
                                                const CompanyBuildOptions& options) {
    // Pass 1: check every row and collect the lookup names and order keys.
    progress(options, "checking");
    LookupNames sectors, states, titles;
    // Folded names decide the name order, while the unfolded name is what gets written.
    foundation::TextNumbers names;  // folded
    std::vector<OrderKey> keys;
    // Stamped before the first read and compared after the second pass, so a change between the
    // passes is caught.
    const FileStamp read = FileStamp::of(csv);
    {
        auto reader = CompanyCsvReader::open(csv);
        if (!reader) return reader.error();
        CompanyRow r;
        std::string folded;
        for (;;) {
            auto more = reader->next(r);
            if (!more) return Error{csv.filename().string() + ", " + more.message()};
            if (!*more) break;
            for (const CompanyContact& c : r.contacts) titles.add(c.title);
            folded = isis::foldKeyText(r.name, isis::KeyFolding::Unicode);
            keys.push_back({names.number(folded), states.add(r.state), sectors.add(r.sector), r.sales.value_or(0),
                            r.employees.value_or(0)});
        }
    }
    if (keys.empty()) return Error{csv.filename().string() + ": the file holds no company."};
    if (keys.size() > 16'000'000) return Error{csv.filename().string() + ": too many companies for one database."};
    // Coding waits until every row has been seen, because codes are sorted positions.
    sectors.number();
    states.number();
    titles.number();

    // The five orders as neighbour links, each by its key, then name, then
    // MFN. Only the distinct names are sorted as texts; the orders by name,
    // state and sector are counting sorts, the orders by sales and employees
    // sort numbers (the key, then name rank and MFN).
    progress(options, "ordering");
    const std::size_t n = keys.size();
    std::unordered_map<int, std::vector<isis::Mfn>> orders;
    // Distinct folded names ranked byte by byte; this is the only text sort the orders need.
    const std::vector<std::uint32_t> nameRank = ranks(names, std::less<>());
    // Companies of one name follow each other in MFN order.
    orders[711] = countingOrder(n, names.size(), [&](std::size_t i) { return nameRank[keys[i].name]; });
    // Within a state or sector, companies follow in the name order.
    const std::vector<isis::Mfn>& byName = orders[711];
    // The key of the i-th company in name order is its state code, 0 for none, so companies
    // without a state come first. byName[i] - 1 turns an MFN into an index into keys.
    orders[714] = countingOrder(n, states.sorted().size() + 1, [&](std::size_t i) {
        return static_cast<std::uint32_t>(states.code(keys[byName[i] - 1].state));
    }, byName);
    orders[719] = countingOrder(n, sectors.sorted().size() + 1, [&](std::size_t i) {
        return static_cast<std::uint32_t>(sectors.code(keys[byName[i] - 1].sector));
    }, byName);
    // The figure is negated so the largest comes first: sales of 900 and 500 sort as -900 before
    // -500. The second value packs the name rank above the MFN, so ties fall to the name and then
    // the MFN.
    for (int tag : {715, 717}) {
        std::vector<std::pair<long, std::uint64_t>> sorted(n);  // (key, name rank and MFN)
        for (std::size_t i = 0; i < n; ++i) {
            const OrderKey& k = keys[i];
            sorted[i] = {tag == 715 ? -k.sales : -k.employees, std::uint64_t{nameRank[k.name]} << 32 | (i + 1)};
        }
        std::sort(sorted.begin(), sorted.end());
        std::vector<isis::Mfn> order(n);
        // The low 32 bits give back the MFN.
        for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<isis::Mfn>(sorted[i].second & 0xFFFFFFFF);
        orders[tag] = std::move(order);
    }
    std::unordered_map<int, std::vector<std::pair<isis::Mfn, isis::Mfn>>> neighbours;  // (previous, next) by MFN
    for (int tag : kOrders) {
        auto& links = neighbours[tag];
        // Links are indexed by MFN, leaving slot 0 unused. The first company has no previous (0)
        // and the last has no next (0).
        links.assign(n + 1, {0, 0});
        const auto& order = orders[tag];
        for (std::size_t i = 0; i < n; ++i)
            links[order[i]] = {i > 0 ? order[i - 1] : 0, i + 1 < n ? order[i + 1] : 0};
    }
    // Swapping with an empty vector frees the keys' memory before the write pass.
    std::vector<OrderKey>().swap(keys);

    // Pass 2: write the master file under a temporary name and give the
    // inverted file each company's keys as it goes.
    progress(options, "writing records");
    const fs::path temporary = base.string() + ".building";
    std::error_code ignored;
    // Uses "." when base has no directory part.
    fs::create_directories(base.parent_path().empty() ? fs::path(".") : base.parent_path(), ignored);
    const TemporaryDatabase leftovers(temporary);
    // MFN layout: companies 1..n, then the sectors, then the states, then the titles, then the top
    // record.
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
        // The rows again, from the file: reading it twice costs less than keeping it.
        auto reader = CompanyCsvReader::open(csv);
        if (!reader) return reader.error();
        CompanyRow r;
        ReusedRecord company;
        for (isis::Mfn mfn = 1;; ++mfn) {
            auto more = reader->next(r);
            // Stops only on end of file right after row n. With n=3 the fourth read must report
            // the end while mfn is 4. Fewer rows, more rows or a read error all mean the file
            // changed.
            if (!more || !*more || mfn > static_cast<isis::Mfn>(n)) {
                if (more && !*more && mfn == static_cast<isis::Mfn>(n) + 1) break;
                return Error{csv.filename().string() + " changed while the database was being built."};
            }
            const int state = states.code(r.state), sector = sectors.code(r.sector);
            company.start(mfn);
            companyRecord(company, r, state, sector, titles);
            for (int tag : kOrders) {
                const auto [previous, next] = neighbours[tag][mfn];
                // Each order's links go in the field of its tag, as ^n next and ^p previous.
                std::string& links = company.add(static_cast<isis::Tag>(tag));
                links += "^n";
                appendLink(links, next);
                links += "^p";
                appendLink(links, previous);
            }
            // The TXT kind marks company records; CheckCompanyDatabase finds them by "txt/(998)".
            company.add(998, "TXT");
            if (Status s = (*master)->write(company.finish()); !s) return s.error();
            // The state and sector names come from the sorted lookup lists by code, so the index
            // uses the lookup records' spelling.
            const CompanyIndexText text{mfn,
                                        r.name,
                                        r.city,
                                        r.profile,
                                        state > 0 ? std::string_view(states.sorted()[state - 1]) : std::string_view(),
                                        sector > 0 ? std::string_view(sectors.sorted()[sector - 1]) : std::string_view(),
                                        sector};
            if (Status s = selection.indexCompany(text, stopWords, sink); !s) return s.error();
        }
        if (FileStamp::of(csv) != read)
            return Error{csv.filename().string() + " changed while the database was being built."};
        neighbours.clear();
        std::vector<isis::Record> lookups;
        // Lookup MFNs continue after the companies, and codes restart at 1 for each kind, matching
        // the sorted() positions.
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
        // Companies were indexed directly by the selection; only the lookup and top records are
        // indexed by parsing the table text written here.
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
        // The inverted file is finished before the master file is closed, and both happen before
        // any file is renamed.
        if (Status s = index.finish(); !s) return s.error();
        if (Status s = (*master)->close(); !s) return s.error();
    }

    progress(options, "checking the database");
    // Each temporary file is moved over any file of the same name at base.
    for (const char* extension : kExtensions) {
        std::error_code error;
        fs::rename(temporary.string() + extension, base.string() + extension, error);
        if (error) return Error{"Cannot move the new database into place: " + error.message()};
    }
    // The check reopens the database just moved into place.
    if (Status check = CheckCompanyDatabase(base); !check) return check.error();
    return CompanyBuildReport{n, sectors.sorted().size(), states.sorted().size(), titles.sorted().size()};
}

Status CheckCompanyDatabase(const fs::path& base) {
    auto store = CompanyStore::open(base);
    if (!store) return store.error();
    // Company records must occupy exactly MFNs 1 to n, in that order.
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
            // A lookup record's code must equal its 1-based position among the records of its
            // kind.
            if (store->fieldText(kCheckShelf, 1, 20) != std::to_string(i + 1))
                return Status::failure("Record " + std::to_string(records[i]) + " has a code that is not its position.");
        }
    }
    if (store->readFirstHit(kCheckShelf, "top/(999)") != 0) return Status::failure("The top record is missing.");
    return {};
}

// Turns a full US state name into its two-letter postal abbreviation: "Ohio" becomes "OH". Any
// other name, including a different capitalisation, comes back unchanged.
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
