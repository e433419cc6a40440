// The small value types of a master file (its layout, control record, .xrf
// pointer, record leader and open options), apart from the MasterFile class
// so that code holding or passing them does not depend on the file's reader
// and writer. master_file.h describes the file they come from.
#pragma once

#include "isis/record.h"

#include <cstdint>

namespace vb::isis {

enum class MasterLayout {
    Packed,   // 18-byte leader: the published layout, DOS/Windows tools
    Aligned,  // 20-byte leader: Unix builds of the reference tools
};

struct ControlRecord {
    std::int32_t nxtmfn = 1;
    std::int32_t nxtmfb = 1;
    std::uint16_t nxtmfp = 65;
    std::uint16_t mftype = 0;
    std::int32_t reccnt = 0;
    std::int32_t mfcxx1 = 0;
    std::int32_t mfcxx2 = 0;
    std::int32_t mfcxx3 = 0;

    int recordCount() const { return nxtmfn - 1; }
};

// One .xrf pointer, decoded.
struct XrfEntry {
    std::int32_t raw = 0;

    static constexpr std::int32_t kAbsent = -2048;
    static constexpr std::int32_t kNewFlag = 1024;
    static constexpr std::int32_t kModifiedFlag = 512;

    bool absent() const { return raw == 0 || raw == kAbsent; }
    bool deleted() const { return raw < 0 && raw != kAbsent; }
    std::int32_t magnitude() const { return raw < 0 ? -raw : raw; }
    std::int32_t block() const { return raw == kAbsent ? 1 : magnitude() / 2048; }
    std::int32_t offset() const { return magnitude() % 512; }
    bool isNew() const { return (magnitude() & kNewFlag) != 0; }
    bool isModified() const { return (magnitude() & kModifiedFlag) != 0; }
    bool pending() const { return !absent() && (isNew() || isModified()); }
};

struct Leader {
    std::int32_t mfn = 0;
    std::int32_t mfrl = 0;
    std::int32_t mfbwb = 0;
    std::int32_t mfbwp = 0;
    std::int32_t base = 0;
    std::int32_t nvf = 0;
    std::int32_t status = 0;
};

// A record with where and how it is stored (for dumps and checks).
struct StoredRecord {
    XrfEntry xrf;
    Leader leader;  // zero for an absent record
    Record record;
};

struct MasterOptions {
    MasterLayout layout = MasterLayout::Packed;  // for new files
    bool readOnly = false;
};

}  // namespace vb::isis
