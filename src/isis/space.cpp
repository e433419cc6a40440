#include "isis/space.h"

#include "isis/code_page.h"
#include "isis/database_rewrite.h"
#include "isis/master_file.h"
#include "isis/record_text.h"
#include "isis/store_commit.h"

#include <algorithm>

namespace vb::isis {

namespace {

Status convertToCp1252(Record& record) {
    for (Field& field : record.fields()) {
        auto converted = utf8ToCp1252(field.value);
        if (!converted) return converted.status();
        field.value = std::move(converted.value());
    }
    return {};
}

}  // namespace

Space::Space(std::unique_ptr<MasterFile> master, SpaceOptions options, FileSystem& fs)
    : m_master(std::move(master)), m_options(options), m_fs(&fs), m_shelves(1) {}

Space::Space(Space&&) noexcept = default;
Space& Space::operator=(Space&&) noexcept = default;
Space::~Space() = default;

const std::filesystem::path& Space::base() const { return m_master->base(); }

ControlRecord Space::control() const { return m_master->control(); }

int Space::recordCount() const { return m_master->control().recordCount(); }

Status Space::sync() { return m_master->sync(); }

Result<Space> Space::open(const std::filesystem::path& base, SpaceOptions options, FileSystem& fs) {
    auto master = MasterFile::open(fs, base, {.layout = options.layout, .readOnly = options.readOnly});
    if (!master) return master.error();
    return Space(std::move(master.value()), options, fs);
}

Result<Space> Space::create(const std::filesystem::path& base, SpaceOptions options, FileSystem& fs) {
    auto writer = StoreWriteLock::acquire(fs, base);
    if (!writer) return writer.error();
    auto master = MasterFile::create(fs, base, {.layout = options.layout});
    if (!master) return master.error();
    options.readOnly = false;
    return Space(std::move(master.value()), options, fs);
}

void Space::setShelfCount(int count) { m_shelves.resize(static_cast<std::size_t>(std::max(count, 1))); }

Status Space::checkShelf(int shelf) const {
    if (shelf < 0 || shelf >= shelfCount())
        return Status::failure("There is no record shelf " + std::to_string(shelf) + " (the space has " +
                               std::to_string(shelfCount()) + ")");
    return {};
}

Status Space::setShelfSize(int shelf, int bytes) {
    if (Status valid = checkShelf(shelf); !valid) return valid;
    if (bytes < 18 || bytes > MasterFile::kMaxRecordLength)
        return Status::failure("A record shelf holds from 18 to " + std::to_string(MasterFile::kMaxRecordLength) +
                               " bytes, not " + std::to_string(bytes));
    m_shelves[static_cast<std::size_t>(shelf)].size = bytes;
    return {};
}

int Space::shelfSize(int shelf) const { return m_shelves.at(static_cast<std::size_t>(shelf)).size; }

const Record& Space::record(int shelf) const { return m_shelves.at(static_cast<std::size_t>(shelf)).record; }

int Space::storedSize(const Record& record) {
    std::size_t size = 18 + 6 * record.fields().size();
    for (const Field& field : record.fields()) size += field.value.size();
    return static_cast<int>(std::min<std::size_t>(size, INT32_MAX));
}

Status Space::fits(int shelf, const Record& record) const {
    if (Status valid = checkShelf(shelf); !valid) return valid;
    int size = storedSize(record);
    if (size > shelfSize(shelf))
        return Status::failure("Record " + std::to_string(record.mfn()) + " (" + std::to_string(size) +
                               " bytes) does not fit on record shelf " + std::to_string(shelf) + " (" +
                               std::to_string(shelfSize(shelf)) + " bytes)");
    return {};
}

Status Space::put(int shelf, Record record) {
    if (Status fit = fits(shelf, record); !fit) return fit;
    m_shelves[static_cast<std::size_t>(shelf)].record = std::move(record);
    return {};
}

Result<Mfn> Space::newRecord(int shelf) {
    m_nextNew = std::max(m_nextNew, m_master->nextMfn());
    if (Status placed = put(shelf, Record(m_nextNew)); !placed) return placed.error();
    return m_nextNew++;
}

Status Space::read(int shelf, Mfn mfn) {
    if (Status valid = checkShelf(shelf); !valid) return valid;
    auto record = m_master->read(mfn);
    if (!record) return record.status();
    if (record->status() == RecordStatus::Absent)
        return Status::failure("Record " + std::to_string(mfn) + " of " + base().filename().string() +
                               " was never written or has been removed");
    if (m_options.encoding == TextEncoding::Windows1252)
        for (Field& field : record->fields()) field.value = cp1252ToUtf8(field.value);
    return put(shelf, std::move(record.value()));
}

Status Space::write(int shelf) {
    if (Status valid = checkShelf(shelf); !valid) return valid;
    Record stored = record(shelf);
    if (stored.mfn() < 1)
        return Status::failure("The record on shelf " + std::to_string(shelf) + " has no MFN: it cannot be written");
    if (m_options.encoding == TextEncoding::Windows1252)
        if (Status converted = convertToCp1252(stored); !converted) return converted;
    // Another program's change must not interleave with this one.
    auto writer = StoreWriteLock::acquire(*m_fs, base());
    if (!writer) return writer.status();
    if (Status current = reopenIfReplaced(); !current) return current;
    if (Status written = m_master->write(stored); !written) return written;
    return m_master->flush();
}

Status Space::rewrite(const std::vector<Record>& records) {
    if (m_options.readOnly) return Status::failure("The database is open for reading only");
    std::vector<Record> stored = records;
    if (m_options.encoding == TextEncoding::Windows1252)
        for (Record& record : stored)
            if (Status converted = convertToCp1252(record); !converted) return converted;
    const std::filesystem::path base = m_master->base();
    const MasterLayout layout = m_master->layout();
    // Held until the space has reopened what it wrote.
    auto writer = StoreWriteLock::acquire(*m_fs, base);
    if (!writer) return writer.status();
    if (Status closed = m_master->close(); !closed) return closed;
    Status rewritten = rewriteDatabase(*m_fs, base, stored, {.layout = layout});
    // Whatever happened, the space goes on with what is on disk now.
    auto reopened = MasterFile::open(*m_fs, base, {.layout = layout});
    if (!reopened) return rewritten ? reopened.status() : rewritten;
    m_master = std::move(reopened.value());
    m_nextNew = 0;
    return rewritten;
}

Status Space::reopenIfReplaced() {
    if (!m_master->replacedOnDisk(*m_fs)) return {};
    auto reopened = MasterFile::open(*m_fs, base(), {.layout = m_master->layout(), .readOnly = m_options.readOnly});
    if (!reopened) return reopened.status();
    m_master = std::move(reopened.value());
    m_nextNew = 0;
    return {};
}

Status Space::dummy(int shelf) { return put(shelf, Record()); }

Status Space::copyFrom(const Space& source, int sourceShelf, int shelf) {
    if (Status valid = source.checkShelf(sourceShelf); !valid) return valid;
    return put(shelf, source.record(sourceShelf));
}

std::vector<Tag> Space::tags(int shelf) const {
    std::vector<Tag> tags;
    for (const Field& field : record(shelf).fields()) tags.push_back(field.tag);
    return tags;
}

std::string Space::dump(int shelf) const { return recordDumpText(record(shelf)); }

Status Space::update(int shelf, std::string_view text) {
    if (Status valid = checkShelf(shelf); !valid) return valid;
    Record changed = record(shelf);
    if (Status applied = applyUpdateText(changed, text); !applied) return applied;
    return put(shelf, std::move(changed));
}

Status Space::fieldUpdate(int shelf, std::string_view commands) {
    if (Status valid = checkShelf(shelf); !valid) return valid;
    Record changed = record(shelf);
    if (Status applied = applyFieldUpdate(changed, commands); !applied) return applied;
    return put(shelf, std::move(changed));
}

std::optional<std::string> Space::field(int shelf, Tag tag, int occurrence) const {
    const std::string* value = record(shelf).occurrence(tag, occurrence);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<std::string> Space::subField(int shelf, Tag tag, int occurrence, char code) const {
    const std::string* value = record(shelf).occurrence(tag, occurrence);
    if (!value) return std::nullopt;
    auto sub = subFieldOf(*value, code);
    return sub ? std::optional<std::string>(*sub) : std::nullopt;
}

}  // namespace vb::isis
