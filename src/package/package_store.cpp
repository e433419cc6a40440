#include "package/package_store.h"

#include "foundation/resources.h"
#include "foundation/utf8.h"
#include "isis/format_master_database.h"
#include "isis/fst_format.h"
#include "isis/fst_indexer.h"
#include "isis/gisis.h"
#include "isis/inverted_file.h"
#include "isis/inverted_rebuild.h"
#include "isis/master_dump.h"
#include "isis/master_file.h"
#include "isis/record_text.h"
#include "package/package_name.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace vb::package {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDispatchFst = "fst/dispatch.fst";
constexpr std::string_view kDocumentSuffixes[] = {"_cv.rtf", "_cover.rtf"};
constexpr std::string_view kRequiredSuffixes[] = {".mst", ".xrf", ".ifp", "_cover.rtf", "_cv.rtf"};

// Tags of the package database.
constexpr isis::Tag kKindKey = 999, kDates = 910, kLabelId = 920, kLabelName = 921, kKind = 998;
constexpr isis::Tag kTargetMfn = 711, kTargetName = 712;
// Room for target names in one record, well inside the 32,767 bytes a record may take.
constexpr std::size_t kNameRecordBytes = 30000;
constexpr isis::Tag kRefCode = 20, kJobTitle = 22, kCompany = 10, kAddress = 11, kContact = 16, kPosition = 17,
                    kPostedIn = 23;

std::string stored(std::string_view text) { return isis::GIsis::EscapeIsisChars(isis::GIsis::StripReservedChars(text)); }
std::string shown(std::string_view text) { return isis::GIsis::UnescapeIsisChars(text); }

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Address lines are kept with "\n" in memory and "\par " on disk.
std::string storedAddress(std::string_view address) {
    std::string text = replaceAll(replaceAll(std::string(address), "\r\n", "\n"), "\r", "\n");
    return stored(replaceAll(text, "\n", "\\par "));
}
std::string shownAddress(std::string_view address) { return replaceAll(shown(address), "\\par ", "\n"); }

int wholeNumber(std::string_view text, int fallback) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : fallback;
}

std::string field(const isis::Record& record, isis::Tag tag) {
    const std::string* value = record.occurrence(tag, 1);
    return value ? *value : std::string();
}

std::string subField(std::string_view field, char code) {
    return std::string(isis::subFieldOf(field, code).value_or(std::string_view()));
}

std::vector<isis::Record> packageRecords(const PackageData& data) {
    isis::Record header(1);
    header.add(kKindKey, "h");
    header.add(kDates, "^g" + stored(data.createDate) + "^e" + stored(data.printDate));
    header.add(kLabelId, std::to_string(data.labelId));
    if (!data.labelName.empty()) header.add(kLabelName, stored(data.labelName));
    header.add(kKind, std::to_string(data.kind));

    isis::Record companies(2);
    std::vector<isis::Record> nameRecords;
    if (data.kind == kDatabaseCompanies) {
        companies.add(kKindKey, "lnk");
        for (const Target& target : data.targets) companies.add(kTargetMfn, std::to_string(target.mfn));
        // The names follow in records of their own: 2,000 of them do not fit in one.
        std::size_t bytes = kNameRecordBytes;
        for (const Target& target : data.targets) {
            std::string name = stored(target.name);
            if (bytes + name.size() + 6 > kNameRecordBytes) {
                nameRecords.emplace_back(static_cast<isis::Mfn>(3 + nameRecords.size()));
                nameRecords.back().add(kKindKey, "nam");
                bytes = 0;
            }
            bytes += name.size() + 6;
            nameRecords.back().add(kTargetName, std::move(name));
        }
    } else {
        companies.add(kKindKey, "txt");
        const CompanyFacts& f = data.facts;
        const auto addIfSet = [&companies](isis::Tag tag, const std::string& value) {
            if (!value.empty()) companies.add(tag, value);
        };
        const bool wantAd = IsWantAdKind(data.kind);
        if (wantAd) addIfSet(kRefCode, stored(f.refCode));
        if (wantAd) addIfSet(kJobTitle, stored(f.jobTitle));
        addIfSet(kCompany, stored(f.companyName));
        addIfSet(kAddress, storedAddress(f.address));
        addIfSet(kContact, stored(f.contactName));
        addIfSet(kPosition, stored(f.contactPosition));
        if (wantAd) addIfSet(kPostedIn, stored(f.postedIn));
    }
    std::vector<isis::Record> records = {header, companies};
    records.insert(records.end(), nameRecords.begin(), nameRecords.end());
    return records;
}

Result<isis::FstIndexer> packageIndexer() {
    const auto text = resources::find(kDispatchFst);
    if (!text) return Result<isis::FstIndexer>::failure("The package index table is missing from the program.");
    auto table = isis::FieldSelectionTable::parse(*text);
    if (!table) return table.error();
    return isis::FstIndexer::create(std::move(*table), isis::StopWords{}, isis::displayFormatCompiler());
}

Status writeFile(isis::FileSystem& fs, const fs::path& path, std::string_view bytes) {
    auto file = fs.open(path, isis::OpenMode::Create);
    if (!file) return file.status();
    if (Status written = (*file)->write(0, bytes); !written) return written;
    return (*file)->sync();
}

