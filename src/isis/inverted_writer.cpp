#include "isis/inverted_writer.h"

#include "isis/store_commit.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vb::isis {

namespace {

using namespace btree;

// In the order of invertedFileSet().extensions.
enum FileIndex { kCnt, kN01, kN02, kL01, kL02, kIfp, kFileCount };

constexpr int kListStartWords = kPostingHeaderWords + kPostingWords;

const std::string& extensionOf(int index) { return invertedFileSet().extensions[static_cast<std::size_t>(index)]; }

// Appends to one new file in large pieces: the files grow by blocks and
// records of a few hundred bytes, and a call of the file system for each
// costs more than the rest of the writing.
class OutputFile {
public:
    void open(std::unique_ptr<File> file) { m_file = std::move(file); }
    void close() {
        m_file.reset();
        m_pending.clear();
    }
    File& file() { return *m_file; }

    Status append(std::string_view bytes) {
        m_pending.append(bytes);
        return m_pending.size() >= kPieceSize ? flush() : Status();
    }
    Status flush() {
        if (m_pending.empty()) return {};
        Status written = m_file->write(m_written, m_pending);
        m_written += m_pending.size();
        m_pending.clear();
        return written;
    }

private:
    static constexpr std::size_t kPieceSize = std::size_t{1} << 20;
    std::unique_ptr<File> m_file;
    std::uint64_t m_written = 0;  // where the pending bytes go
    std::string m_pending;
};

void putKey(unsigned char* out, std::string_view key, int length) {
    for (int i = 0; i < length; ++i)
        out[i] = static_cast<unsigned char>(static_cast<std::size_t>(i) < key.size() ? key[static_cast<std::size_t>(i)] : ' ');
}

struct IndexEntry {
    std::string key;
    std::int32_t pointer = 0;
};

struct TreeControl {
    std::int16_t levels = 0;
    std::int32_t root = 0;
    std::int32_t nodes = 0;
    std::int32_t leaves = 0;
};

}  // namespace

struct InvertedFileWriter::State {
    FileSystem* fs = nullptr;
    std::filesystem::path base;
    InvertedLayout layout = InvertedLayout::Packed;
    std::optional<StoreWriteLock> writer;
    std::array<OutputFile, kFileCount> files;
    bool finished = false;

    // .ifp
    std::array<unsigned char, kIfpBlockSize> block{};
    std::int32_t blockNumber = 1;
    int word = 2;  // words 0–1 of block 1: next free position
    bool anyList = false;

    // the tree being filled
    int tree = 1;
    std::string lastKey;
    std::vector<std::pair<std::string, IfpAddress>> leaf;
    std::vector<IndexEntry> leafIndex;  // first key of each leaf
    std::array<TreeControl, 2> control{};

    Status write(FileIndex index, const unsigned char* bytes, std::size_t size) {
        return files[index].append({reinterpret_cast<const char*>(bytes), size});
    }

    Status nextBlock() {
        PutI32Le(block.data(), blockNumber);
        if (Status status = write(kIfp, block.data(), block.size()); !status) return status;
        block.fill(0);
        ++blockNumber;
        word = 0;
        return {};
    }

    Status putWord(std::int32_t value) {
        if (word >= kIfpWordsPerBlock)
            if (Status status = nextBlock(); !status) return status;
        PutI32Le(block.data() + 4 + 4 * word++, value);
        return {};
    }

    Result<IfpAddress> writeList(std::span<const PackedPosting> postings) {
        if (kIfpWordsPerBlock - word < kListStartWords)
            if (Status status = nextBlock(); !status) return status.error();
        const IfpAddress start{blockNumber, word};
        const auto count = static_cast<std::int32_t>(postings.size());
        for (std::int32_t value : {0, 0, count, count, count})
            if (Status status = putWord(value); !status) return status.error();
        for (PackedPosting posting : postings) {
            if (word >= kIfpWordsPerBlock - 1)
                if (Status status = nextBlock(); !status) return status.error();
            unsigned char* p = block.data() + 4 + 4 * word;
            for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(posting >> (56 - 8 * i));
            word += kPostingWords;
        }
        anyList = true;
        return start;
    }

