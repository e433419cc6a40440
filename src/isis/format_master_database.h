// The FormatDatabase of a database on disk: ref() and maxmfn read its master
// file; l() and npost() report that no inverted file is open until one is
// attached. Borrows the master file; the caller keeps it open while formats
// run.
#pragma once

#include "isis/format_database.h"
#include "isis/master_file.h"

namespace vb::isis::format {

class MasterFormatDatabase : public FormatDatabase {
public:
    explicit MasterFormatDatabase(MasterFile& masterFile) : m_masterFile(masterFile) {}

    Result<std::optional<Record>> readRecord(Mfn mfn) override;
    Mfn nextMfn() override { return m_masterFile.nextMfn(); }
    bool hasInvertedFile() const override { return false; }
    Result<Mfn> firstPosting(std::string_view key) override;
    Result<int> postingCount(std::string_view key) override;

private:
    MasterFile& m_masterFile;
};

}  // namespace vb::isis::format
