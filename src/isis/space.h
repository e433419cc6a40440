// A Space is one open database with its record shelves: the working copies
// that records are read onto, changed on and written from. Shelves are
// numbered from 0; each holds one record and has a size limit (8192 bytes
// unless set otherwise) that no record on it may pass, whether read,
// updated or copied there; a refused change leaves the shelf as it was.
//
// The Space owns its MasterFile and closes it when it dies. A record's size
// is measured as it is stored: 18-byte leader + 6 bytes per field + data.
//
// Text: shelves always hold the program's UTF-8. A Space opened with
// TextEncoding::Windows1252 converts records read from the file and back
// when writing (a character 1252 lacks makes the write fail).
#pragma once

#include "foundation/result.h"
#include "isis/file_system.h"
#include "isis/master_types.h"
#include "isis/record.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::isis {

class InvertedFile;
class MasterFile;
namespace format {
struct CompiledFormat;
}

enum class TextEncoding { Utf8, Windows1252 };

struct SpaceOptions {
    MasterLayout layout = MasterLayout::Packed;  // for new master files
    TextEncoding encoding = TextEncoding::Utf8;
    bool readOnly = false;
};

class Space {
public:
    static constexpr int kDefaultShelfSize = 8192;

    // `base` is the database path without extension.
    static Result<Space> open(const std::filesystem::path& base, SpaceOptions options = {},
                              FileSystem& fs = FileSystem::real());
    // Creates an empty master file, replacing an existing one.
    static Result<Space> create(const std::filesystem::path& base, SpaceOptions options = {},
                                FileSystem& fs = FileSystem::real());

    Space(Space&&) noexcept;
    Space& operator=(Space&&) noexcept;
    ~Space();

    MasterFile& masterFile() { return *m_master; }
    FileSystem& fileSystem() { return *m_fs; }
    const std::filesystem::path& base() const;
    ControlRecord control() const;
    int recordCount() const;

    // Shelves. A new Space has one shelf.
    int shelfCount() const { return static_cast<int>(m_shelves.size()); }
    void setShelfCount(int count);
    Status setShelfSize(int shelf, int bytes);
    int shelfSize(int shelf) const;
    // The record on a shelf; the shelf must exist.
    const Record& record(int shelf) const;

    // Puts an empty record with a new MFN on the shelf; the MFN is taken
    // when the record is written. Successive calls give successive MFNs.
    Result<Mfn> newRecord(int shelf);
    // Reads a record onto the shelf; a logically deleted record reads with
    // that status, a physically absent one fails.
    Status read(int shelf, Mfn mfn);
    // Writes the shelf's record (its MFN must be set) and flushes it to the file.
    Status write(int shelf);
    // An empty record not bound to any MFN.
    Status dummy(int shelf);
    Status copyFrom(const Space& source, int sourceShelf, int shelf);
    // Replaces the shelf's record, as read/copy would (for callers that build records).
    Status put(int shelf, Record record);

    Mfn mfn(int shelf) const { return record(shelf).mfn(); }
    int fieldCount(int shelf) const { return record(shelf).fieldCount(); }
    std::vector<Tag> tags(int shelf) const;

    std::string dump(int shelf) const;
    Status update(int shelf, std::string_view text);
    Status fieldUpdate(int shelf, std::string_view commands);
    int occurrenceCount(int shelf, Tag tag) const { return record(shelf).occurrenceCount(tag); }
    std::optional<std::string> field(int shelf, Tag tag, int occurrence) const;
    std::optional<std::string> subField(int shelf, Tag tag, int occurrence, char code) const;

    // Replaces every record of the database with `records`, crash-safely
    // (see database_rewrite.h); the shelves keep what they hold.
    Status rewrite(const std::vector<Record>& records);

    // Opens the master file again when another writer has replaced it since
    // it was opened, so that reads and writes reach what is stored now.
    Status reopenIfReplaced();

    // Writes what is buffered and forces it to the device.
    Status sync();

    // The space's display format, compiled once (through the shared format
    // cache) and used by formatRecord().
    Status setDisplayFormat(std::string_view format);
    // A shelf's record rendered by the display format; ref() reads this
    // database's master file, l() and npost() the inverted file when one is
    // given. Fails when no format is set.
    Result<std::string> formatRecord(int shelf, const InvertedFile* invertedFile = nullptr);

    // Size of a record as stored, the measure shelf limits apply to.
    static int storedSize(const Record& record);

private:
    struct Shelf {
        Record record;
        int size = kDefaultShelfSize;
    };

    Space(std::unique_ptr<MasterFile> master, SpaceOptions options, FileSystem& fs);
    Status checkShelf(int shelf) const;
    Status fits(int shelf, const Record& record) const;

    std::unique_ptr<MasterFile> m_master;
    SpaceOptions m_options;
    FileSystem* m_fs;
    std::vector<Shelf> m_shelves;
    Mfn m_nextNew = 0;
    std::shared_ptr<const format::CompiledFormat> m_displayFormat;
};

}  // namespace vb::isis
