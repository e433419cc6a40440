#include "package/ui/new_dispatch_pages.h"

#include "career/ui/career_texts.h"
#include "career/ui/detail_dialogs.h"
#include "career/ui/personal_info_picker.h"
#include "compose/ui/design_picker.h"
#include "foundation/text_util.h"
#include "help/ui/texts.h"
#include "package/new_package.h"
#include "package/package_report.h"
#include "package/package_texts.h"
#include "package/package_name.h"
#include "package/ui/new_dispatch_controller.h"
#include "printing/ui/labels_display.h"
#include "wizard/ui/page_title.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace vb::package::ui {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }
std::string std8(const QString& text) { return text.toStdString(); }

QLineEdit* lineBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(200);
    return box;
}

bool movingForward(wizard::CWizard& wizard, int targetStep) { return targetStep < 0 || targetStep > wizard.CurrentStep(); }

}  // namespace

// --- every page -------------------------------------------------------------

QString NewDispatchPage::uiText(int number) const { return m_controller->uiText()(number); }

QString NewDispatchPage::uiText(int number, const QString& arg) const { return m_controller->uiText()(number, arg); }

void NewDispatchPage::Create(wizard::IWizardController& controller) {
    m_controller = static_cast<CNewDispatchController*>(&controller);
    build();
}

void NewDispatchPage::afterPageShow(wizard::CWizard&) { showHelp(helpAddress()); }

void NewDispatchPage::showHelp(const QString& url) { controller().updateHelp(std8(url)); }

QVBoxLayout& NewDispatchPage::frame(const QString& title) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wizard::pageTitle(title, this));
    return *column;
}

// --- company data -------------------------------------------------------------

QString CNewDispatchPage0::anchorPrefix() const {
    return IsWantAdKind(const_cast<CNewDispatchPage0*>(this)->controller().DispatchType()) ? QStringLiteral("answer_")
                                                                                          : QStringLiteral("unknown_");
}

QString CNewDispatchPage0::helpAddress() const {
    return const_cast<CNewDispatchPage0*>(this)->controller().helpUrl(QStringLiteral("NewCorrespondence0.html"),
                                                                      anchorPrefix() + QStringLiteral("intro"));
}

void CNewDispatchPage0::build() {
    const int kind = controller().DispatchType();
    const bool wantAd = IsWantAdKind(kind);
    QVBoxLayout& column = frame(uiText(wantAd ? kTextWantAdPage : kTextCompanyPage));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    jobTitle = lineBox(this, "jobTitle");
    refCode = lineBox(this, "refCode");
    postedIn = lineBox(this, "postedIn");
    companyName = lineBox(this, "companyName");
    contactPosition = lineBox(this, "contactPosition");
    contactName = lineBox(this, "contactName");
    address = new QPlainTextEdit(this);
    address->setObjectName(QStringLiteral("address"));
    address->setTabChangesFocus(true);
    address->setFixedHeight(address->fontMetrics().lineSpacing() * 5 + 12);
    if (wantAd) {
        form->addRow(uiText(kTextJobTitleField), jobTitle);
        form->addRow(uiText(kTextRefCode), refCode);
        form->addRow(uiText(kTextPostedIn), postedIn);
    } else {
        for (QWidget* hidden : {jobTitle, refCode, postedIn}) hidden->hide();
    }
    form->addRow(uiText(kTextCompanyName), companyName);
    form->addRow(uiText(kTextContactPosition), contactPosition);
    form->addRow(uiText(kTextContactName), contactName);
    form->addRow(uiText(kTextAddress), address);
    column.addLayout(form);
    column.addStretch();

    const CompanyFacts& preset = controller().Facts();
    jobTitle->setText(qt(preset.jobTitle));
    refCode->setText(qt(preset.refCode));
    postedIn->setText(qt(preset.postedIn));
    companyName->setText(qt(preset.companyName));
    contactPosition->setText(qt(preset.contactPosition));
    contactName->setText(qt(preset.contactName));
    address->setPlainText(qt(preset.address));

    for (QWidget* box : std::initializer_list<QWidget*>{jobTitle, refCode, postedIn, companyName, contactPosition,
                                                         contactName, address})
        box->installEventFilter(this);
    connect(contactName, &QLineEdit::editingFinished, this, &CNewDispatchPage0::computeGreeting);
    connect(contactName, &QLineEdit::textEdited, this, [this] { m_greetingComputed = false; });
    confirmName = [this](career::CNameParser& parsed) {
        career::ui::CNameDetails dialog(controller().uiText(), window());
        QStringList titles, suffixes;
        for (const std::string& title : career::CNameParser::Titles()) titles << qt(title);
        for (const std::string& suffix : career::CNameParser::Suffixes()) suffixes << qt(suffix);
        dialog.Create(qt(parsed.Treatment()), qt(parsed.Forename()), qt(parsed.Surname()), qt(parsed.Suffix()), titles,
                      suffixes);
        std::array<QString, 4> parts;
        if (dialog.getName(parts) != 1) return false;
        parsed.setTreatment(std8(parts[0]));
        parsed.setForename(std8(parts[1]));
        parsed.setSurname(std8(parts[2]));
        parsed.setSuffix(std8(parts[3]));
        return true;
    };
}

