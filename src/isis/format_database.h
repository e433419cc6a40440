// What the display-format evaluator needs of a database beyond the record it
// formats: other records for ref(), the next MFN for maxmfn, and the
// inverted file for l() and npost(). The master file and inverted file
// implement it; the evaluator never owns the database it is given.
#pragma once

#include <optional>
#include <string_view>

#include "foundation/result.h"
#include "isis/record.h"

namespace vb::isis::format {

class FormatDatabase {
public:
    virtual ~FormatDatabase() = default;

    // The record with this MFN (active or logically deleted), nothing when it
    // does not exist, or an error when the file cannot be read.
    virtual Result<std::optional<Record>> readRecord(Mfn mfn) = 0;
    // The MFN the next new record would get.
    virtual Mfn nextMfn() = 0;

    virtual bool hasInvertedFile() const = 0;
    // For a key as the format wrote it — the database folds and cuts it as
    // its inverted file stores keys: the MFN of its first posting, 0 when absent.
    virtual Result<Mfn> firstPosting(std::string_view key) = 0;
    // The same look-up: the number of its postings.
    virtual Result<int> postingCount(std::string_view key) = 0;
};

}  // namespace vb::isis::format
