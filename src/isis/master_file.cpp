#include "isis/master_file.h"

#include "foundation/little_endian.h"
#include "isis/store_commit.h"

#include <algorithm>
#include <cstring>

namespace vb::isis {

namespace {

using foundation::AppendI32Le;
using foundation::AppendU16Le;
using foundation::GetI32Le;
using foundation::GetU16Le;

constexpr std::uint64_t kFirstRecordOffset = 64;
// A record never starts later in a block than this (its first 14 or 16
// bytes are never split; the packed layout's manual says 0-498).
int lastRecordStart(MasterLayout layout) { return layout == MasterLayout::Packed ? 498 : 496; }
constexpr std::size_t kBufferLimit = std::size_t{1} << 20;
constexpr Mfn kMaxMfn = (1 << 24) - 1;  // what an inverted-file posting can address

// Leader fields at their layout's offsets.
struct LeaderOffsets {
    int mfrl, mfbwb, mfbwp, base, nvf, status;
};
constexpr LeaderOffsets kPackedLeader{4, 6, 10, 12, 14, 16};
constexpr LeaderOffsets kAlignedLeader{4, 8, 12, 14, 16, 18};

const LeaderOffsets& offsetsOf(MasterLayout layout) {
    return layout == MasterLayout::Packed ? kPackedLeader : kAlignedLeader;
}

int leaderSizeOf(MasterLayout layout) { return layout == MasterLayout::Packed ? 18 : 20; }

Leader parseLeader(const char* p, MasterLayout layout) {
    const LeaderOffsets& at = offsetsOf(layout);
    Leader leader;
    leader.mfn = GetI32Le(p);
    leader.mfrl = static_cast<std::int16_t>(GetU16Le(p + at.mfrl));
    leader.mfbwb = GetI32Le(p + at.mfbwb);
    leader.mfbwp = GetU16Le(p + at.mfbwp);
    leader.base = GetU16Le(p + at.base);
    leader.nvf = GetU16Le(p + at.nvf);
    leader.status = GetU16Le(p + at.status);
    return leader;
}

bool leaderFits(const char* p, MasterLayout layout) {
    Leader leader = parseLeader(p, layout);
    return leader.base == leaderSizeOf(layout) + 6 * leader.nvf;
}

std::uint64_t positionOf(std::int64_t block, std::int64_t offset) {
    return static_cast<std::uint64_t>((block - 1) * MasterFile::kBlockSize + offset);
}

}  // namespace

MasterFile::MasterFile(std::filesystem::path base, std::unique_ptr<File> mst,
                       std::unique_ptr<File> xrf, MasterOptions options)
    : m_base(std::move(base)), m_mst(std::move(mst)), m_xrf(std::move(xrf)), m_cache(*m_mst, kCachePages), m_options(options),
      m_layout(options.layout) {}

MasterFile::~MasterFile() {
    if (!m_options.readOnly) (void)flush();
}

static std::filesystem::path withExtension(const std::filesystem::path& base, const char* extension) {
    std::filesystem::path path = base;
    path += extension;
    return path;
}

Result<std::unique_ptr<MasterFile>> MasterFile::open(FileSystem& fs, const std::filesystem::path& base,
                                                     MasterOptions options) {
    auto guard = StoreReadGuard::enter(fs, base, masterFileSet());
    if (!guard) return guard.error();
    OpenMode mode = options.readOnly ? OpenMode::Read : OpenMode::ReadWrite;
    auto mst = fs.open(withExtension(base, ".mst"), mode);
    if (!mst) return mst.error();
    auto xrf = fs.open(withExtension(base, ".xrf"), mode);
    if (!xrf) return xrf.error();
    std::unique_ptr<MasterFile> file(
        new MasterFile(base, std::move(mst.value()), std::move(xrf.value()), options));
    if (Status loaded = file->load(); !loaded) return loaded.error();
    return file;
}

Result<std::unique_ptr<MasterFile>> MasterFile::create(FileSystem& fs, const std::filesystem::path& base,
                                                       MasterOptions options) {
    options.readOnly = false;
    auto mst = fs.open(withExtension(base, ".mst"), OpenMode::Create);
    if (!mst) return mst.error();
    auto xrf = fs.open(withExtension(base, ".xrf"), OpenMode::Create);
    if (!xrf) return xrf.error();
    std::unique_ptr<MasterFile> file(
        new MasterFile(base, std::move(mst.value()), std::move(xrf.value()), options));
    std::string firstBlock = file->encodeControl();
    firstBlock.resize(kBlockSize, '\0');
    if (Status written = file->writeNow(0, firstBlock); !written) return written.error();
    file->m_mstSize = kBlockSize;
    file->m_firstDirtyXrfBlock = 0;
    if (Status flushed = file->flush(); !flushed) return flushed.error();
    return file;
}

std::string MasterFile::damaged(const std::string& detail) const {
    return withExtension(m_base, ".mst").filename().string() + " is damaged: " + detail;
}

Status MasterFile::load() {
    auto mstSize = m_mst->size();
    if (!mstSize) return mstSize.status();
    m_mstSize = *mstSize;
    if (m_mstSize < kFirstRecordOffset) return Status::failure(damaged("the control record is incomplete"));
    char control[32];
    if (Status read = m_mst->read(0, sizeof control, control); !read) return read;
    m_control.nxtmfn = GetI32Le(control + 4);
    m_control.nxtmfb = GetI32Le(control + 8);
    m_control.nxtmfp = GetU16Le(control + 12);
    m_control.mftype = GetU16Le(control + 14);
    m_control.reccnt = GetI32Le(control + 16);
    m_control.mfcxx1 = GetI32Le(control + 20);
    m_control.mfcxx2 = GetI32Le(control + 24);
    m_control.mfcxx3 = GetI32Le(control + 28);
    if (GetI32Le(control) != 0) return Status::failure(damaged("the control record does not start with MFN 0"));
    if (m_control.nxtmfn < 1 || m_control.nxtmfn > kMaxMfn + 1)
        return Status::failure(damaged("the next MFN " + std::to_string(m_control.nxtmfn) + " is out of range"));
    if (m_control.nxtmfb < 1 || m_control.nxtmfb >= kMaxBlocks || m_control.nxtmfp < 1 || m_control.nxtmfp > kBlockSize ||
        positionOf(m_control.nxtmfb, m_control.nxtmfp - 1) > m_mstSize ||
        positionOf(m_control.nxtmfb, m_control.nxtmfp - 1) < kFirstRecordOffset)
        return Status::failure(damaged("the next free position lies outside the file"));

    auto xrfSize = m_xrf->size();
    if (!xrfSize) return xrfSize.status();
    m_xrfBlocksOnDisk = static_cast<std::size_t>(*xrfSize / kBlockSize);
    const auto count = static_cast<std::size_t>(m_control.nxtmfn - 1);
    const std::size_t blocksNeeded = std::max<std::size_t>(1, (count + kXrfEntriesPerBlock - 1) / kXrfEntriesPerBlock);
    if (m_xrfBlocksOnDisk < blocksNeeded)
        return Status::failure(damaged("the cross-reference file " + withExtension(m_base, ".xrf").filename().string() +
                                       " is too short for " + std::to_string(count) + " records"));
    std::string blocks(blocksNeeded * kBlockSize, '\0');
    if (Status read = m_xrf->read(0, blocks.size(), blocks.data()); !read) return read;
    m_pointers.resize(count);
    for (std::size_t block = 0; block < blocksNeeded; ++block) {
        const char* data = blocks.data() + block * kBlockSize;
        std::int32_t number = GetI32Le(data);
        if (number != static_cast<std::int32_t>(block + 1) && number != -static_cast<std::int32_t>(block + 1))
            return Status::failure(damaged("block " + std::to_string(block + 1) +
                                           " of the cross-reference file carries the number " + std::to_string(number)));
        for (std::size_t i = 0; i < kXrfEntriesPerBlock; ++i) {
            std::size_t index = block * kXrfEntriesPerBlock + i;
            if (index < count) m_pointers[index] = GetI32Le(data + 4 + 4 * i);
        }
    }
    return detectLayout();
}

Status MasterFile::detectLayout() {
    for (std::size_t i = 0; i < m_pointers.size(); ++i) {
        XrfEntry entry{m_pointers[i]};
        if (entry.absent()) continue;
        std::uint64_t position = positionOf(entry.block(), entry.offset());
        if (entry.block() < 1 || position < kFirstRecordOffset || position + 20 > m_mstSize)
            return Status::failure(damaged("record " + std::to_string(i + 1) + " points outside the master file"));
        char leader[20];
        if (Status read = m_mst->read(position, sizeof leader, leader); !read) return read;
        if (leaderFits(leader, MasterLayout::Packed))
            m_layout = MasterLayout::Packed;
        else if (leaderFits(leader, MasterLayout::Aligned))
            m_layout = MasterLayout::Aligned;
        else
            return Status::failure(damaged("record " + std::to_string(i + 1) + " has a leader of neither known layout"));
        return {};
    }
    m_layout = m_options.layout;  // no record yet: keep the requested layout
    return {};
}

Result<std::string> MasterFile::readBytes(std::uint64_t offset, std::size_t size) {
    if (!m_buffer.empty() && offset + size > m_bufferStart)
        if (Status flushed = flushBuffer(); !flushed) return flushed.error();
    std::string bytes(size, '\0');
    if (Status read = m_cache.read(offset, size, bytes.data(), m_mstSize); !read) return read.error();
    return bytes;
}

Result<Record> MasterFile::read(Mfn mfn) {
    auto stored = readStored(mfn);
    if (!stored) return stored.error();
    return std::move(stored->record);
}

Result<StoredRecord> MasterFile::readStored(Mfn mfn) {
    if (mfn < 1 || mfn >= m_control.nxtmfn)
        return Error{"Record " + std::to_string(mfn) + " does not exist in " +
                     withExtension(m_base, ".mst").filename().string() + " (it has " +
                     std::to_string(m_control.nxtmfn - 1) + " records)"};
    return decode(mfn, XrfEntry{m_pointers[static_cast<std::size_t>(mfn - 1)]});
}

Result<StoredRecord> MasterFile::decode(Mfn mfn, XrfEntry entry) {
    StoredRecord stored;
    stored.xrf = entry;
    stored.record.setMfn(mfn);
    if (entry.absent()) {
        stored.record.setStatus(RecordStatus::Absent);
        return stored;
    }
    const std::string which = "record " + std::to_string(mfn);
    const int leaderLength = leaderSize();
    const std::uint64_t position = positionOf(entry.block(), entry.offset());
    if (entry.block() < 1 || position < kFirstRecordOffset || position + static_cast<std::uint64_t>(leaderLength) > m_mstSize)
        return Error{damaged(which + " points past the end of the file")};
    auto head = readBytes(position, static_cast<std::size_t>(leaderLength));
    if (!head) return head.error();
    Leader& leader = stored.leader;
    leader = parseLeader(head->data(), m_layout);
    if (leader.mfn != mfn) return Error{damaged(which + " points at a copy of record " + std::to_string(leader.mfn))};
    if (leader.mfrl < 0) return Error{damaged(which + " has a negative length")};
    if (leader.base != leaderLength + 6 * leader.nvf)
        return Error{damaged(which + " has a directory size that does not match its leader")};
    if (leader.base > leader.mfrl) return Error{damaged(which + " has a directory that overruns the record")};
    if (position + static_cast<std::uint64_t>(leader.mfrl) > m_mstSize)
        return Error{damaged(which + " runs past the end of the file")};
    if (leader.status > 1) return Error{damaged(which + " has the unknown status " + std::to_string(leader.status))};
    auto body = readBytes(position, static_cast<std::size_t>(leader.mfrl));
    if (!body) return body.error();
    const char* directory = body->data() + leaderLength;
    const auto dataLength = static_cast<std::size_t>(leader.mfrl - leader.base);
    std::vector<Field>& fields = stored.record.fields();
    fields.reserve(static_cast<std::size_t>(leader.nvf));
    for (int i = 0; i < leader.nvf; ++i) {
        const char* entryBytes = directory + 6 * i;
        std::size_t pos = GetU16Le(entryBytes + 2);
        std::size_t len = GetU16Le(entryBytes + 4);
        if (pos + len > dataLength)
            return Error{damaged("field " + std::to_string(i + 1) + " of " + which + " lies outside the record")};
        fields.push_back(Field{GetU16Le(entryBytes), body->substr(static_cast<std::size_t>(leader.base) + pos, len)});
    }
    bool deleted = entry.deleted() || leader.status == 1;
    stored.record.setStatus(deleted ? RecordStatus::LogicallyDeleted : RecordStatus::Active);
    return stored;
}

std::string MasterFile::encode(const Record& record, const Leader& leader) const {
    std::string out;
    out.reserve(static_cast<std::size_t>(leader.mfrl));
    AppendI32Le(out, record.mfn());
    AppendU16Le(out, static_cast<std::uint16_t>(leader.mfrl));
    if (m_layout == MasterLayout::Aligned) AppendU16Le(out, 0);
    AppendI32Le(out, leader.mfbwb);
    AppendU16Le(out, static_cast<std::uint16_t>(leader.mfbwp));
    AppendU16Le(out, static_cast<std::uint16_t>(leader.base));
    AppendU16Le(out, static_cast<std::uint16_t>(leader.nvf));
    AppendU16Le(out, static_cast<std::uint16_t>(leader.status));
    std::uint32_t pos = 0;
    for (const Field& field : record.fields()) {
        AppendU16Le(out, static_cast<std::uint16_t>(field.tag));
        AppendU16Le(out, pos);
        AppendU16Le(out, static_cast<std::uint16_t>(field.value.size()));
        pos += static_cast<std::uint32_t>(field.value.size());
    }
    for (const Field& field : record.fields()) out += field.value;
    out.resize(static_cast<std::size_t>(leader.mfrl), ' ');
    return out;
}

Status MasterFile::write(const Record& record) {
    const Mfn mfn = record.mfn();
    // Named only in messages: building the name for every record costs more than writing it.
    const auto name = [&] { return withExtension(m_base, ".mst").filename().string(); };
    if (m_options.readOnly) return Status::failure("Cannot write to " + name() + ": it is open for reading only");
    if (mfn < 1 || mfn > kMaxMfn)
        return Status::failure("Cannot write record " + std::to_string(mfn) + " to " + name() + ": no such MFN");
    if (record.status() == RecordStatus::Absent)
        return Status::failure("Cannot write record " + std::to_string(mfn) + ": an absent record has no content");

    Leader leader;
    leader.nvf = record.fieldCount();
    leader.base = leaderSize() + 6 * leader.nvf;
    std::size_t dataLength = 0;
    for (const Field& field : record.fields()) {
        if (field.tag < 1 || field.tag > 65535)
            return Status::failure("Cannot write record " + std::to_string(mfn) + ": the tag " +
                                   std::to_string(field.tag) + " is out of range");
        dataLength += field.value.size();
    }
    std::size_t length = static_cast<std::size_t>(leader.base) + dataLength;
    length += length % 2;
    if (length > static_cast<std::size_t>(kMaxRecordLength))
        return Status::failure("Cannot write record " + std::to_string(mfn) + ": it is " + std::to_string(length) +
                               " bytes long, more than the " + std::to_string(kMaxRecordLength) +
                               " bytes a record can hold");
    leader.mfrl = static_cast<std::int32_t>(length);
    leader.status = record.status() == RecordStatus::LogicallyDeleted ? 1 : 0;

    XrfEntry old;
    if (mfn < m_control.nxtmfn) old.raw = m_pointers[static_cast<std::size_t>(mfn - 1)];
    std::int32_t flags = XrfEntry::kNewFlag;
    std::uint64_t position = 0;
    bool inPlace = false;
    if (!old.absent()) {
        auto current = readStored(mfn);
        if (!current) return current.status();
        if (old.pending()) {
            // The inverted file still reflects the copy the back pointer names.
            leader.mfbwb = current->leader.mfbwb;
            leader.mfbwp = current->leader.mfbwp;
            flags = old.magnitude() & (XrfEntry::kNewFlag | XrfEntry::kModifiedFlag);
            inPlace = leader.mfrl <= current->leader.mfrl;
        } else {
            leader.mfbwb = old.block();
            leader.mfbwp = old.offset();
            flags = XrfEntry::kModifiedFlag;
        }
        if (inPlace) position = positionOf(old.block(), old.offset());
    }
    std::uint64_t end = 0;
    if (!inPlace) {
        position = positionOf(m_control.nxtmfb, m_control.nxtmfp - 1);
        if (position % kBlockSize > static_cast<std::uint64_t>(lastRecordStart(m_layout))) position += kBlockSize - position % kBlockSize;
        end = position + static_cast<std::uint64_t>(leader.mfrl);
        if ((end - 1) / kBlockSize + 1 >= static_cast<std::uint64_t>(kMaxBlocks))
            return Status::failure("Cannot write record " + std::to_string(mfn) + ": " + name() +
                                   " would grow past its limit of 2^20 blocks (512 MiB)");
    }

    std::string bytes = encode(record, leader);
    if (!inPlace && end % kBlockSize != 0) bytes.resize(bytes.size() + (kBlockSize - end % kBlockSize), '\0');
    if (Status written = writeBytes(position, bytes); !written) return written;

    if (mfn >= m_control.nxtmfn) {
        std::size_t oldLastBlock = m_pointers.empty() ? 0 : (m_pointers.size() - 1) / kXrfEntriesPerBlock;
        m_firstDirtyXrfBlock = std::min(m_firstDirtyXrfBlock, oldLastBlock);
        m_pointers.resize(static_cast<std::size_t>(mfn), XrfEntry::kAbsent);
        m_control.nxtmfn = mfn + 1;
    }
    const auto block = static_cast<std::int32_t>(position / kBlockSize + 1);
    const auto offset = static_cast<std::int32_t>(position % kBlockSize);
    std::int32_t pointer = block * 2048 + flags + offset;
    m_pointers[static_cast<std::size_t>(mfn - 1)] = leader.status == 1 ? -pointer : pointer;
    m_firstDirtyXrfBlock = std::min(m_firstDirtyXrfBlock, static_cast<std::size_t>(mfn - 1) / kXrfEntriesPerBlock);
    if (!inPlace) {
        // The next record could not start past the limit: point at the next block.
        if (end % kBlockSize > static_cast<std::uint64_t>(lastRecordStart(m_layout))) end += kBlockSize - end % kBlockSize;
        m_control.nxtmfb = static_cast<std::int32_t>(end / kBlockSize + 1);
        m_control.nxtmfp = static_cast<std::uint16_t>(end % kBlockSize + 1);
    }
    m_controlDirty = true;
    return {};
}

bool MasterFile::replacedOnDisk(FileSystem& fs) const {
    return m_mst->identity() != fs.identity(withExtension(m_base, ".mst")) ||
           m_xrf->identity() != fs.identity(withExtension(m_base, ".xrf"));
}

void MasterFile::markInverted() {
    constexpr std::int32_t kMarks = XrfEntry::kNewFlag | XrfEntry::kModifiedFlag;
    for (std::int32_t& pointer : m_pointers) {
        XrfEntry entry{pointer};
        if (entry.absent() || !entry.pending()) continue;
        const std::int32_t cleared = entry.magnitude() & ~kMarks;
        pointer = entry.deleted() ? -cleared : cleared;
    }
    if (!m_pointers.empty()) m_firstDirtyXrfBlock = 0;
}

Status MasterFile::writeBytes(std::uint64_t offset, std::string_view bytes) {
    const std::uint64_t bufferEnd = m_bufferStart + m_buffer.size();
    if (m_buffer.empty() || offset < m_bufferStart || offset > bufferEnd) {
        if (Status flushed = flushBuffer(); !flushed) return flushed;
        m_bufferStart = offset;
    }
    const auto at = static_cast<std::size_t>(offset - m_bufferStart);
    if (at + bytes.size() > m_buffer.size()) m_buffer.resize(at + bytes.size());
    std::memcpy(m_buffer.data() + at, bytes.data(), bytes.size());
    m_mstSize = std::max(m_mstSize, m_bufferStart + m_buffer.size());
    if (m_buffer.size() >= kBufferLimit) return flushBuffer();
    return {};
}

Status MasterFile::flushBuffer() {
    if (m_buffer.empty()) return {};
    Status written = writeNow(m_bufferStart, m_buffer);
    m_buffer.clear();
    if (!written) {
        // The file is as far as the device took it; what it really holds is re-read from disk.
        auto size = m_mst->size();
        m_mstSize = size ? *size : 0;
    }
    return written;
}

Status MasterFile::writeNow(std::uint64_t offset, std::string_view bytes) {
    m_cache.invalidate(offset, bytes.size());
    return m_mst->write(offset, bytes);
}

std::string MasterFile::encodeControl() const {
    std::string out;
    AppendI32Le(out, 0);
    AppendI32Le(out, m_control.nxtmfn);
    AppendI32Le(out, m_control.nxtmfb);
    AppendU16Le(out, m_control.nxtmfp);
    AppendU16Le(out, m_control.mftype);
    AppendI32Le(out, m_control.reccnt);
    AppendI32Le(out, m_control.mfcxx1);
    AppendI32Le(out, m_control.mfcxx2);
    AppendI32Le(out, m_control.mfcxx3);
    return out;
}

std::string MasterFile::encodeXrfBlock(std::size_t block) const {
    const std::size_t blocks = std::max<std::size_t>(1, (m_pointers.size() + kXrfEntriesPerBlock - 1) / kXrfEntriesPerBlock);
    std::string out;
    out.reserve(kBlockSize);
    auto number = static_cast<std::int32_t>(block + 1);
    AppendI32Le(out, block + 1 == blocks ? -number : number);
    for (std::size_t i = 0; i < kXrfEntriesPerBlock; ++i) {
        std::size_t index = block * kXrfEntriesPerBlock + i;
        AppendI32Le(out, index < m_pointers.size() ? m_pointers[index] : 0);
    }
    return out;
}

Status MasterFile::flush() {
    if (m_options.readOnly) return {};
    if (Status flushed = flushBuffer(); !flushed) return flushed;
    if (m_firstDirtyXrfBlock != SIZE_MAX) {
        const std::size_t blocks =
            std::max<std::size_t>(1, (m_pointers.size() + kXrfEntriesPerBlock - 1) / kXrfEntriesPerBlock);
        std::string out;
        for (std::size_t block = m_firstDirtyXrfBlock; block < blocks; ++block) out += encodeXrfBlock(block);
        if (Status written = m_xrf->write(m_firstDirtyXrfBlock * kBlockSize, out); !written) return written;
        m_xrfBlocksOnDisk = std::max(m_xrfBlocksOnDisk, blocks);
        m_firstDirtyXrfBlock = SIZE_MAX;
    }
    if (m_controlDirty) {
        if (Status written = writeNow(0, encodeControl()); !written) return written;
        m_controlDirty = false;
    }
    return {};
}

Status MasterFile::sync() {
    if (Status flushed = flush(); !flushed) return flushed;
    if (m_options.readOnly) return {};
    if (Status synced = m_mst->sync(); !synced) return synced;
    return m_xrf->sync();
}

Status MasterFile::close() {
    Status flushed = flush();
    m_options.readOnly = true;  // nothing more to write
    return flushed;
}

}  // namespace vb::isis
