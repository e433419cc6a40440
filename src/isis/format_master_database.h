// The FormatDatabase of a database on disk: ref() and maxmfn read its master
// file, l() and npost() its inverted file when it has one (otherwise they
// report that none is open). Borrows both; the caller keeps them open while
// formats run.
#pragma once

#include "isis/format_database.h"
#include "isis/master_file.h"

namespace vb::isis {
class InvertedFile;
}

namespace vb::isis::format {

class MasterFormatDatabase : public FormatDatabase {
public:
    explicit MasterFormatDatabase(MasterFile& masterFile, const InvertedFile* invertedFile = nullptr)
        : m_masterFile(masterFile), m_invertedFile(invertedFile) {}

    Result<std::optional<Record>> readRecord(Mfn mfn) override;
    Mfn nextMfn() override { return m_masterFile.nextMfn(); }
    bool hasInvertedFile() const override { return m_invertedFile != nullptr; }
    Result<Mfn> firstPosting(std::string_view key) override;
    Result<int> postingCount(std::string_view key) override;

private:
    MasterFile& m_masterFile;
    const InvertedFile* m_invertedFile;
};

}  // namespace vb::isis::format