    Status writeLeaf(std::int32_t next) {
        const std::size_t size = leafSize(tree, layout);
        const std::size_t entrySize = leafEntrySize(tree, layout);
        std::vector<unsigned char> record(size, 0);
        const std::int32_t number = ++control[static_cast<std::size_t>(tree - 1)].leaves;
        PutI32Le(record.data(), number);
        PutU16Le(record.data() + 4, static_cast<std::uint16_t>(leaf.size()));
        PutU16Le(record.data() + 6, static_cast<std::uint16_t>(tree));
        PutI32Le(record.data() + 8, next);
        for (std::size_t i = 0; i < leaf.size(); ++i) {
            unsigned char* entry = record.data() + 12 + i * entrySize;
            putKey(entry, leaf[i].first, keyLength(tree));
            PutI32Le(entry + entrySize - 8, leaf[i].second.block);
            PutI32Le(entry + entrySize - 4, leaf[i].second.word);
        }
        leaf.clear();
        return write(tree == 1 ? kL01 : kL02, record.data(), record.size());
    }

    Status writeNode(std::span<const IndexEntry> entries) {
        const std::size_t size = nodeSize(tree, layout);
        const std::size_t entrySize = nodeEntrySize(tree, layout);
        std::vector<unsigned char> record(size, 0);
        PutI32Le(record.data(), ++control[static_cast<std::size_t>(tree - 1)].nodes);
        PutU16Le(record.data() + 4, static_cast<std::uint16_t>(entries.size()));
        PutU16Le(record.data() + 6, static_cast<std::uint16_t>(tree));
        for (std::size_t i = 0; i < kEntriesPerRecord; ++i) {
            unsigned char* entry = record.data() + 8 + i * entrySize;
            putKey(entry, i < entries.size() ? std::string_view(entries[i].key) : std::string_view(), keyLength(tree));
            if (i < entries.size()) PutI32Le(entry + entrySize - 4, entries[i].pointer);
        }
        return write(tree == 1 ? kN01 : kN02, record.data(), record.size());
    }

    Status finishTree() {
        if (!leaf.empty() || leafIndex.empty()) {
            if (leafIndex.empty()) leafIndex.push_back({"", -1});
            if (Status status = writeLeaf(0); !status) return status;
        }
        TreeControl& tc = control[static_cast<std::size_t>(tree - 1)];
        std::vector<IndexEntry> level = std::move(leafIndex);
        leafIndex.clear();
        level.front().key.clear();
        int levels = 0;
        do {
            std::vector<IndexEntry> parents;
            for (std::size_t first = 0; first < level.size(); first += kEntriesPerRecord) {
                const std::size_t count = std::min<std::size_t>(kEntriesPerRecord, level.size() - first);
                if (Status status = writeNode(std::span(level).subspan(first, count)); !status) return status;
                parents.push_back({level[first].key, tc.nodes});
            }
            level = std::move(parents);
            ++levels;
        } while (level.size() > 1);
        tc.levels = static_cast<std::int16_t>(levels - 1);
        tc.root = tc.nodes;
        lastKey.clear();
        return {};
    }

    Status writeControl() {
        const std::size_t size = cntRecordSize(layout);
        std::vector<unsigned char> records(2 * size, 0);
        for (int t = 1; t <= 2; ++t) {
            const TreeControl& tc = control[static_cast<std::size_t>(t - 1)];
            unsigned char* r = records.data() + static_cast<std::size_t>(t - 1) * size;
            PutU16Le(r, static_cast<std::uint16_t>(t));
            PutU16Le(r + 2, 5);   // node order: 2 × 5 keys a node
            PutU16Le(r + 4, 5);   // leaf order
            PutU16Le(r + 6, 15);  // buffers, kept for readers that expect them
            PutU16Le(r + 8, 5);
            PutU16Le(r + 10, static_cast<std::uint16_t>(tc.levels));
            PutI32Le(r + 12, tc.root);
            PutI32Le(r + 16, tc.nodes);
            PutI32Le(r + 20, tc.leaves);
            PutU16Le(r + 24, tc.nodes > 1 ? 1 : 0);  // "normal": more than the root in the node file
        }
        return write(kCnt, records.data(), records.size());
    }

    void removeTemporaryFiles() {
        for (int i = 0; i < kFileCount; ++i) {
            files[static_cast<std::size_t>(i)].close();
            const auto staged = stagedPath(base, extensionOf(i));
            if (fs->exists(staged)) (void)fs->remove(staged);
        }
    }
};

InvertedFileWriter::InvertedFileWriter(std::unique_ptr<State> state) : m_state(std::move(state)) {}
InvertedFileWriter::InvertedFileWriter(InvertedFileWriter&&) noexcept = default;
InvertedFileWriter& InvertedFileWriter::operator=(InvertedFileWriter&&) noexcept = default;

