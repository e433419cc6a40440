/*
 * Starts the new-package wizard from three places: a sector's companies, hits from the company
 * search wizard, or an imported job record file. Each path that gets that far ends in run. run
 * refuses to start until career information has been entered. When run is asked for database
 * companies but given none, it opens the search wizard and calls itself again, queued, with the
 * hits. When the package wizard finishes, it creates the dispatch, tells the companion program the
 * package folder if a job record was imported, and calls packageCreated.
 */
#include "app/ui/new_package_launcher.h"

#include "company/ui/search_controller.h"
#include "help/ui/texts.h"
#include "package/companion_import.h"
#include "package/package_texts.h"


namespace vb::app::ui {
namespace {

// String-table ids of this file's own two messages; %1 of the second is the file and %2 is the
// read error.
constexpr int kTextEnterCareerFirst = 36538, kTextJobFileUnreadable = 36540;

QString qtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

NewPackageLauncher::NewPackageLauncher(GApp& app, const foundation::TextTable& texts, company::ICompanyDB& companies,
                                       career::CPersonalInfoComposite& career, printing::CLabels& labels,
                                       const printing::IAddressList& sampleAddresses, package::PackageStore& store,
                                       package::CDispatch& dispatch, QWidget& window, QObject* parent)
    : QObject(parent),
      messages(package::ui::WizardMessages::boxes(help::UiTexts(texts))),
      m_app(app),
      m_texts(texts),
      m_uiText(texts),
      m_companies(companies),
      m_career(career),
      m_labels(labels),
      m_sampleAddresses(sampleAddresses),
      m_window(window),
      m_store(store),
      m_dispatch(dispatch) {}

NewPackageLauncher::~NewPackageLauncher() = default;

void NewPackageLauncher::runForSector(const std::string& sectorName) {
    const company::CHits hits = m_companies.ReturnHits("sec=" + m_companies.SectorId(sectorName) + "/(70)", false);
    // The hits come in ascending score; the package takes the best first.
    std::vector<company::CCompany> companies;
    // Item is 1-based. Walking from Count down to 1 turns the ascending list around, so three hits
    // go in as items 3, 2, 1. Items that Item returns empty are skipped.
    for (int i = hits.Count(); i >= 1; --i)
        if (auto found = hits.Item(i)) companies.push_back(*found);
    std::string notice;
    // A failed check shows its message and stops here. A notice is only shown, and the package
    // still goes ahead.
    auto targets = package::TargetsFromCompanies(companies, &notice);
    if (!targets) {
        messages.show(QMessageBox::Information, QString::fromStdString(targets.message()));
        return;
    }
    if (!notice.empty()) messages.show(QMessageBox::Information, QString::fromStdString(notice));
    run(package::kDatabaseCompanies, std::move(companies));
}

void NewPackageLauncher::run(int kind, std::vector<company::CCompany> companies, package::CompanyFacts preset) {
    career::CPersonalInfo* record = m_career.ActiveRecord();
    // Every package is built from the active career record, so without one no wizard opens.
    if (!record || m_career.IsEmpty()) {
        messages.show(QMessageBox::Information, m_uiText(kTextEnterCareerFirst));
        return;
    }
    const QString helpFolder = qtPath(m_app.locations().HelpFolder());
    const bool helpAutoOn = m_app.settings().Flag("fWizardHelpAutoOn");
    // An empty list for the database kind means the user picks the companies in the search wizard
    // first.
    if (kind == package::kDatabaseCompanies && companies.empty()) {
        auto* database = dynamic_cast<company::CCompanyDb*>(&m_companies);
        // Only the concrete database supports the search wizard; any other company source quietly
        // does nothing here.
        if (!database) return;
        // Only one new-package wizard may run at a time.
        if (package::ui::RunningNewPackageWizard()) {
            messages.show(QMessageBox::Information, m_uiText(package::kTextOtherWizardRuns));
            return;
        }
        company::ui::RunSearchWizard(*database, m_texts, helpFolder, true, helpAutoOn,
                                     [this](company::ui::CSearchController& search) {
                                         search.FinishedSearch = [this](std::optional<std::vector<company::CCompany>> hits,
                                                                        bool cancelled, bool) {
                                             // A cancelled search, or one with no hits, ends here
                                             // without a package wizard.
                                             if (cancelled || !hits || hits->empty()) return;
                                             // The search wizard closes first; the package wizard follows.
                                             QMetaObject::invokeMethod(this, [this, found = std::move(*hits)]() mutable {
                                                 run(package::kDatabaseCompanies, std::move(found));
                                             }, Qt::QueuedConnection);
                                         };
                                     });
        return;
    }
    package::ui::NewDispatchServices services{m_app.dataRoot() / career::CPersonalInfo::MasterFileName(m_career.Active()),
                                              m_labels,
                                              m_sampleAddresses,
                                              m_store,
                                              m_app.settings(),
                                              m_clock,
                                              m_dates,
                                              m_texts,
                                              helpFolder,
                                              careerWizardOpen};
    package::ui::RunNewPackageWizard(
        std::move(services), kind, std::move(companies), record->JobSearchSituation(), std::move(preset), helpAutoOn,
        [this](package::ui::CNewDispatchController& wizard) {
            wizard.openExternal = openExternal;
            // If the dispatch cannot be created, its status goes back to the wizard and nothing is
            // reported or announced.
            wizard.NewDispatchFinished = [this](package::PackageData& data) -> Status {
                if (const Status created = m_dispatch.CreateDispatch(data); !created) return created;
                // The companion program hears of the folder only once it holds the package.
                if (!m_jobRecordFile.empty())
                    (void)package::ReportPackageFolder(m_jobRecordFile, std::filesystem::absolute(m_store.BasePath(data.name)).parent_path());
                if (packageCreated) packageCreated(data.name);
                return {};
            };
            // Runs after the handlers above are set, so it can see them or replace them.
            if (prepareWizard) prepareWizard(wizard);
        },
        messages);
}

void NewPackageLauncher::importJobRecord(const std::filesystem::path& file) {
    const auto record = package::ReadJobRecordFile(file);
    // An unreadable file gives a warning naming the file and the read error. A record that makes
    // no package is dropped without a message.
    if (!record) {
        messages.show(QMessageBox::Warning,
                      m_uiText(kTextJobFileUnreadable, qtPath(file))
                          .replace(QStringLiteral("%2"), QString::fromStdString(record.error().message)));
        return;
    }
    const auto package = package::PackageFromJobRecord(*record);
    if (!package) return;
    // Stored before run, so the finish handler above knows where to report the new package's
    // folder.
    m_jobRecordFile = std::filesystem::absolute(file);
    // No companies are passed. If the record's kind is database companies, this opens the search
    // wizard first.
    run(package->kind, {}, package->facts);
}

}  // namespace vb::app::ui
