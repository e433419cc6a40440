#include "isis/inverted_file.h"

#include "isis/key_folding_file.h"
#include "isis/store_commit.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vb::isis {

namespace {

using namespace btree;

// One file of the set, read at byte offsets through the file system.
class RandomAccessFile {
public:
    static Result<RandomAccessFile> open(FileSystem& fs, const std::filesystem::path& path) {
        const std::string name = path.filename().string();
        auto opened = fs.open(path, OpenMode::Read);
        if (!opened) return Result<RandomAccessFile>::failure("Cannot open " + name + ".");
        auto size = (*opened)->size();
        if (!size) return Result<RandomAccessFile>::failure("Cannot read " + name + ".");
        RandomAccessFile file;
        file.m_file = std::move(*opened);
        file.m_name = name;
        file.m_size = *size;
        return file;
    }

    // One positioned read: no seek and no buffer to copy through, and safe
    // for readers sharing the file.
    bool readAt(std::uint64_t offset, unsigned char* buffer, std::size_t size) const {
        if (offset + size > m_size) return false;
        return m_file->read(offset, size, reinterpret_cast<char*>(buffer)).ok();
    }

    const std::string& name() const { return m_name; }
    std::uint64_t size() const { return m_size; }

private:
    std::unique_ptr<File> m_file;
    std::string m_name;
    std::uint64_t m_size = 0;
};

Error damaged(const std::string& file, const std::string& what) {
    return Error{file + " is damaged: " + what + "."};
}

std::string keyWithoutPadding(const unsigned char* bytes, int length) {
    std::string key(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    while (!key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

struct LeafEntry {
    std::string key;
    IfpAddress address;
};

struct Leaf {
    std::int32_t next = 0;
    std::vector<LeafEntry> entries;
};

// One key tree: its control values, node file and leaf file.
class KeyTree {
public:
    KeyTree(int tree, InvertedLayout layout, RandomAccessFile nodes, RandomAccessFile leaves)
        : m_tree(tree), m_layout(layout), m_nodes(std::move(nodes)), m_leaves(std::move(leaves)) {}

    Status setControl(const unsigned char* record, const std::string& cntName) {
        m_levels = static_cast<std::int16_t>(GetU16Le(record + 10));
        m_root = GetI32Le(record + 12);
        m_nodeCount = GetI32Le(record + 16);
        m_leafCount = GetI32Le(record + 20);
        const auto nodesInFile = static_cast<std::int64_t>(m_nodes.size() / nodeSize(m_tree, m_layout));
        const auto leavesInFile = static_cast<std::int64_t>(m_leaves.size() / leafSize(m_tree, m_layout));
        if (m_levels < 0 || m_levels > 32 || m_nodeCount < 0 || m_leafCount < 0 || m_nodeCount > nodesInFile ||
            m_leafCount > leavesInFile || (m_nodeCount > 0 && (m_root < 1 || m_root > m_nodeCount)))
            return damaged(cntName, "the control record of key tree " + std::to_string(m_tree) +
                                        " does not match the node and leaf files");
        return {};
    }

    // The number of the leaf where `key` is or would be.
    Result<std::int32_t> findLeaf(std::string_view key) const {
        if (m_leafCount == 0) return std::int32_t{0};
        if (m_nodeCount == 0) return std::int32_t{1};
        std::int32_t node = m_root;
        const std::size_t size = nodeSize(m_tree, m_layout);
        const std::size_t entrySize = nodeEntrySize(m_tree, m_layout);
        std::vector<unsigned char> buffer(size);
        for (int depth = 0; depth <= m_levels + 1; ++depth) {
            if (!m_nodes.readAt(static_cast<std::uint64_t>(node - 1) * size, buffer.data(), size))
                return damaged(m_nodes.name(), "node " + std::to_string(node) + " cannot be read");
            const int used = GetU16Le(buffer.data() + 4);
            if (used < 1 || used > kEntriesPerRecord)
                return damaged(m_nodes.name(), "node " + std::to_string(node) + " holds " + std::to_string(used) +
                                                   " keys");
            std::int32_t pointer = 0;
            for (int i = 0; i < used; ++i) {
                const unsigned char* entry = buffer.data() + 8 + static_cast<std::size_t>(i) * entrySize;
                const std::string_view entryKey(reinterpret_cast<const char*>(entry),
                                                static_cast<std::size_t>(keyLength(m_tree)));
                if (i > 0 && comparePadded(entryKey, key) > 0) break;
                pointer = GetI32Le(entry + entrySize - 4);
            }
            if (pointer < 0) {
                if (-pointer > m_leafCount)
                    return damaged(m_nodes.name(), "node " + std::to_string(node) + " points past the last leaf");
                return -pointer;
            }
            if (pointer == 0 || pointer > m_nodeCount)
                return damaged(m_nodes.name(), "node " + std::to_string(node) + " has a bad pointer");
            node = pointer;
        }
        return damaged(m_nodes.name(), "the index is deeper than its control record says");
    }

    Result<Leaf> readLeaf(std::int32_t number) const {
        const std::size_t size = leafSize(m_tree, m_layout);
        const std::size_t entrySize = leafEntrySize(m_tree, m_layout);
        std::vector<unsigned char> buffer(size);
        if (number < 1 || number > m_leafCount ||
            !m_leaves.readAt(static_cast<std::uint64_t>(number - 1) * size, buffer.data(), size))
            return damaged(m_leaves.name(), "leaf " + std::to_string(number) + " cannot be read");
        const int used = GetU16Le(buffer.data() + 4);
        if (used > kEntriesPerRecord)
            return damaged(m_leaves.name(), "leaf " + std::to_string(number) + " holds " + std::to_string(used) +
                                                " keys");
        Leaf leaf;
        leaf.next = GetI32Le(buffer.data() + 8);
        if (leaf.next < 0 || leaf.next > m_leafCount)
            return damaged(m_leaves.name(), "leaf " + std::to_string(number) + " links to a missing leaf");
        leaf.entries.reserve(static_cast<std::size_t>(used));
        for (int i = 0; i < used; ++i) {
            const unsigned char* entry = buffer.data() + 12 + static_cast<std::size_t>(i) * entrySize;
            const unsigned char* info = entry + entrySize - 8;
            leaf.entries.push_back({keyWithoutPadding(entry, keyLength(m_tree)), {GetI32Le(info), GetI32Le(info + 4)}});
        }
        return leaf;
    }

    int tree() const { return m_tree; }
    std::int32_t leafCount() const { return m_leafCount; }

private:
    int m_tree;
    InvertedLayout m_layout;
    RandomAccessFile m_nodes;
    RandomAccessFile m_leaves;
    std::int16_t m_levels = 0;
    std::int32_t m_root = 0;
    std::int32_t m_nodeCount = 0;
    std::int32_t m_leafCount = 0;
};

// Walks one tree's leaves in key order from a starting key.
class TreeCursor {
public:
    explicit TreeCursor(const KeyTree& tree) : m_tree(tree) {}

    Status seek(std::string_view from) {
        auto leafNumber = m_tree.findLeaf(from);
        if (!leafNumber) return leafNumber.status();
        if (*leafNumber == 0) return {};
        if (Status status = load(*leafNumber); !status) return status;
        while (current() && comparePadded(current()->key, from) < 0)
            if (Status status = advance(); !status) return status;
        return {};
    }

    const LeafEntry* current() const {
        return m_index < m_leaf.entries.size() ? &m_leaf.entries[m_index] : nullptr;
    }

    Status advance() {
        ++m_index;
        // Skips empty leaves too; the visit count bounds a looping chain.
        while (m_index >= m_leaf.entries.size() && m_leaf.next != 0) {
            if (Status status = load(m_leaf.next); !status) return status;
        }
        return {};
    }

private:
    Status load(std::int32_t number) {
        if (++m_visited > m_tree.leafCount())
            return Error{"The leaves of key tree " + std::to_string(m_tree.tree()) + " are linked in a loop."};
        auto leaf = m_tree.readLeaf(number);
        if (!leaf) return leaf.status();
        m_leaf = std::move(*leaf);
        m_index = 0;
        return {};
    }

    const KeyTree& m_tree;
    Leaf m_leaf;
    std::size_t m_index = 0;
    std::int32_t m_visited = 0;
};

}  // namespace

struct InvertedFile::State {
    InvertedLayout layout = InvertedLayout::Packed;
    std::vector<KeyTree> trees;  // tree 1, tree 2
    std::optional<RandomAccessFile> postings;

    Result<std::vector<PackedPosting>> readPostings(IfpAddress start) const;
};

namespace {

// Consecutive .ifp blocks read with one call: a long posting list costs one
// read, not one per block.
class IfpWindow {
public:
    explicit IfpWindow(const RandomAccessFile& file)
        : m_file(file), m_blockCount(static_cast<std::int64_t>(file.size() / kIfpBlockSize)) {}

    // Block `number`; when it is not loaded, reads it and up to `ahead` more.
    Result<const unsigned char*> block(std::int32_t number, std::int64_t ahead) {
        if (number >= m_first && number < m_first + m_count)
            return m_bytes.data() + static_cast<std::size_t>(number - m_first) * kIfpBlockSize;
        if (number < 1 || number > m_blockCount)
            return damaged(m_file.name(), "a posting list reaches block " + std::to_string(number) +
                                              ", outside the file");
        const auto count = static_cast<std::int32_t>(std::clamp<std::int64_t>(ahead + 1, 1, m_blockCount - number + 1));
        m_bytes.resize(static_cast<std::size_t>(count) * kIfpBlockSize);
        if (!m_file.readAt(static_cast<std::uint64_t>(number - 1) * kIfpBlockSize, m_bytes.data(), m_bytes.size()))
            return damaged(m_file.name(), "block " + std::to_string(number) + " cannot be read");
        for (std::int32_t i = 0; i < count; ++i)
            if (GetI32Le(m_bytes.data() + static_cast<std::size_t>(i) * kIfpBlockSize) != number + i)
                return damaged(m_file.name(),
                               "block " + std::to_string(number + i) + " carries a wrong block number");
        m_first = number;
        m_count = count;
        return m_bytes.data();
    }

private:
    const RandomAccessFile& m_file;
    std::int64_t m_blockCount;
    std::vector<unsigned char> m_bytes;
    std::int32_t m_first = 0;
    std::int32_t m_count = 0;
};

}  // namespace

Result<std::vector<PackedPosting>> InvertedFile::State::readPostings(IfpAddress start) const {
    const RandomAccessFile& ifp = *postings;
    IfpWindow window(ifp);
    std::int32_t blockNumber = start.block;
    int word = start.word;
    if (word < 0 || word >= kIfpWordsPerBlock)
        return damaged(ifp.name(), "a posting list starts at word " + std::to_string(word) + " of a block");
    auto nextWord = [&]() -> Result<std::int32_t> {
        if (word >= kIfpWordsPerBlock) {
            ++blockNumber;
            word = 0;
        }
        auto block = window.block(blockNumber, 1);
        if (!block) return block.error();
        return GetI32Le(*block + 4 + 4 * word++);
    };

    std::vector<PackedPosting> list;
    std::int64_t total = -1;
    for (int segment = 0;; ++segment) {
        std::array<std::int32_t, kPostingHeaderWords> header{};
        for (auto& value : header) {
            auto next = nextWord();
            if (!next) return next.error();
            value = *next;
        }
        const auto [nextBlock, nextPosition, totalPostings, segmentPostings, capacity] = header;
        if (segment == 0) total = totalPostings;
        if (segmentPostings < 0 || capacity < segmentPostings || total < 0 ||
            total > static_cast<std::int64_t>(ifp.size() / 8) ||
            static_cast<std::int64_t>(list.size()) + segmentPostings > total)
            return damaged(ifp.name(), "a posting list header at block " + std::to_string(blockNumber) +
                                           " has impossible counts");
        list.reserve(static_cast<std::size_t>(total));
        // Blocks this segment still needs: 63 postings fit a block.
        const std::int64_t ahead = segmentPostings / 63 + 1;
        for (std::int32_t i = 0; i < segmentPostings; ++i) {
            if (word >= kIfpWordsPerBlock - 1) {  // a posting never straddles two blocks
                ++blockNumber;
                word = 0;
            }
            auto block = window.block(blockNumber, ahead);
            if (!block) return block.error();
            const unsigned char* p = *block + 4 + 4 * word;
            word += kPostingWords;
            PackedPosting value = 0;
            for (int byte = 0; byte < 8; ++byte) value = (value << 8) | p[byte];
            list.push_back(value);
        }
        if (nextBlock == 0 || static_cast<std::int64_t>(list.size()) >= total) break;
        if (segment > static_cast<std::int64_t>(ifp.size() / kIfpBlockSize))
            return damaged(ifp.name(), "posting segments are linked in a loop");
        blockNumber = nextBlock;
        word = nextPosition;
        if (word < 0 || word >= kIfpWordsPerBlock)
            return damaged(ifp.name(), "a posting segment starts at word " + std::to_string(word) + " of a block");
    }
    return list;
}

InvertedFile::InvertedFile(std::unique_ptr<State> state) : m_state(std::move(state)) {}
InvertedFile::InvertedFile(InvertedFile&&) noexcept = default;
InvertedFile& InvertedFile::operator=(InvertedFile&&) noexcept = default;
InvertedFile::~InvertedFile() = default;

Result<InvertedFile> InvertedFile::open(const std::filesystem::path& base, FileSystem& fs) {
    auto withExtension = [&](const char* extension) {
        std::filesystem::path path = base;
        path += extension;
        return path;
    };
    // Held while the six files are opened, so they all come from one build.
    auto guard = StoreReadGuard::enter(fs, base, invertedFileSet());
    if (!guard) return guard.error();
    auto cnt = RandomAccessFile::open(fs, withExtension(".cnt"));
    if (!cnt) return cnt.error();
    auto state = std::make_unique<State>();
    if (cnt->size() == 2 * cntRecordSize(InvertedLayout::Aligned))
        state->layout = InvertedLayout::Aligned;
    else if (cnt->size() == 2 * cntRecordSize(InvertedLayout::Packed))
        state->layout = InvertedLayout::Packed;
    else
        return damaged(cnt->name(), "it is " + std::to_string(cnt->size()) + " bytes long, not 52 or 56");
    const std::size_t recordSize = cntRecordSize(state->layout);
    std::array<unsigned char, 56> control{};
    if (!cnt->readAt(0, control.data(), 2 * recordSize)) return damaged(cnt->name(), "it cannot be read");

    const char* nodeExtensions[] = {".n01", ".n02"};
    const char* leafExtensions[] = {".l01", ".l02"};
    for (int tree = 1; tree <= 2; ++tree) {
        auto nodes = RandomAccessFile::open(fs, withExtension(nodeExtensions[tree - 1]));
        if (!nodes) return nodes.error();
        auto leaves = RandomAccessFile::open(fs, withExtension(leafExtensions[tree - 1]));
        if (!leaves) return leaves.error();
        const unsigned char* record = control.data() + static_cast<std::size_t>(tree - 1) * recordSize;
        if (GetU16Le(record) != tree) return damaged(cnt->name(), "its control records are out of order");
        state->trees.emplace_back(tree, state->layout, std::move(*nodes), std::move(*leaves));
        if (Status status = state->trees.back().setControl(record, cnt->name()); !status) return status.error();
    }
    auto ifp = RandomAccessFile::open(fs, withExtension(".ifp"));
    if (!ifp) return ifp.error();
    state->postings.emplace(std::move(*ifp));
    auto folding = readKeyFoldingFile(base);
    if (!folding) return folding.error();
    InvertedFile file(std::move(state));
    file.m_keyFolding = *folding;
    return file;
}

InvertedLayout InvertedFile::layout() const { return m_state->layout; }

namespace {

Result<PostingList> unpacked(Result<std::vector<PackedPosting>> packed) {
    if (!packed) return packed.error();
    PostingList list;
    list.reserve(packed->size());
    for (PackedPosting value : *packed) list.push_back(unpackPosting(value));
    return list;
}

}  // namespace

Result<std::vector<PackedPosting>> InvertedFile::packedPostings(std::string_view key) const {
    if (key.empty() || key.size() > kLongKeyLength) return std::vector<PackedPosting>{};
    TreeCursor cursor(m_state->trees[static_cast<std::size_t>(treeForKey(key) - 1)]);
    if (Status status = cursor.seek(key); !status) return status.error();
    const LeafEntry* entry = cursor.current();
    if (!entry || comparePadded(entry->key, key) != 0) return std::vector<PackedPosting>{};
    return m_state->readPostings(entry->address);
}

Result<PostingList> InvertedFile::postings(std::string_view key) const { return unpacked(packedPostings(key)); }

Status InvertedFile::forEachTerm(std::string_view from,
                                 const std::function<bool(const TermEntry&)>& visit) const {
    TreeCursor shortKeys(m_state->trees[0]);
    TreeCursor longKeys(m_state->trees[1]);
    if (Status status = shortKeys.seek(from); !status) return status;
    if (Status status = longKeys.seek(from); !status) return status;
    for (;;) {
        const LeafEntry* a = shortKeys.current();
        const LeafEntry* b = longKeys.current();
        if (!a && !b) return {};
        const bool takeShort = a && (!b || comparePadded(a->key, b->key) <= 0);
        const LeafEntry& entry = takeShort ? *a : *b;
        if (!visit(TermEntry{entry.key, takeShort ? 1 : 2, entry.address})) return {};
        if (Status status = (takeShort ? shortKeys : longKeys).advance(); !status) return status;
    }
}

Result<PostingList> InvertedFile::postingsAt(IfpAddress address) const {
    return unpacked(m_state->readPostings(address));
}

Result<std::vector<PackedPosting>> InvertedFile::packedPostingsAt(IfpAddress address) const {
    return m_state->readPostings(address);
}

}  // namespace vb::isis
