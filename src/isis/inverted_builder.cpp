#include "isis/inverted_builder.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/text_numbers.h"
#include "isis/inverted_writer.h"
#include "isis/store_commit.h"

namespace vb::isis {

namespace {

using namespace btree;

bool keyLess(std::string_view a, std::string_view b) {
    const int ta = treeForKey(a);
    const int tb = treeForKey(b);
    if (ta != tb) return ta < tb;
    return comparePadded(a, b) < 0;
}

// The numbers of `keys` in keyLess order. Most comparisons settle on two
// numbers made of the key's tree and its first fifteen blank-padded bytes.
std::vector<std::uint32_t> keyOrder(const std::vector<std::string>& keys) {
    struct Sortable {
        std::uint64_t high, low;
        std::uint32_t number;
    };
    std::vector<Sortable> sortable(keys.size());
    for (std::uint32_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        auto byte = [&](std::size_t at) -> std::uint64_t {
            return at < key.size() ? static_cast<unsigned char>(key[at]) : static_cast<unsigned char>(' ');
        };
        std::uint64_t high = static_cast<std::uint64_t>(treeForKey(key)), low = 0;
        for (std::size_t at = 0; at < 7; ++at) high = high << 8 | byte(at);
        for (std::size_t at = 7; at < 15; ++at) low = low << 8 | byte(at);
        sortable[i] = {high, low, i};
    }
    std::sort(sortable.begin(), sortable.end(), [&](const Sortable& a, const Sortable& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        return comparePadded(keys[a.number], keys[b.number]) < 0;
    });
    std::vector<std::uint32_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = sortable[i].number;
    return order;
}

constexpr std::size_t kRunBufferSize = std::size_t{1} << 20;
constexpr std::size_t kBytesPerKey = 64;   // string, hash slot and counters, roughly
constexpr std::size_t kBytesPerLink = 12;  // key number and packed posting

// Sorts a key's postings (they usually arrive sorted) and drops repeats;
// returns the new end.
PackedPosting* sortPostings(PackedPosting* first, PackedPosting* last) {
    if (!std::is_sorted(first, last)) std::sort(first, last);
    return std::unique(first, last);
}

void sortPostings(std::vector<PackedPosting>& postings) {
    postings.erase(postings.begin() + (sortPostings(postings.data(), postings.data() + postings.size()) -
                                       postings.data()),
                   postings.end());
}

// Writes one run file through the file system in large pieces.
class RunWriter {
public:
    RunWriter(std::unique_ptr<File> file, std::filesystem::path path) : m_file(std::move(file)), m_path(std::move(path)) {
        m_buffer.reserve(kRunBufferSize);
    }

    Status append(const void* bytes, std::size_t size) {
        if (m_buffer.size() + size > kRunBufferSize)
            if (Status flushed = flush(); !flushed) return flushed;
        const std::string_view piece(static_cast<const char*>(bytes), size);
        if (size < kRunBufferSize) {
            m_buffer.append(piece);
            return {};
        }
        return writeAtEnd(piece);
    }

    Status flush() {
        Status written = writeAtEnd(m_buffer);
        m_buffer.clear();
        return written;
    }

private:
    Status writeAtEnd(std::string_view bytes) {
        if (bytes.empty()) return {};
        if (!m_file->write(m_offset, bytes))
            return Status::failure("Cannot write the temporary file " + m_path.string() + " (disk full?).");
        m_offset += bytes.size();
        return {};
    }

    std::unique_ptr<File> m_file;
    std::filesystem::path m_path;
    std::string m_buffer;
    std::uint64_t m_offset = 0;
};

// Reads one run file back, key by key, in large pieces.
class RunReader {
public:
    static Result<RunReader> open(FileSystem& fs, const std::filesystem::path& path) {
        auto file = fs.open(path, OpenMode::Read);
        if (!file) return Error{"Cannot open the temporary file " + path.string() + "."};
        auto size = (*file)->size();
        if (!size) return Error{"The temporary file " + path.filename().string() + " could not be read back."};
        return RunReader(std::move(*file), *size, path);
    }

    // Reads the next key; false at the end of the run.
    Result<bool> next() {
        if (m_position == m_filled && m_fileOffset == m_fileSize) return false;
        unsigned char length = 0;
        std::array<unsigned char, 4> count{};
        if (!take(&length, 1) || length == 0) return broken();
        m_key.resize(length);
        if (!take(m_key.data(), length) || !take(count.data(), 4)) return broken();
        m_count = static_cast<std::uint32_t>(GetI32Le(count.data()));
        return true;
    }

    Status appendPostings(std::vector<PackedPosting>& out) {
        const std::size_t start = out.size();
        out.resize(start + m_count);
        if (!take(out.data() + start, std::size_t{m_count} * sizeof(PackedPosting))) return broken().error();
        return {};
    }

