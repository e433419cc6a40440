// The open presentation package as the print flow's documents: the stored
// résumé, the letter merged with each target company in order (the letter
// as it is for a package of one company), the package's address list. The
// package's current company is left as it was.
#pragma once

#include "company/company_db.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/text_table.h"
#include "package/dispatch.h"
#include "package/package_store.h"
#include "printing/labels.h"
#include "printing/package_print.h"

#include <filesystem>
#include <memory>

namespace vb::printing::ui {

class DispatchDocuments final : public IPackageDocuments {
public:
    explicit DispatchDocuments(package::CDispatch& dispatch) : m_dispatch(dispatch) {}

    int CopyCount() override;
    Result<std::string> ResumeRtf() override;
    Result<std::string> LetterRtf(int index) override;
    std::unique_ptr<IAddressList> Addresses() override;

private:
    package::CDispatch& m_dispatch;
};

// The package's label sheet type: the type of the stored name (positions
// move when types are added), else the one at the stored position; null
// when neither exists.
const CLabel* PackageLabelType(const CLabels& labels, const package::CDispatch& dispatch);

// A stored package opened without a window (vbprint, vblabels): the
// packages folder "d" of the data folder, the program's texts (which
// outlive it), and the company database at companyDb (a base path; empty for
// none, which a package of database companies needs for its letters and
// labels).
class StoredPackage {
public:
    static Result<std::unique_ptr<StoredPackage>> Open(const std::filesystem::path& dataRoot, const std::string& name,
                                                       const std::string& companyDb,
                                                       const foundation::TextTable& texts);
    package::CDispatch& Dispatch() { return *m_dispatch; }

private:
    explicit StoredPackage(const std::filesystem::path& dataRoot);

    foundation::SystemClock m_clock;
    foundation::EnglishDateFormatter m_dates;
    company::CCompanyDbNull m_noCompanies;
    company::CCompanyDb m_companies;
    package::PackageStore m_store;
    std::unique_ptr<package::CDispatch> m_dispatch;
};

}  // namespace vb::printing::ui
