/*
 * Adapts a package::CDispatch to the print flow's document interface and opens a stored package
 * without a window. DispatchDocuments forwards each request to the dispatch and chooses
 * per-company letters only for packages of database companies. StoredPackage owns the store,
 * clock, date formatter and both company databases, and builds its CDispatch over references to
 * them.
 */
#include "printing/ui/package_documents.h"

namespace vb::printing::ui {

int DispatchDocuments::CopyCount() {
    if (!m_dispatch.HasValidDispatch()) return 0;
    // Returns 0 when there is no valid dispatch, the number of target companies for a
    // database-companies package, and 1 otherwise.
    return m_dispatch.DispatchType() == package::kDatabaseCompanies ? m_dispatch.NumOfCompanies() : 1;
}

Result<std::string> DispatchDocuments::ResumeRtf() { return m_dispatch.Resume(); }

Result<std::string> DispatchDocuments::LetterRtf(int index) {
    // For other packages the same cover letter serves every index.
    if (m_dispatch.DispatchType() != package::kDatabaseCompanies) return m_dispatch.Cover();
    const auto& targets = m_dispatch.Companies();
    // The index is zero-based; the message counts from one.
    if (index < 0 || static_cast<std::size_t>(index) >= targets.size())
        return Error{"The package has no target company " + std::to_string(index + 1) + "."};
    return m_dispatch.CoverFor(targets[static_cast<std::size_t>(index)].mfn);
}

std::unique_ptr<IAddressList> DispatchDocuments::Addresses() { return m_dispatch.AddressList(); }

const CLabel* PackageLabelType(const CLabels& labels, const package::CDispatch& dispatch) {
    // An empty stored name, or a lookup returning 0, falls back to the stored id. Example: an
    // unknown name with id 3 in a collection of 5 gives item 3.
    int position = dispatch.LabelName().empty() ? 0 : labels.FindByName(dispatch.LabelName());
    if (position == 0) position = dispatch.LabelId();
    if (position < 1 || position > labels.Count()) return nullptr;
    return &labels.Item(position);
}

StoredPackage::StoredPackage(const std::filesystem::path& dataRoot) : m_store(dataRoot / "d") {}

Result<std::unique_ptr<StoredPackage>> StoredPackage::Open(const std::filesystem::path& dataRoot,
                                                           const std::string& name, const std::string& companyDb,
                                                           const foundation::TextTable& texts) {
    std::unique_ptr<StoredPackage> opened(new StoredPackage(dataRoot));
    company::ICompanyDB* companies = &opened->m_noCompanies;
    if (!companyDb.empty()) {
        // A company database replaces the null one only when a path is given and Create succeeds.
        if (Status made = opened->m_companies.Create(companyDb, company::kOrderName, nullptr, [](int) { return 1; });
            !made)
            return Error{"the company database " + companyDb + " cannot be opened: " + made.message()};
        companies = &opened->m_companies;
    }
    // The services refer to members of the same object. m_dispatch is declared last, so it is
    // destroyed before everything it refers to.
    opened->m_dispatch = std::make_unique<package::CDispatch>(
        package::DispatchServices{opened->m_store, *companies, texts, opened->m_clock, opened->m_dates});
    if (Status loaded = opened->m_dispatch->OpenDispatch(name); !loaded)
        return Error{"the package " + name + " cannot be opened: " + loaded.message()};
    return opened;
}

}  // namespace vb::printing::ui