InvertedFileWriter::~InvertedFileWriter() {
    if (m_state && !m_state->finished) m_state->removeTemporaryFiles();
}

Result<InvertedFileWriter> InvertedFileWriter::create(const std::filesystem::path& base, InvertedLayout layout,
                                                     FileSystem& fs) {
    auto writer = StoreWriteLock::acquire(fs, base);
    if (!writer) return writer.error();
    if (Status recovered = recoverFileSet(fs, base, invertedFileSet()); !recovered) return recovered.error();
    auto state = std::make_unique<State>();
    state->fs = &fs;
    state->base = base;
    state->layout = layout;
    state->writer.emplace(std::move(*writer));
    for (int i = 0; i < kFileCount; ++i) {
        auto file = fs.open(stagedPath(base, extensionOf(i)), OpenMode::Create);
        if (!file) {
            state->removeTemporaryFiles();
            return file.error();
        }
        state->files[static_cast<std::size_t>(i)].open(std::move(file.value()));
    }
    return InvertedFileWriter(std::move(state));
}

Status InvertedFileWriter::add(std::string_view key, std::span<const PackedPosting> postings) {
    State& s = *m_state;
    if (s.finished) return Status::failure("The inverted file is already complete.");
    if (key.empty() || key.size() > static_cast<std::size_t>(kLongKeyLength) || key.back() == ' ')
        return Status::failure("Invalid key \"" + std::string(key) + "\" for the inverted file.");
    if (postings.empty()) return {};
    const int tree = treeForKey(key);
    if (tree < s.tree || (tree == s.tree && !s.lastKey.empty() && comparePadded(s.lastKey, key) >= 0))
        return Status::failure("Keys for the inverted file are out of order at \"" + std::string(key) + "\".");
    if (tree > s.tree) {
        if (Status status = s.finishTree(); !status) return status;
        s.tree = tree;
        if (s.anyList && s.word != 0)  // the long-key lists start on a fresh block
            if (Status status = s.nextBlock(); !status) return status;
    }
    auto address = s.writeList(postings);
    if (!address) return address.status();
    if (s.leaf.size() == kEntriesPerRecord)
        if (Status status = s.writeLeaf(s.control[static_cast<std::size_t>(tree - 1)].leaves + 2); !status)
            return status;
    if (s.leaf.empty())
        s.leafIndex.push_back({std::string(key), -(s.control[static_cast<std::size_t>(tree - 1)].leaves + 1)});
    s.leaf.emplace_back(std::string(key), *address);
    s.lastKey = key;
    return {};
}

Status InvertedFileWriter::finish() {
    State& s = *m_state;
    if (s.finished) return {};
    auto fail = [&](Status status) {
        s.removeTemporaryFiles();
        s.finished = true;
        s.writer.reset();
        return status;
    };
    while (s.tree <= 2) {
        if (Status status = s.finishTree(); !status) return fail(status);
        ++s.tree;
    }
    // Words 0–1 of block 1: where the next list would go.
    const IfpAddress nextFree{s.blockNumber, s.word};
    if (s.blockNumber == 1) {
        PutI32Le(s.block.data() + 4, nextFree.block);
        PutI32Le(s.block.data() + 8, nextFree.word);
    }
    if (s.word > 0)
        if (Status status = s.nextBlock(); !status) return fail(status);
    for (OutputFile& out : s.files)
        if (Status status = out.flush(); !status) return fail(status);
    if (nextFree.block > 1) {
        std::array<unsigned char, 8> words{};
        PutI32Le(words.data(), nextFree.block);
        PutI32Le(words.data() + 4, nextFree.word);
        const std::string_view bytes(reinterpret_cast<const char*>(words.data()), words.size());
        if (Status status = s.files[kIfp].file().write(4, bytes); !status) return fail(status);
    }
    if (Status status = s.writeControl(); !status) return fail(status);
    for (OutputFile& out : s.files)
        if (Status status = out.flush(); !status) return fail(status);
    for (OutputFile& out : s.files)
        if (Status status = out.file().sync(); !status) return fail(status);
    for (OutputFile& out : s.files) out.close();
    s.finished = true;
    // Once the marker is written the new files count, even if a rename fails:
    // the next reader or writer finishes the step.
    Status committed = commitFileSet(*s.fs, s.base, invertedFileSet());
    s.writer.reset();
    if (!committed)
        return Status::failure("Cannot replace the inverted file of " + s.base.filename().string() + ": " +
                               committed.message());
    return {};
}

}  // namespace vb::isis