std::string readFile(isis::FileSystem& fs, const fs::path& path) {
    if (!fs.exists(path)) return {};
    auto file = fs.open(path, isis::OpenMode::Read);
    if (!file) return {};
    auto size = (*file)->size();
    if (!size) return {};
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    if (!(*file)->read(0, bytes.size(), bytes.data())) return {};
    return bytes;
}

fs::path withSuffix(fs::path base, std::string_view suffix) {
    base += std::string(suffix);
    return base;
}

// Builds every file of the package under its staged name.
Status writeStagedPackage(isis::FileSystem& fs, const fs::path& base, const PackageData& data) {
    auto indexer = packageIndexer();
    if (!indexer) return indexer.status();
    const fs::path staged = withSuffix(base, "~new");
    {
        auto master = isis::MasterFile::create(fs, staged);
        if (!master) return master.status();
        if (Status written = isis::writeRecords(**master, packageRecords(data)); !written) return written;
        if (Status flushed = (*master)->flush(); !flushed) return flushed;
        isis::InvertedFileBuilder::Options options;
        options.fileSystem = &fs;
        if (Status built = isis::buildInvertedFile(**master, *indexer, staged, options); !built) return built;
        (*master)->markInverted();
        if (Status synced = (*master)->sync(); !synced) return synced;
        if (Status closed = (*master)->close(); !closed) return closed;
    }
    if (Status written = writeFile(fs, isis::stagedPath(base, "_cv.rtf"), data.resume); !written) return written;
    return writeFile(fs, isis::stagedPath(base, "_cover.rtf"), data.cover);
}

bool isOwnFile(const std::string& file, const std::string& name) {
    if (!file.starts_with(name)) return false;
    const std::string_view rest = std::string_view(file).substr(name.size());
    if (rest.starts_with("~")) return true;
    for (const std::string& extension : packageFileSet().extensions)
        if (rest == extension) return true;
    return false;
}

}  // namespace

const isis::FileSet& packageFileSet() {
    static const isis::FileSet set{
        {".mst", ".xrf", ".cnt", ".n01", ".n02", ".l01", ".l02", ".ifp", "_cv.rtf", "_cover.rtf"},
        "~commit-package",
        // What building the staged master and index under NAME~new leaves
        // behind: its lock, markers, staged and run files.
        {"~new~"}};
    return set;
}

PackageStore::PackageStore(fs::path packagesFolder, isis::FileSystem& fs) : m_fs(fs), m_folder(std::move(packagesFolder)) {}

fs::path PackageStore::BasePath(std::string_view name) const {
    return m_folder / fs::path(std::string(name)) / fs::path(std::string(name));
}

std::optional<std::string> PackageStore::FindFolder(std::string_view name) const {
    std::error_code error;
    const fs::path exact = m_folder / fs::path(std::string(name));
    if (fs::is_directory(exact, error)) return std::string(name);
    for (const auto& entry : fs::directory_iterator(m_folder, error)) {
        const std::string folder = entry.path().filename().string();
        if (SamePackageName(folder, name) && entry.is_directory(error)) return folder;
    }
    return std::nullopt;
}

std::optional<std::string> PackageStore::FindPackage(std::string_view name) const {
    if (!CheckPackageName(name)) return std::nullopt;
    auto folder = FindFolder(name);
    if (!folder || !IsStoredPackage(*folder)) return std::nullopt;
    return folder;
}

bool PackageStore::IsStoredPackage(std::string_view folderName) const {
    if (!CheckPackageName(folderName)) return false;
    const fs::path base = BasePath(folderName);
    return std::all_of(std::begin(kRequiredSuffixes), std::end(kRequiredSuffixes),
                       [&](std::string_view suffix) { return m_fs.exists(withSuffix(base, suffix)); });
}

std::vector<std::string> PackageStore::ListPackages() const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(m_folder, error)) {
        const std::string folder = entry.path().filename().string();
        if (entry.is_directory(error) && IsStoredPackage(folder)) names.push_back(folder);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return foundation::CompareNoCase(a, b) < 0; });
    return names;
}

Status PackageStore::Save(const PackageData& data) {
    if (Status valid = CheckPackageName(data.name); !valid) return valid;
    if (auto folder = FindFolder(data.name); folder && *folder != data.name)
        return Status::failure("File " + *folder + " already exists.", kPackageExists);
    std::error_code error;
    const fs::path folder = m_folder / fs::path(data.name);
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder))
        return Status::failure("The directory " + data.name +
                               " does not exist.\nSave this presentation package with a different name.");
    const fs::path base = BasePath(data.name);
    auto writer = isis::StoreWriteLock::acquire(m_fs, base);
    Status written = writer.status();
    if (written) written = isis::recoverFileSet(m_fs, base, packageFileSet());
    if (written) written = isis::removeScratchFiles(m_fs, base, packageFileSet());
    if (written) written = writeStagedPackage(m_fs, base, data);
    if (written) written = isis::commitFileSet(m_fs, base, packageFileSet());
    if (!written) {
        // Before the commit point the staged files go and the package keeps its
        // previous content; after it the next open finishes the commit.
        const bool committed = writer && m_fs.exists(isis::markerPath(base, packageFileSet()));
        if (writer && !committed) {
            (void)isis::recoverFileSet(m_fs, base, packageFileSet());
            (void)isis::removeScratchFiles(m_fs, base, packageFileSet());
        }
        std::string reason = written.message();
        if (!reason.empty() && reason.back() != '.') reason += '.';
        return Status::failure("The presentation package " + data.name + " could not be saved: " + reason +
                               (committed ? std::string() : " It keeps its previous content."));
    }
    (void)isis::removeScratchFiles(m_fs, base, packageFileSet());
    return {};
}

