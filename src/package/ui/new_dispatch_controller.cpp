#include "package/ui/new_dispatch_controller.h"

#include "career/personal_info.h"
#include "career/ui/personal_info_controller.h"
#include "help/ui/help_window.h"
#include "help/ui/texts.h"
#include "package/dispatch.h"
#include "package/new_package.h"
#include "package/package_name.h"
#include "package/package_report.h"
#include "package/package_texts.h"
#include "package/ui/new_dispatch_pages.h"

#include <QApplication>
#include <QDir>
#include <QUrl>

namespace vb::package::ui {
namespace {

constexpr int kTextHelp = 5001, kTextBack = 5003, kTextNext = 5004, kTextFinish = 5006, kTextCancel = 36019;
constexpr int kTextWizard = 2001, kTextAppTitle = 37008;
constexpr int kTextCancelQuestion = 36528, kTextCreateFailed = 36533;
constexpr int kTextFinishCareerFirst = 36529;
constexpr int kDecorationPicture = 170;

QPointer<CNewDispatchController> g_running;

int decorationText(int kind) {
    if (kind == kWantAd) return kTextWantAd;
    if (kind == kDirectSolicitation) return kTextUnknownCompany;
    return kTextNewPackage;
}

}  // namespace

WizardMessages WizardMessages::boxes(help::UiTexts uiText) {
    WizardMessages messages;
    messages.show = [uiText](QMessageBox::Icon icon, const QString& text) {
        QMessageBox box(icon, uiText(kTextAppTitle), text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    };
    messages.ask = [uiText](const QString& text) {
        return QMessageBox::question(QApplication::activeWindow(), uiText(kTextAppTitle), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    return messages;
}

CNewDispatchController::CNewDispatchController(NewDispatchServices services, QObject* parent)
    : QObject(parent),
      messages(WizardMessages::boxes(help::UiTexts(services.texts))),
      m_services(std::move(services)),
      m_uiText(m_services.texts) {}

CNewDispatchController::~CNewDispatchController() {
    if (m_help) m_help->Zap();
    if (m_wizard) delete m_wizard.data();
}

NewDispatchPage* CNewDispatchController::Page(const std::string& key) const {
    for (const auto& [pageKey, page] : m_pages)
        if (pageKey == key) return page.get();
    return nullptr;
}

QString CNewDispatchController::helpUrl(const QString& page, const QString& anchor) const {
    return QUrl::fromLocalFile(QDir(m_services.helpFolder).filePath(QStringLiteral("NewCorrespondence/") + page))
               .toString() +
           QChar('#') + anchor;
}

QString CNewDispatchController::situationPage() const {
    switch (m_situation) {
        case 0: return QStringLiteral("NoExperience.html");
        case 2: return QStringLiteral("Old.html");
        case 1: case 4: case 5: case 6: return QStringLiteral("LittleExperience.html");
        default: return QStringLiteral("LongExperience.html");
    }
}

Status CNewDispatchController::Create(int kind, std::vector<company::CCompany> companies, int situation,
                                      CompanyFacts preset, bool helpAutoOn) {
    m_kind = kind;
    m_situation = situation;
    m_companies = std::move(companies);
    m_facts = FactsForKind(kind, CleanFacts(preset));

    // A copy of the stored record: an open career wizard edits its own shelf.
    isis::SpaceOptions options;
    options.readOnly = true;
    auto career = isis::Space::open(m_services.careerMasterFile, options);
    if (!career) return career.error();
    m_career.emplace(std::move(*career));
    m_career->setShelfCount(career::CPersonalInfo::kShelfCount);
    for (int shelf = 0; shelf < career::CPersonalInfo::kShelfCount; ++shelf)
        if (const Status sized = m_career->setShelfSize(shelf, career::CPersonalInfo::kShelfSize); !sized) return sized;
    if (const Status read = m_career->read(0, career::CPersonalInfo::kRecordMfn); !read) return read;

    m_wizard = new wizard::CWizard(m_uiText);
    m_wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    m_wizard->setObjectName(QStringLiteral("newPackageWizard"));
    m_wizard->Create(m_uiText(kTextHelp), m_uiText(kTextBack), m_uiText(kTextNext), m_uiText(kTextFinish),
                     m_uiText(kTextCancel), m_uiText(kTextWizard), m_uiText(decorationText(kind)), kDecorationPicture,
                     this);
    m_wizard->setAutoCenterOnResize(false);
    m_help = std::make_unique<help::CSimpleHelp>(m_uiText);
    m_help->Create(m_wizard);

    // Every kind that addresses one company starts with its data, also the
    // companion kinds, so their required fields and greeting are checked.
    if (IsSingleCompanyKind(kind)) m_pages.emplace_back("initial", std::make_unique<CNewDispatchPage0>());
    m_pages.emplace_back("data_selection", std::make_unique<CNewDispatchPage1>());
    m_pages.emplace_back("theme_selection", std::make_unique<CNewDispatchPage2>());
    m_pages.emplace_back("label_selection", std::make_unique<CNewDispatchPage3>());
    m_pages.emplace_back("goodbye", std::make_unique<CNewDispatchPage4>());
    for (auto& [key, page] : m_pages) m_wizard->addPage(*page, key);
    m_wizard->Start();
    if (helpAutoOn) m_help->display();
    return {};
}

void CNewDispatchController::setFreezeWizard(bool frozen) {
    if (m_wizard) m_wizard->setFrozen(frozen);
}

void CNewDispatchController::beforeUILoad() {
    if (m_wizard) m_hWnd = static_cast<long long>(m_wizard->winId());
}

void CNewDispatchController::onRequestHelp() {
    if (m_help) m_help->display();
}

void CNewDispatchController::updateHelp(const std::string& url) {
    if (m_help) m_help->showHelp(QString::fromStdString(url));
}

bool CNewDispatchController::finish() {
    if (auto* last = Page("goodbye")) last->updateController();
    const Status named = CheckNewPackageName(DispatchName, m_services.store, m_services.texts);
    if (!named) {
        const int code = named.error().code;
        messages.show(code == kNameBadCharacter ? QMessageBox::Critical : QMessageBox::Warning,
                      QString::fromStdString(named.message()));
        return false;
    }
    PackageData data;
    data.name = DispatchName;
    data.kind = m_kind;
    data.labelId = LabelId;
    if (LabelId >= 1 && LabelId <= m_services.labels.Count()) data.labelName = m_services.labels.Item(LabelId).Name;
    data.resume = ResumeData;
    data.cover = CoverData;
    data.facts = m_facts;
    if (m_kind == kDatabaseCompanies) {
        auto targets = TargetsFromCompanies(m_companies, nullptr);
        if (!targets) {
            messages.show(QMessageBox::Critical,
                          m_uiText(kTextCreateFailed, QString::fromStdString(targets.error().message)));
            return false;
        }
        data.targets = std::move(*targets);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status created = NewDispatchFinished ? NewDispatchFinished(data) : Status::failure("nothing stores packages");
    QApplication::restoreOverrideCursor();
    if (!created) {
        messages.show(QMessageBox::Critical, m_uiText(kTextCreateFailed, QString::fromStdString(created.message())));
        return false;
    }
    if (ShowFinishingTouch && openExternal)
        openExternal(QUrl::fromLocalFile(QDir(m_services.helpFolder).filePath(QStringLiteral("ResumeFinishingTouch.html")))
                         .toString());
    return true;
}

bool CNewDispatchController::onCancel() {
    const bool lastStep = m_wizard->CurrentStep() >= m_wizard->StepCount();
    if (lastStep) {
        if (!finish()) return false;
    } else {
        if (!messages.ask(m_uiText(kTextCancelQuestion))) return false;
        if (Cancelled) Cancelled();
    }
    m_hWnd = 0;
    m_wizard->hide();
    if (m_help) m_help->Zap();
    return true;
}

void CNewDispatchController::onTerminate() {
    if (m_help) m_help->Zap();
    m_hWnd = 0;
    if (m_wizard) m_wizard->deleteLater();
    deleteLater();
}

CNewDispatchController* RunningNewPackageWizard() {
    return g_running && g_running->hWndWizard() ? g_running.data() : nullptr;
}

CNewDispatchController* RunNewPackageWizard(NewDispatchServices services, int kind,
                                            std::vector<company::CCompany> companies, int situation,
                                            CompanyFacts preset, bool helpAutoOn,
                                            const std::function<void(CNewDispatchController&)>& prepare,
                                            const WizardMessages& messages) {
    const help::UiTexts uiText(services.texts);
    if (CNewDispatchController* running = RunningNewPackageWizard()) {
        running->WizardContainer()->raise();
        running->WizardContainer()->activateWindow();
        messages.show(QMessageBox::Information, uiText(kTextOtherWizardRuns));
        return nullptr;
    }
    if (services.careerWizardOpen && services.careerWizardOpen()) {
        messages.show(QMessageBox::Information, uiText(kTextFinishCareerFirst));
        return nullptr;
    }
    auto* controller = new CNewDispatchController(std::move(services));
    controller->messages = messages;
    if (prepare) prepare(*controller);
    if (const Status created = controller->Create(kind, std::move(companies), situation, std::move(preset), helpAutoOn);
        !created) {
        messages.show(QMessageBox::Critical, uiText(kTextCreateFailed, QString::fromStdString(created.message())));
        delete controller;
        return nullptr;
    }
    g_running = controller;
    return controller;
}

}  // namespace vb::package::ui