    const std::string& key() const { return m_key; }

private:
    RunReader(std::unique_ptr<File> file, std::uint64_t size, std::filesystem::path path)
        : m_file(std::move(file)), m_path(std::move(path)), m_buffer(kRunBufferSize), m_fileSize(size) {}

    Result<bool> broken() const {
        return Error{"The temporary file " + m_path.filename().string() + " could not be read back."};
    }

    bool take(void* out, std::size_t size) {
        auto* target = static_cast<char*>(out);
        while (size > 0) {
            if (m_position == m_filled && !refill()) return false;
            const std::size_t piece = std::min(size, m_filled - m_position);
            std::copy_n(m_buffer.data() + m_position, piece, target);
            m_position += piece;
            target += piece;
            size -= piece;
        }
        return true;
    }

    bool refill() {
        const std::uint64_t left = m_fileSize - m_fileOffset;
        if (left == 0) return false;
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, m_buffer.size()));
        if (!m_file->read(m_fileOffset, piece, m_buffer.data())) return false;
        m_fileOffset += piece;
        m_filled = piece;
        m_position = 0;
        return true;
    }

    std::unique_ptr<File> m_file;
    std::filesystem::path m_path;
    std::vector<char> m_buffer;
    std::size_t m_filled = 0;    // bytes of the buffer that hold file data
    std::size_t m_position = 0;  // next byte of the buffer to take
    std::uint64_t m_fileSize = 0;
    std::uint64_t m_fileOffset = 0;  // where the next refill reads
    std::string m_key;
    std::uint32_t m_count = 0;
};

}  // namespace

struct InvertedFileBuilder::State {
    std::filesystem::path base;
    Options options;
    // Pairs collected since the last run: key numbers and postings side by side.
    foundation::TextNumbers keys;  // the distinct keys of the pairs, in order of arrival
    std::vector<std::uint32_t> linkKeys;
    std::vector<PackedPosting> linkPostings;
    std::vector<PackedPosting> sortedPostings;  // the pairs of a run in key order
    std::vector<std::filesystem::path> runs;
    std::optional<StoreWriteLock> writer;  // from the first file written on

    FileSystem& fileSystem() const { return options.fileSystem ? *options.fileSystem : FileSystem::real(); }

    // Before the first run file: this build owns the store, and a killed
    // build's run files go.
    Status prepare() {
        if (writer) return {};
        auto lock = StoreWriteLock::acquire(fileSystem(), base);
        if (!lock) return lock.status();
        writer.emplace(std::move(*lock));
        return removeScratchFiles(fileSystem(), base, invertedFileSet());
    }

    std::size_t pendingBytes() const {
        return linkKeys.size() * kBytesPerLink + keys.size() * kBytesPerKey;
    }

    std::filesystem::path runPath(std::size_t number) const {
        const auto folder = options.workFolder.empty() ? base.parent_path() : options.workFolder;
        return folder / (base.filename().string() + "~run" + std::to_string(number) + ".tmp");
    }

    // Visits the collected keys in dictionary order with their postings,
    // sorted: a counting sort by key rank keeps each key's postings in
    // arrival order, which is usually already their order.
    template <class Visitor>
    Status forEachPending(Visitor visit) {
        const auto& names = keys.texts();
        const std::vector<std::uint32_t> order = keyOrder(names);
        std::vector<std::size_t> start(names.size() + 1, 0);
        for (std::uint32_t key : linkKeys) ++start[key + 1];
        std::vector<std::size_t> offset(names.size());
        std::size_t position = 0;
        for (std::uint32_t key : order) {
            offset[key] = position;
            position += start[key + 1];
        }
        // The pairs' room and the sorted copy serve every run: their pages are touched once.
        std::vector<PackedPosting>& sorted = sortedPostings;
        sorted.resize(linkPostings.size());
        for (std::size_t i = 0; i < linkKeys.size(); ++i) sorted[offset[linkKeys[i]]++] = linkPostings[i];
        linkKeys.clear();
        linkPostings.clear();
        position = 0;
        for (std::uint32_t key : order) {
            PackedPosting* first = sorted.data() + position;
            PackedPosting* last = sorted.data() + offset[key];
            position = offset[key];
            if (Status status = visit(names[key], std::span<const PackedPosting>(first, sortPostings(first, last)));
                !status)
                return status;
        }
        keys.clear();
        return {};
    }

    Status spill() {
        if (Status prepared = prepare(); !prepared) return prepared;
        const auto path = runPath(runs.size());
        auto file = fileSystem().open(path, OpenMode::Create);
        if (!file) return Status::failure("Cannot create the temporary file " + path.string() + ".");
        runs.push_back(path);
        RunWriter run(std::move(*file), path);
        Status written = forEachPending([&](const std::string& key, std::span<const PackedPosting> postings) {
            std::array<unsigned char, 4> count{};
            PutI32Le(count.data(), static_cast<std::int32_t>(postings.size()));
            const auto length = static_cast<unsigned char>(key.size());
            if (Status status = run.append(&length, 1); !status) return status;
            if (Status status = run.append(key.data(), key.size()); !status) return status;
            if (Status status = run.append(count.data(), 4); !status) return status;
            return run.append(postings.data(), postings.size_bytes());
        });
        if (!written) return written;
        return run.flush();
    }

