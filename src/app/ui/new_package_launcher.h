// NewPackageLauncher starts the new-package wizard for a kind chosen in the
// start dialog (File > New, "-newpp", the start page's links): a want ad,
// one company the user names, or companies of the database, which first
// runs the search wizard for the targets. "-jfcpkg FILE" reads the companion
// program's job record and starts the wizard filled in. Finished packages
// are created in the window's package object, so the package views open
// them; the folder of each new package is reported back into the job-record
// file once it exists. Everything it uses belongs to the shell.
#pragma once

#include "app/g_app.h"
#include "career/personal_info.h"
#include "company/company_db.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "help/ui/texts.h"
#include "package/dispatch.h"
#include "package/package_store.h"
#include "package/ui/new_dispatch_controller.h"
#include "printing/address_list.h"
#include "printing/labels.h"

#include <QObject>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace vb::app::ui {

class NewPackageLauncher : public QObject {
    Q_OBJECT
public:
    NewPackageLauncher(GApp& app, const foundation::TextTable& texts, company::ICompanyDB& companies,
                       career::CPersonalInfoComposite& career, printing::CLabels& labels,
                       const printing::IAddressList& sampleAddresses, package::PackageStore& store,
                       package::CDispatch& dispatch, QWidget& window, QObject* parent = nullptr);
    ~NewPackageLauncher() override;

    // Starts the wizard for a kind (kind 0 runs the search wizard first).
    void run(int kind, std::vector<company::CCompany> companies = {}, package::CompanyFacts preset = {});
    // A package for every company of a sector (the start dialog's field
    // tab): the sector's companies replace the search wizard. A sector with
    // no companies makes no package and says so.
    void runForSector(const std::string& sectorName);
    // "-jfcpkg FILE": an empty or unknown record does nothing.
    void importJobRecord(const std::filesystem::path& file);

    // Opens a help page outside the program.
    std::function<void(const QString& url)> openExternal;
    // Every new wizard's hooks pass through here first (tests).
    std::function<void(package::ui::CNewDispatchController&)> prepareWizard;
    package::ui::WizardMessages messages;
    // A package was stored.
    std::function<void(const std::string& name)> packageCreated;
    // Whether the career wizard is open (the package wizard waits for it).
    std::function<bool()> careerWizardOpen;

private:
    GApp& m_app;
    const foundation::TextTable& m_texts;
    help::UiTexts m_uiText;
    company::ICompanyDB& m_companies;
    career::CPersonalInfoComposite& m_career;
    printing::CLabels& m_labels;
    const printing::IAddressList& m_sampleAddresses;
    QWidget& m_window;
    package::PackageStore& m_store;
    package::CDispatch& m_dispatch;
    foundation::SystemClock m_clock;
    foundation::EnglishDateFormatter m_dates;
    std::filesystem::path m_jobRecordFile;
};

}  // namespace vb::app::ui