bool CNewDispatchPage0::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        static const std::pair<const char*, const char*> kAnchors[] = {
            {"jobTitle", "job_title"},          {"refCode", "reference"},          {"postedIn", "advertised"},
            {"companyName", "company"},         {"contactPosition", "contact_title"}, {"contactName", "contact_person"},
            {"address", "address"}};
        for (const auto& [box, anchor] : kAnchors)
            if (watched->objectName() == QLatin1String(box))
                showHelp(controller().helpUrl(QStringLiteral("NewCorrespondence0.html"),
                                              anchorPrefix() + QLatin1String(anchor)));
    }
    return QWidget::eventFilter(watched, event);
}

void CNewDispatchPage0::afterPageShow(wizard::CWizard& wizard) {
    NewDispatchPage::afterPageShow(wizard);
    (IsWantAdKind(controller().DispatchType()) ? jobTitle : companyName)->setFocus();
}

void CNewDispatchPage0::computeGreeting() {
    const std::string typed = CleanFactText(std8(contactName->text()), false);
    m_greetingComputed = true;
    if (typed.empty()) {
        controller().Greeting().clear();
        return;
    }
    career::CNameParser parsed;
    parsed.Parse(typed);
    if (parsed.IsWeird() && confirmName) confirmName(parsed);
    contactName->setText(qt(JoinedName(parsed)));
    controller().Greeting() = GreetingFor(parsed, controller().services().texts);
}

bool CNewDispatchPage0::beforePageHide(wizard::CWizard& wizard, int targetStep) {
    if (!movingForward(wizard, targetStep)) return true;
    if (!m_greetingComputed) computeGreeting();
    CompanyFacts typed;
    typed.jobTitle = std8(jobTitle->text());
    typed.refCode = std8(refCode->text());
    typed.postedIn = std8(postedIn->text());
    typed.companyName = std8(companyName->text());
    typed.contactPosition = std8(contactPosition->text());
    typed.contactName = std8(contactName->text());
    typed.address = std8(address->toPlainText());
    const int kind = controller().DispatchType();
    if (const int missing = MissingRequiredFields(kind, typed)) {
        controller().messages.show(QMessageBox::Warning, uiText(missing));
        return false;
    }
    controller().Facts() = FactsForKind(kind, CleanFacts(typed));
    return true;
}

// --- résumé content -------------------------------------------------------------

CNewDispatchPage1::~CNewDispatchPage1() = default;

QString CNewDispatchPage1::helpAddress() const {
    auto& owner = const_cast<CNewDispatchPage1*>(this)->controller();
    return owner.helpUrl(QStringLiteral("NewCorrespondence1") + owner.situationPage(), QStringLiteral("intro"));
}

void CNewDispatchPage1::build() {
    QVBoxLayout& column = frame(uiText(kTextResumeContentPage));
    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("careerContent"));
    tree->setHeaderHidden(true);
    tree->setMinimumSize(460, 260);
    auto* title = new QLineEdit(this);
    auto* contents = new QPlainTextEdit(this);
    contents->setFixedHeight(contents->fontMetrics().lineSpacing() * 4 + 12);
    column.addWidget(tree, 1);
    column.addWidget(title);
    column.addWidget(contents);
    m_picker = std::make_unique<career::ui::CVPersonalInfoPicker>(*tree, *title, *contents, controller().InfoSpace(),
                                                                  controller().services().texts);
}