    Status mergeRuns(InvertedFileWriter& output) {
        std::vector<RunReader> readers;
        std::vector<bool> live;
        for (const auto& path : runs) {
            auto reader = RunReader::open(fileSystem(), path);
            if (!reader) return reader.status();
            readers.push_back(std::move(*reader));
            auto more = readers.back().next();
            if (!more) return more.status();
            live.push_back(*more);
        }
        std::vector<PackedPosting> postings;
        for (;;) {
            const RunReader* smallest = nullptr;
            for (std::size_t i = 0; i < readers.size(); ++i)
                if (live[i] && (!smallest || keyLess(readers[i].key(), smallest->key()))) smallest = &readers[i];
            if (!smallest) return {};
            const std::string key = smallest->key();
            postings.clear();
            for (std::size_t i = 0; i < readers.size(); ++i) {
                if (!live[i] || readers[i].key() != key) continue;
                if (Status status = readers[i].appendPostings(postings); !status) return status;
                auto more = readers[i].next();
                if (!more) return more.status();
                live[i] = *more;
            }
            sortPostings(postings);
            if (Status status = output.add(key, postings); !status) return status;
        }
    }

    void removeRuns() {
        // A run left by a failed removal goes with the next build's or reader's recovery.
        for (const auto& path : runs) (void)fileSystem().remove(path);
        runs.clear();
    }
};

InvertedFileBuilder::InvertedFileBuilder(std::filesystem::path base) : InvertedFileBuilder(std::move(base), Options{}) {}

InvertedFileBuilder::InvertedFileBuilder(std::filesystem::path base, Options options)
    : m_state(std::make_unique<State>()) {
    m_state->base = std::move(base);
    m_state->options = std::move(options);
}

InvertedFileBuilder::InvertedFileBuilder(InvertedFileBuilder&&) noexcept = default;
InvertedFileBuilder& InvertedFileBuilder::operator=(InvertedFileBuilder&&) noexcept = default;

InvertedFileBuilder::~InvertedFileBuilder() {
    if (m_state) m_state->removeRuns();
}

std::size_t InvertedFileBuilder::runCount() const { return m_state->runs.size(); }

Status InvertedFileBuilder::add(std::string_view key, Posting posting) {
    while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
    if (key.empty()) return {};
    if (key.size() > static_cast<std::size_t>(kLongKeyLength))
        return Status::failure("The key \"" + std::string(key) + "\" is longer than 30 bytes.");
    if (posting.mfn < 1 || posting.mfn > kMaxMfn)
        return Status::failure("Record " + std::to_string(posting.mfn) +
                               " cannot be indexed: the inverted file holds MFNs up to 16777215.");
    if (posting.id < 0 || posting.id > kMaxId)
        return Status::failure("Field selection id " + std::to_string(posting.id) + " is outside 0..65535.");
    posting.occurrence = std::clamp(posting.occurrence, 0, kMaxOccurrence);
    posting.count = std::clamp(posting.count, 0, kMaxCount);

    State& s = *m_state;
    if (s.linkKeys.capacity() == 0) {
        // Room for a whole run: growing by copying costs more than pages that stay untouched.
        s.linkKeys.reserve(s.options.memoryBudget / kBytesPerLink);
        s.linkPostings.reserve(s.options.memoryBudget / kBytesPerLink);
    }
    s.linkKeys.push_back(s.keys.number(key));
    s.linkPostings.push_back(packPosting(posting));
    if (s.pendingBytes() >= s.options.memoryBudget) return s.spill();
    return {};
}

Status InvertedFileBuilder::finish() {
    State& s = *m_state;
    if (Status prepared = s.prepare(); !prepared) return prepared;
    auto writer = InvertedFileWriter::create(s.base, s.options.layout, s.fileSystem());
    if (!writer) return writer.status();
    Status result;
    if (s.runs.empty()) {
        result = s.forEachPending([&](const std::string& key, std::span<const PackedPosting> postings) {
            return writer->add(key, postings);
        });
    } else {
        result = s.linkKeys.empty() ? Status() : s.spill();
        // Merging needs little memory: give the runs' room back.
        s.linkKeys = {};
        s.linkPostings = {};
        s.sortedPostings = {};
        if (result) result = s.mergeRuns(*writer);
    }
    if (result) result = writer->finish();
    s.removeRuns();
    return result;
}

}  // namespace vb::isis
