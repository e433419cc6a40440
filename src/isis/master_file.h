// A CDS/ISIS master file: NAME.mst (the records) and NAME.xrf (where each
// MFN's current copy lies). Reads both layouts found in the wild, told apart
// on open, and writes either; the packed layout is the default for new files.
//
// .mst — 512-byte blocks, all integers little-endian.
//   OFFSET SIZE MEANING (control record, MFN 0)
//   0      4    ctlmfn, always 0
//   4      4    nxtmfn: MFN the next new record gets (record count + 1)
//   8      4    nxtmfb: block (from 1) where the next record goes
//   12     2    nxtmfp: byte position (from 1) in that block
//   14     2    mftype (0 for user databases)
//   16     16   reccnt, mfcxx1, mfcxx2, mfcxx3 (statistics, kept as found)
//   32     32   zero; the first record starts at offset 64
//
//   Record = leader + directory (nvf entries) + data.
//   Leader, packed (18 bytes)           aligned (20 bytes)
//   0  4 mfn                            0  4 mfn
//   4  2 mfrl: record length, even      4  2 mfrl
//                                       6  2 padding
//   6  4 mfbwb  back pointer block      8  4 mfbwb
//   10 2 mfbwp  back pointer offset     12 2 mfbwp
//   12 2 base = leader + 6·nvf          14 2 base
//   14 2 nvf: directory entries         16 2 nvf
//   16 2 status: 0 active, 1 deleted    18 2 status
//   Directory entry: tag u16, pos u16 (from base), len u16.
//   An odd-length record is padded with one space. A record never starts
//   past offset 498 (packed) or 496 (aligned) of a block; it may span blocks. The block number of a
//   position must fit the .xrf pointer, so the file has at most 2^20 blocks.
//
// .xrf — 512-byte blocks: block number (int32, the last one negated), then
//   127 int32 pointers for MFNs (block−1)·127+1 … block·127.
//   pointer = mst block·2048 + flags + offset in block; flags 1024 = new,
//   512 = modified (both mean "not yet inverted"); a negative pointer is a
//   logically deleted record; −2048 a physically absent one; 0 none.
//
// Invariants kept when writing: a new copy of a record goes to the end of
// the file unless the record is pending inversion and the new copy is not
// longer than the current one (then it is written in place); the back
// pointer of the first copy written after an inversion points at the
// inverted copy; old copies stay in the file. The control record and the
// .xrf are written after the record data, so a file interrupted mid-write
// still describes only complete records.
//
// A MasterFile owns its two Files. Reading goes through a bounded block
// cache (kCachePages pages of the .mst); the .xrf pointers are held in
// memory (4 bytes per MFN); writes are gathered in a buffer of at most
// 1 MiB that flush() writes out.
#pragma once

#include "foundation/result.h"
#include "isis/block_cache.h"
#include "isis/file_system.h"
#include "isis/master_types.h"
#include "isis/record.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vb::isis {

class MasterFile {
public:
    static constexpr int kBlockSize = 512;
    static constexpr int kXrfEntriesPerBlock = 127;
    static constexpr std::int64_t kMaxBlocks = std::int64_t{1} << 20;  // blocks 1 … 2^20−1 are addressable
    static constexpr int kMaxRecordLength = 32767;
    static constexpr std::size_t kCachePages = 512;  // 4 MiB of 8 KiB pages

    // `base` is the path without extension: base.mst and base.xrf.
    static Result<std::unique_ptr<MasterFile>> open(FileSystem& fs, const std::filesystem::path& base,
                                                    MasterOptions options = {});
    // Creates empty files, replacing existing ones.
    static Result<std::unique_ptr<MasterFile>> create(FileSystem& fs, const std::filesystem::path& base,
                                                      MasterOptions options = {});

    ~MasterFile();  // flushes, ignoring errors; call close() to see them
    MasterFile(const MasterFile&) = delete;
    MasterFile& operator=(const MasterFile&) = delete;

    MasterLayout layout() const { return m_layout; }
    const ControlRecord& control() const { return m_control; }
    Mfn nextMfn() const { return m_control.nxtmfn; }
    const std::filesystem::path& base() const { return m_base; }

    // Record `mfn` (1 … nextMfn()−1). An absent MFN gives a record with
    // status Absent and no fields.
    Result<Record> read(Mfn mfn);
    Result<StoredRecord> readStored(Mfn mfn);

    // Writes record.mfn() (≥ 1; MFNs skipped on the way become absent).
    // A LogicallyDeleted status marks the record deleted; Absent is refused.
    // Nothing changes on disk when the write is refused.
    Status write(const Record& record);

    // Whether another writer has replaced the files since they were opened
    // (a rewrite renames new files over them): writes would then be lost.
    bool replacedOnDisk(FileSystem& fs) const;

    // Clears the new/modified marks of every record, as a full inversion
    // does once the inverted file reflects the current copies.
    void markInverted();

    // Writes buffered data, the .xrf and the control record.
    Status flush();
    // flush() and forcing everything to the device.
    Status sync();
    Status close();

private:
    MasterFile(std::filesystem::path base, std::unique_ptr<File> mst, std::unique_ptr<File> xrf,
               MasterOptions options);

    Status load();
    Status detectLayout();
    int leaderSize() const { return m_layout == MasterLayout::Packed ? 18 : 20; }
    std::string damaged(const std::string& detail) const;
    Result<std::string> readBytes(std::uint64_t offset, std::size_t size);
    Status writeNow(std::uint64_t offset, std::string_view bytes);
    Result<StoredRecord> decode(Mfn mfn, XrfEntry entry);
    Status writeBytes(std::uint64_t offset, std::string_view bytes);
    Status flushBuffer();
    std::string encode(const Record& record, const Leader& leader) const;
    std::string encodeControl() const;
    std::string encodeXrfBlock(std::size_t block) const;

    std::filesystem::path m_base;
    std::unique_ptr<File> m_mst;
    std::unique_ptr<File> m_xrf;
    BlockCache m_cache;
    MasterOptions m_options;
    MasterLayout m_layout;
    ControlRecord m_control;
    std::vector<std::int32_t> m_pointers;   // .xrf pointers of MFN 1 …
    std::uint64_t m_mstSize = 0;            // bytes on disk or in the buffer
    std::string m_buffer;                   // unwritten tail of the .mst
    std::uint64_t m_bufferStart = 0;
    std::size_t m_firstDirtyXrfBlock = SIZE_MAX;
    std::size_t m_xrfBlocksOnDisk = 0;
    bool m_controlDirty = false;
};

}  // namespace vb::isis