bool CNewDispatchPage1::beforePageHide(wizard::CWizard&, int) {
    // Only the user's own entries count: the situation flags travel with every selection.
    bool anything = false;
    for (QTreeWidgetItemIterator it(tree); *it && !anything; ++it)
        anything = (*it)->data(0, career::ui::CVPersonalInfoPicker::kOccurrenceRole).toInt() > 0 &&
                   (*it)->checkState(0) == Qt::Checked;
    if (!anything) {
        controller().messages.show(QMessageBox::Information, uiText(kTextNoPersonalData));
        return false;
    }
    const auto& services = controller().services();
    controller().Selection() = m_picker->CommitToShelf(services.settings, services.clock);
    return true;
}

// --- design -------------------------------------------------------------------------

CNewDispatchPage2::~CNewDispatchPage2() { delete m_picker; }

QString CNewDispatchPage2::helpAddress() const {
    auto& owner = const_cast<CNewDispatchPage2*>(this)->controller();
    return owner.helpUrl(QStringLiteral("NewCorrespondence2") + owner.situationPage(), QStringLiteral("intro"));
}

void CNewDispatchPage2::build() {
    m_column = &frame(uiText(kTextDesignPage));
    m_loading = new QLabel(uiText(kTextLoading), this);
    m_loading->setAlignment(Qt::AlignCenter);
    m_loading->hide();
    m_column->addWidget(m_loading, 1);
    setMinimumSize(900, 520);
}

void CNewDispatchPage2::beforePageShow(wizard::CWizard&, int) {
    if (!m_stale && m_picker) return;
    m_loading->show();
    controller().setFreezeWizard(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    createPicker();
    controller().setFreezeWizard(false);
    m_loading->hide();
    m_stale = false;
}

void CNewDispatchPage2::createPicker() {
    delete m_picker;
    m_picker = nullptr;
    controller().ResumeData.clear();
    controller().CoverData.clear();
    controller().ThemeName.clear();
    const auto& services = controller().services();
    m_composer = std::make_unique<compose::ThemeComposer>(compose::ComposerServices{
        services.settings, services.clock, services.dates, services.texts, m_designs, m_sheets});
    compose::PackageFacts facts;
    const CompanyFacts& typed = controller().Facts();
    facts.jobTitle = typed.jobTitle;
    facts.refCode = typed.refCode;
    facts.postedIn = typed.postedIn;
    facts.companyName = typed.companyName;
    facts.contactName = typed.contactName;
    facts.contactPosition = typed.contactPosition;
    facts.address = typed.address;
    facts.greeting = controller().Greeting();
    const int kind = controller().DispatchType();
    const compose::PackageKind composeKind = IsWantAdKind(kind)          ? compose::PackageKind::WantAd
                                             : IsSingleCompanyKind(kind) ? compose::PackageKind::OneCompany
                                                                         : compose::PackageKind::ManyCompanies;
    if (const Status made = m_composer->Create(controller().Selection(), facts, composeKind,
                                               controller().JobSearchSituation());
        !made) {
        controller().messages.show(QMessageBox::Critical, qt(made.message()));
        return;
    }
    m_picker = new compose::ui::DesignPicker(*m_composer, services.texts, {}, {}, this);
    m_picker->list()->setToolTip(uiText(kTextDesignTip));
    m_column->addWidget(m_picker, 1);
    connect(m_picker, &compose::ui::DesignPicker::startCreatingDocs, this, [this] {
        controller().setFreezeWizard(true);
        themeChosen();
    });
    connect(m_picker, &compose::ui::DesignPicker::endCreatingDocs, this, [this] { controller().setFreezeWizard(false); });
    connect(m_picker, &compose::ui::DesignPicker::finishedCover, this,
            [this](const QByteArray& rtf) { controller().CoverData = rtf.toStdString(); });
    connect(m_picker, &compose::ui::DesignPicker::finishedResume, this,
            [this](const QByteArray& rtf) { controller().ResumeData = rtf.toStdString(); });
    connect(m_picker, &compose::ui::DesignPicker::compositionFailed, this, [this](const QString& message) {
        controller().ResumeData.clear();
        controller().CoverData.clear();
        controller().ThemeName.clear();
        controller().messages.show(QMessageBox::Critical, message);
    });
}

void CNewDispatchPage2::themeChosen() {
    controller().ResumeData.clear();
    controller().CoverData.clear();
    QTreeWidgetItem* cell = m_picker->list()->currentItem();
    const compose::CTheme* theme = m_picker->themeOf(cell);
    if (!theme || !cell->parent()) {
        controller().ThemeName.clear();
        return;
    }
    controller().ThemeName = std8(cell->parent()->text(0)) + " " + foundation::TrimEx(theme->OrientationName()) + " " +
                             theme->StyleSheet();
}

bool CNewDispatchPage2::beforePageHide(wizard::CWizard& wizard, int targetStep) {
    if (!movingForward(wizard, targetStep)) {
        // Earlier pages may change the facts or the selection: compose afresh.
        m_stale = true;
        return true;
    }
    if (controller().ThemeName.empty() || controller().ResumeData.empty() || controller().CoverData.empty()) {
        controller().messages.show(QMessageBox::Warning, uiText(kTextNoDesign));
        return false;
    }
    return true;
}

// --- label type ------------------------------------------------------------------------

QString CNewDispatchPage3::helpAddress() const {
    return const_cast<CNewDispatchPage3*>(this)->controller().helpUrl(QStringLiteral("NewCorrespondence3.html"),
                                                                      QStringLiteral("intro"));
}

void CNewDispatchPage3::build() {
    QVBoxLayout& column = frame(uiText(kTextLabelPage));
    const auto& services = controller().services();
    m_labels =
        new printing::ui::CVLabelsDisplay(controller().uiText(), services.labels, services.sampleAddresses, this);
    if (services.labels.Count() > 0) m_labels->SetSelectedLabelId(1);
    column.addWidget(m_labels, 1);
}

bool CNewDispatchPage3::beforePageHide(wizard::CWizard& wizard, int targetStep) {
    if (!movingForward(wizard, targetStep)) return true;
    if (controller().services().labels.Count() == 0) {
        controller().messages.show(QMessageBox::Warning, uiText(kTextNoLabel));
        return false;
    }
    controller().LabelId = m_labels->SelectedLabelId();
    return true;
}

// --- name and summary --------------------------------------------------------------------

QString CNewDispatchPage4::helpAddress() const {
    return const_cast<CNewDispatchPage4*>(this)->controller().helpUrl(QStringLiteral("NewCorrespondence4.html"),
                                                                      QStringLiteral("intro"));
}

void CNewDispatchPage4::build() {
    QVBoxLayout& column = frame(uiText(career::ui::kTextAllInformationGiven));
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("summary"));
    summary->setWordWrap(true);
    summary->setTextFormat(Qt::PlainText);
    column.addWidget(summary);
    column.addSpacing(8);
    auto* prompt = new QLabel(uiText(kTextNamePrompt), this);
    prompt->setWordWrap(true);
    column.addWidget(prompt);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(uiText(kTextNameField), this);
    name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("packageName"));
    label->setBuddy(name);
    row->addWidget(label);
    row->addWidget(name, 1);
    column.addLayout(row);
    finishingTouch = new QCheckBox(uiText(kTextShowNote), this);
    finishingTouch->setChecked(true);
    column.addWidget(finishingTouch);
    column.addStretch();
    connect(name, &QLineEdit::textEdited, this, &CNewDispatchPage4::nameEdited);
    connect(name, &QLineEdit::returnPressed, this, [this] {
        if (auto* host = controller().WizardContainer()) host->cancelOrFinish();
    });
}

