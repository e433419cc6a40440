#include "app/ui/new_package_launcher.h"

#include "company/ui/search_controller.h"
#include "help/texts.h"
#include "package/companion_import.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vb::app::ui {
namespace {

using help::uiText;

constexpr int kTextEnterCareerFirst = 36538, kTextJobFileUnreadable = 36540;

QString qtPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

NewPackageLauncher::NewPackageLauncher(GApp& app, const foundation::TextTable& texts, company::ICompanyDB& companies,
                                       career::CPersonalInfoComposite& career, printing::CLabels& labels,
                                       const printing::IAddressList& sampleAddresses, QWidget& window, QObject* parent)
    : QObject(parent),
      m_app(app),
      m_texts(texts),
      m_companies(companies),
      m_career(career),
      m_labels(labels),
      m_sampleAddresses(sampleAddresses),
      m_window(window),
      m_store(std::make_unique<package::PackageStore>(app.locations().PackagesFolder())),
      m_dispatch(std::make_unique<package::CDispatch>(
          package::DispatchServices{*m_store, companies, texts, m_clock, m_dates})) {
    chooseKind = [this] { return askKind(); };
}

NewPackageLauncher::~NewPackageLauncher() = default;

std::optional<int> NewPackageLauncher::askKind() {
    QDialog dialog(&m_window);
    dialog.setWindowTitle(uiText(36030));
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel(uiText(36534), &dialog));
    QButtonGroup group(&dialog);
    const std::pair<int, int> choices[] = {{package::kWantAd, 36535},
                                           {package::kDirectSolicitation, 36536},
                                           {package::kDatabaseCompanies, 36537}};
    for (const auto& [kind, text] : choices) {
        auto* button = new QRadioButton(uiText(text), &dialog);
        button->setEnabled(kind != package::kDatabaseCompanies || !m_companies.IsNull());
        group.addButton(button, kind);
        column->addWidget(button);
    }
    group.button(package::kWantAd)->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return group.checkedId();
}

void NewPackageLauncher::chooseAndRun() {
    if (const auto kind = chooseKind()) run(*kind);
}

void NewPackageLauncher::run(int kind, std::vector<company::CCompany> companies, package::CompanyFacts preset) {
    career::CPersonalInfo* record = m_career.ActiveRecord();
    if (!record || m_career.IsEmpty()) {
        messages.show(QMessageBox::Information, uiText(kTextEnterCareerFirst));
        return;
    }
    const QString helpFolder = qtPath(m_app.locations().HelpFolder());
    const bool helpAutoOn = m_app.settings().Flag("fWizardHelpAutoOn");
    if (kind == package::kDatabaseCompanies && companies.empty()) {
        auto* database = dynamic_cast<company::CCompanyDb*>(&m_companies);
        if (!database) return;
        if (package::ui::RunningNewPackageWizard()) {
            messages.show(QMessageBox::Information, uiText(36532));
            return;
        }
        company::ui::RunSearchWizard(*database, m_texts, helpFolder, true, helpAutoOn,
                                     [this](company::ui::CSearchController& search) {
                                         search.FinishedSearch = [this](std::optional<std::vector<company::CCompany>> hits,
                                                                        bool cancelled, bool) {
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
                                              *m_store,
                                              m_app.settings(),
                                              m_clock,
                                              m_dates,
                                              m_texts,
                                              helpFolder};
    package::ui::RunNewPackageWizard(
        std::move(services), kind, std::move(companies), record->JobSearchSituation(), std::move(preset), helpAutoOn,
        [this](package::ui::CNewDispatchController& wizard) {
            wizard.openExternal = openExternal;
            wizard.NewDispatchFinished = [this](package::PackageData& data) -> Status {
                if (const Status created = m_dispatch->CreateDispatch(data); !created) return created;
                // The companion program hears of the folder only once it holds the package.
                if (!m_jobRecordFile.empty())
                    (void)package::ReportPackageFolder(m_jobRecordFile, std::filesystem::absolute(m_store->BasePath(data.name)).parent_path());
                if (packageCreated) packageCreated(data.name);
                return {};
            };
            if (prepareWizard) prepareWizard(wizard);
        },
        messages);
}

void NewPackageLauncher::importJobRecord(const std::filesystem::path& file) {
    const auto record = package::ReadJobRecordFile(file);
    if (!record) {
        messages.show(QMessageBox::Warning, uiText(kTextJobFileUnreadable, qtPath(file)).replace(
                                                QStringLiteral("%2"), QString::fromStdString(record.error().message)));
        return;
    }
    const auto package = package::PackageFromJobRecord(*record);
    if (!package) return;
    m_jobRecordFile = std::filesystem::absolute(file);
    run(package->kind, {}, package->facts);
}

}  // namespace vb::app::ui
