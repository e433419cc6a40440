// Where a career record is kept: MFN 1 of its own master file. Loading
// tells a missing master file (a new installation) apart from one that
// cannot be read; saving replaces the stored record as a whole, so that a
// crash leaves either the old or the new record.
#pragma once

#include "foundation/result.h"
#include "isis/record.h"

#include <optional>

namespace vb::career {

class CareerStore {
public:
    virtual ~CareerStore() = default;
    // MFN 1; nothing when there is no master file yet. A master file that
    // exists but cannot be read is an error (it is never replaced unread).
    virtual Result<std::optional<isis::Record>> Load() = 0;
    // Makes record the only record (MFN 1) of the master file.
    virtual Status Save(const isis::Record& record) = 0;
};

}  // namespace vb::career