void CNewDispatchPage4::nameEdited(const QString& text) {
    // Measured as the name check at Finish measures it.
    if (text.toStdString().size() > kMaxPackageNameLength) {
        const int cursor = name->cursorPosition();
        name->setText(m_acceptedName);
        name->setCursorPosition(std::min(cursor, static_cast<int>(m_acceptedName.size())));
        controller().messages.show(QMessageBox::Information, uiText(kTextNameTooLong, text));
        return;
    }
    m_acceptedName = text;
    updateController();
}

void CNewDispatchPage4::updateController() {
    controller().DispatchName = foundation::TrimEx(std8(name->text()));
    controller().ShowFinishingTouch = finishingTouch->isChecked();
}

void CNewDispatchPage4::beforePageShow(wizard::CWizard&, int) {
    const auto& services = controller().services();
    const int label = controller().LabelId;
    const std::string labelName =
        label >= 1 && label <= services.labels.Count() ? services.labels.Item(label).Name : std::string();
    summary->setText(qt(PackageSummary(controller().DispatchType(), controller().Facts().companyName,
                                       controller().NumOfCompanies(), controller().ThemeName, labelName,
                                       services.texts)));
}

bool CNewDispatchPage4::beforePageHide(wizard::CWizard&, int) {
    updateController();
    return true;
}

}  // namespace vb::package::ui
