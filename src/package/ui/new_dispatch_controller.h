// The new-package wizard: CNewDispatchController puts its pages on the
// wizard host — company data (want ads and single companies), the résumé
// content, the design with its two previews, the label type and the name
// with a summary — and on Finish hands the package to its caller, which
// stores it (CDispatch::CreateDispatch). A Finish that fails keeps the
// wizard open with everything the user entered and says why.
//
// The wizard works on its own copy of the stored career record (read from
// the career master file), so a career wizard editing the record in place
// is never disturbed; RunNewPackageWizard refuses to start while a career
// wizard is open. Nothing is written before Finish.
//
// Ownership: the controller owns its pages, the host window, the help
// window and the composer; the services belong to the caller and outlive
// the controller.
#pragma once

#include "company/companies.h"
#include "compose/composer.h"
#include "foundation/clock.h"
#include "foundation/fecha.h"
#include "foundation/result.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"
#include "help/ui/texts.h"
#include "isis/space.h"
#include "package/package_data.h"
#include "package/package_store.h"
#include "printing/address_list.h"
#include "printing/labels.h"
#include "wizard/ui/wizard.h"
#include "wizard/wizard_protocol.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vb::help {
class CSimpleHelp;
}

namespace vb::package::ui {

class NewDispatchPage;

struct NewDispatchServices {
    std::filesystem::path careerMasterFile;  // the stored career record (MFN 1), without extension
    printing::CLabels& labels;
    const printing::IAddressList& sampleAddresses;
    const PackageStore& store;  // for the name check
    foundation::Settings& settings;
    const foundation::Clock& clock;
    const foundation::DateFormatter& dates;
    const foundation::TextTable& texts;
    QString helpFolder;
    // Whether the career wizard is open (it must finish first); unset: never.
    std::function<bool()> careerWizardOpen;
};

// Message boxes of the wizard, replaceable by tests: an information,
// warning or error box titled with the program's name, and a Yes/No question.
struct WizardMessages {
    std::function<void(QMessageBox::Icon, const QString&)> show;
    std::function<bool(const QString&)> ask;
    static WizardMessages boxes(help::UiTexts uiText);
};

class CNewDispatchController final : public QObject, public wizard::IWizardController {
    Q_OBJECT
public:
    CNewDispatchController(NewDispatchServices services, QObject* parent = nullptr);
    ~CNewDispatchController() override;

    // Builds and starts the wizard. companies: the targets of kind 0, best
    // first; preset: the company facts of kinds 4 and 5 (cleaned already).
    // Fails when the career record cannot be read.
    Status Create(int kind, std::vector<company::CCompany> companies, int situation, CompanyFacts preset = {},
                  bool helpAutoOn = false);

    // Stores the finished package; a failure keeps the wizard open.
    std::function<Status(PackageData&)> NewDispatchFinished;
    // The user cancelled (answered Yes).
    std::function<void()> Cancelled;
    // Opens a help page in the desktop's browser (the finishing-touch note).
    std::function<void(const QString& url)> openExternal;
    WizardMessages messages;

    int DispatchType() const { return m_kind; }
    int JobSearchSituation() const { return m_situation; }
    int NumOfCompanies() const { return static_cast<int>(m_companies.size()); }
    CompanyFacts& Facts() { return m_facts; }
    std::string& Greeting() { return m_greeting; }
    isis::Space& InfoSpace() { return *m_career; }
    // The prepared selection (set by the data-selection page).
    isis::Record& Selection() { return m_selection; }
    std::string ResumeData, CoverData, ThemeName, DispatchName;
    int LabelId = 1;
    bool ShowFinishingTouch = true;
    void setFreezeWizard(bool frozen);

    const NewDispatchServices& services() const { return m_services; }
    const help::UiTexts& uiText() const { return m_uiText; }
    help::CSimpleHelp* Help() const { return m_help.get(); }
    NewDispatchPage* Page(const std::string& key) const;
    // The help address of a page of NewCorrespondence, with its anchor.
    QString helpUrl(const QString& page, const QString& anchor) const;
    // The situation part of the help pages of steps "data_selection" and "theme_selection".
    QString situationPage() const;

    // IWizardController
    wizard::CWizard* WizardContainer() const override { return m_wizard; }
    long long hWndWizard() const override { return m_hWnd; }
    void beforeUILoad() override;
    bool beforeStep(int) override { return true; }
    void afterStep() override {}
    bool onCancel() override;
    void onRequestHelp() override;
    void onTerminate() override;
    void updateHelp(const std::string& url) override;

private:
    bool finish();

    NewDispatchServices m_services;
    help::UiTexts m_uiText;
    int m_kind = kNoPackage;
    int m_situation = 3;
    std::vector<company::CCompany> m_companies;
    CompanyFacts m_facts;
    std::string m_greeting;
    std::optional<isis::Space> m_career;
    isis::Record m_selection;
    QPointer<wizard::CWizard> m_wizard;
    long long m_hWnd = 0;
    std::unique_ptr<help::CSimpleHelp> m_help;
    std::vector<std::pair<std::string, std::unique_ptr<NewDispatchPage>>> m_pages;
};

// Starts the wizard unless another package wizard runs (raised, with the
// running-wizard notice) or the career wizard is open (the user is asked to
// finish it first). prepare sets the hooks before the wizard is built.
// Returns the running controller, or null when none was started.
CNewDispatchController* RunNewPackageWizard(NewDispatchServices services, int kind,
                                            std::vector<company::CCompany> companies, int situation,
                                            CompanyFacts preset, bool helpAutoOn,
                                            const std::function<void(CNewDispatchController&)>& prepare,
                                            const WizardMessages& messages);
// The running new-package wizard, or null.
CNewDispatchController* RunningNewPackageWizard();

}  // namespace vb::package::ui