Result<PackageData> PackageStore::Load(std::string_view name) const {
    if (Status valid = CheckPackageName(name); !valid) return valid.error();
    const auto folder = FindFolder(name);
    if (!folder) return Error{"There is no presentation package " + std::string(name) + ".", kPackageMissing};
    const fs::path base = BasePath(*folder);
    auto guard = isis::StoreReadGuard::enter(m_fs, base, packageFileSet());
    if (!guard) return guard.error();
    auto master = isis::MasterFile::open(m_fs, base, isis::MasterOptions{isis::MasterLayout::Packed, true});
    if (!master) return master.error();
    auto index = isis::InvertedFile::open(base);
    if (!index) return index.error();
    isis::format::MasterFormatDatabase database(**master, &*index);
    const auto readByKey = [&](std::string_view key) -> Result<isis::Record> {
        auto mfn = database.firstPosting(key);
        if (!mfn) return mfn.error();
        if (*mfn <= 0) return Error{"The presentation package " + *folder + " has no record \"" + std::string(key) + "\"."};
        return (*master)->read(*mfn);
    };

    PackageData data;
    data.name = *folder;
    auto header = readByKey("h");
    if (!header) return header.error();
    const std::string dates = field(*header, kDates);
    data.createDate = shown(subField(dates, 'g'));
    data.printDate = shown(subField(dates, 'e'));
    data.labelId = wholeNumber(field(*header, kLabelId), 1);
    data.labelName = shown(field(*header, kLabelName));
    data.kind = wholeNumber(field(*header, kKind).substr(0, 2), kNoPackage);
    if (data.kind < kDatabaseCompanies || data.kind > kCompanionWantAd || data.kind == kNoPackage)
        return Error{"The presentation package " + *folder + " is of an unknown kind."};

    if (data.kind == kDatabaseCompanies) {
        auto list = readByKey("lnk");
        if (!list) return list.error();
        const auto mfns = list->occurrences(kTargetMfn);
        std::vector<std::string> names;
        for (isis::Mfn mfn = list->mfn() + 1; mfn < (*master)->nextMfn(); ++mfn) {
            auto record = (*master)->read(mfn);
            if (!record) return record.error();
            if (field(*record, kKindKey) != "nam") continue;
            for (std::string_view value : record->occurrences(kTargetName)) names.emplace_back(value);
        }
        for (std::size_t i = 0; i < mfns.size(); ++i) {
            const int mfn = wholeNumber(mfns[i].substr(0, 80), 0);
            if (mfn > 0) data.targets.push_back({mfn, i < names.size() ? shown(names[i]) : std::string()});
        }
    } else {
        auto own = readByKey("txt");
        if (!own) return own.error();
        CompanyFacts& f = data.facts;
        f.companyName = shown(field(*own, kCompany));
        f.refCode = shown(field(*own, kRefCode));
        f.jobTitle = shown(field(*own, kJobTitle));
        f.contactName = shown(field(*own, kContact));
        f.contactPosition = shown(field(*own, kPosition));
        f.address = shownAddress(field(*own, kAddress));
        f.postedIn = shown(field(*own, kPostedIn));
        data.targets.push_back({own->mfn(), f.companyName});
    }
    data.resume = readFile(m_fs, withSuffix(base, kDocumentSuffixes[0]));
    data.cover = readFile(m_fs, withSuffix(base, kDocumentSuffixes[1]));
    return data;
}

Status PackageStore::Delete(std::string_view name) {
    if (Status valid = CheckPackageName(name); !valid) return valid;
    const auto folder = FindFolder(name);
    if (!folder) return Status::failure("There is no presentation package " + std::string(name) + ".", kPackageMissing);
    if (!IsStoredPackage(*folder))
        return Status::failure(*folder + " is not a presentation package; nothing was deleted.", kNotAPackage);
    const fs::path base = BasePath(*folder);
    {
        auto writer = isis::StoreWriteLock::acquire(m_fs, base);
        if (!writer) return writer.status();
        for (const fs::path& file : m_fs.list(base.parent_path())) {
            if (!isOwnFile(file.filename().string(), *folder) || file == isis::storeLockPath(base)) continue;
            if (Status removed = m_fs.remove(file); !removed) return removed;
        }
    }
    (void)m_fs.remove(isis::storeLockPath(base));
    std::error_code error;
    fs::remove(base.parent_path(), error);  // only when empty: other files stay with their folder
    return {};
}

}  // namespace vb::package
