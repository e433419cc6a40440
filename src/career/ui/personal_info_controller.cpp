#include "career/ui/personal_info_controller.h"

#include "career/career_record.h"
#include "career/ui/career_texts.h"
#include "career/ui/detail_dialogs.h"
#include "career/ui/personal_info_pages.h"
#include "career/ui/repeatable_field.h"
#include "foundation/resources.h"
#include "foundation/text_util.h"
#include "isis/gisis.h"
#include "help/ui/tabbed_help.h"
#include "help/ui/link_label.h"
#include "help/ui/wait_cursor.h"
#include "wizard/ui/window_placement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScreen>
#include <QUrl>
#include <filesystem>
#include <system_error>

namespace vb::career::ui {
namespace {

std::string readStored(std::string_view stored) {
    std::string value(stored.substr(0, 8192));
    if (const size_t nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
    return isis::GIsis::UnescapeDesignChars(isis::GIsis::UnescapeIsisChars(value));
}

// The boxes never let the reserved characters in, so only the escapes remain.
std::string storeEscaped(const QString& text) {
    return isis::GIsis::EscapeDesignChars(isis::GIsis::EscapeIsisChars(text.toStdString()));
}

// Added with "t" when missing each time the wizard opens, in this order.
constexpr isis::Tag kDefaultFlags[] = {tags::kFirstJob, tags::kTitleGlyph, tags::kWizardFlag37, tags::kWizardFlag36,
                                       tags::kWizardFlag31};

constexpr int kTextHelpPageNotWritten = 32505;

constexpr const char* kHelpPages[] = {"personalInfo0.html", "personalInfo0Banner.html", "personalInfo1.html",
                                      "personalInfo2.html", "personalInfo3.html",       "personalInfo4.html",
                                      "personalInfo5.html", "personalInfo6.html",       "personalInfo7.html",
                                      "personalInfo8.html"};

// The wizard's steps, one page of each type in step order.
template <class... Page>
std::vector<std::unique_ptr<CPersonalInfoPageBase>> makePages(CPersonalInfoController& controller) {
    std::vector<std::unique_ptr<CPersonalInfoPageBase>> pages;
    (pages.push_back(std::make_unique<Page>(controller)), ...);
    return pages;
}

}  // namespace

QString WriteCareerHelpPages(const help::UiTexts& uiText, const QString& helpFolder) {
    const QDir folder(QDir(helpFolder).filePath(QStringLiteral("PersonalInfo")));
    std::error_code error;
    std::filesystem::create_directories(folder.path().toStdString(), error);
    if (error)
        return uiText(kTextHelpPageNotWritten)
            .arg(QDir::toNativeSeparators(folder.path()), QString::fromStdString(error.message()));
    for (const char* name : kHelpPages) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (QFile::exists(path)) continue;
        const auto page = resources::find(std::string("career_ui/help/PersonalInfo/") + name);
        if (!page) continue;
        // Written beside the page and renamed into place, so a page cut short
        // (full disk) never stays behind as if it were complete. Unbuffered:
        // a buffered QSaveFile loses the error of the flush at commit and
        // would rename the short page into place.
        QSaveFile file(path);
        const bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
                             file.write(page->data(), static_cast<qint64>(page->size())) ==
                                 static_cast<qint64>(page->size());
        const QString reason = file.errorString();
        if (!written || !file.commit())
            return uiText(kTextHelpPageNotWritten).arg(QDir::toNativeSeparators(path), reason);
    }
    return {};
}

CPersonalInfoController::CPersonalInfoController(help::UiTexts uiText, CPersonalInfo& info, QString helpFolder,
                                                 QObject* parent)
    : QObject(parent), m_uiText(uiText), m_info(info), m_helpFolder(std::move(helpFolder)) {}

CPersonalInfoController::~CPersonalInfoController() {
    if (m_help) m_help->Zap();
    if (m_wizard) {
        m_closed = true;
        m_wizard->close();
        delete m_wizard.data();
    }
}

QString CPersonalInfoController::helpUrl(const QString& page, const QString& anchor) const {
    QString url = QUrl::fromLocalFile(QDir(m_helpFolder).filePath(QStringLiteral("PersonalInfo/") + page)).toString();
    if (!anchor.isEmpty()) url += QChar('#') + anchor;
    return url;
}

void CPersonalInfoController::EditShelf(const std::function<void(isis::Record&)>& edit) {
    isis::Record record = InfoSpace().record(0);
    edit(record);
    // A record grown past the engine's limits keeps its earlier contents; the user hears why.
    if (const Status placed = InfoSpace().put(0, std::move(record)); !placed)
        reportProblem(QString::fromStdString(placed.message()));
}

void CPersonalInfoController::reportProblem(const QString& message) {
    if (ReportProblem)
        ReportProblem(message);
    else
        QMessageBox::warning(nullptr, text::AppTitle(m_uiText), message);
}

help::CHelp* CPersonalInfoController::Help() const { return m_help.get(); }

CPersonalInfoPageBase* CPersonalInfoController::Page(int step) const {
    return step >= 1 && step <= static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(step - 1)].get()
                                                                  : nullptr;
}

void CPersonalInfoController::Create(bool helpAutoOn) {
    // Earlier unsaved edits are dropped: the wizard starts from the file.
    // When the file cannot be read again, the wizard shows what it holds.
    if (const Status reloaded = m_info.Reload(); !reloaded) reportProblem(QString::fromStdString(reloaded.message()));
    EditShelf([](isis::Record& record) {
        for (isis::Tag tag : kDefaultFlags)
            if (record.occurrenceCount(tag) == 0) record.add(tag, "t");
    });
    // The wizard works without its help pages; the user learns why the help
    // pane stays empty.
    if (const QString problem = WriteCareerHelpPages(m_uiText, m_helpFolder); !problem.isEmpty())
        reportProblem(problem);

    m_wizard = new wizard::CWizard(m_uiText);
    m_wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    m_wizard->setObjectName(QStringLiteral("careerWizard"));
    m_wizard->Create(m_uiText(kTextHelp), m_uiText(kTextPrevious), m_uiText(kTextNext), m_uiText(kTextFinish),
                     m_uiText(kTextStop), m_uiText(kTextWizard), m_uiText(kTextCareerInformation), 116, this);
    m_hWnd = static_cast<long long>(m_wizard->winId());
    place();
    m_wizard->setAutoCenterOnResize(false);
    m_help = std::make_unique<help::CHelp>(
        m_uiText, ReadWarnSetting ? ReadWarnSetting : [] { return true; },
        StoreWarnSetting ? StoreWarnSetting : [](bool) {});
    if (ConnectAdvice) ConnectAdvice(*m_help);
    m_help->Create(m_wizard);

    m_pages = makePages<CPersonalInfoPage0, CPersonalInfoPage1, CPersonalInfoPage2, CPersonalInfoPage3,
                        CPersonalInfoPage4, CPersonalInfoPage5, CPersonalInfoPage6, CPersonalInfoPage7,
                        CPersonalInfoPage8>(*this);
    for (size_t i = 0; i < m_pages.size(); ++i) m_wizard->addPage(*m_pages[i], static_cast<int>(i + 1));
    m_wizard->Start();
    place();
    if (helpAutoOn) m_help->display();
}

void CPersonalInfoController::place() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !m_wizard) return;
    const QRect area = screen->availableGeometry();
    wizard::moveFrameTo(*m_wizard, QPoint(area.left() + (area.width() - m_wizard->frameGeometry().width()) / 2, area.top()));
}

void CPersonalInfoController::beforeUILoad() {
    if (m_wizard) m_hWnd = static_cast<long long>(m_wizard->winId());
}

void CPersonalInfoController::onRequestHelp() {
    if (m_help) m_help->display();
}

void CPersonalInfoController::updateHelp(const std::string& url) {
    if (m_help) m_help->showHelp(QString::fromStdString(url));
}

void CPersonalInfoController::save() {
    Status saved;
    {
        const help::WaitCursor wait;
        QApplication::processEvents();
        if (auto* page = Page(m_wizard->CurrentStep())) page->saveToShelf();
        saved = m_info.Save();
    }
    if (!saved.ok()) QMessageBox::critical(nullptr, text::AppTitle(m_uiText), QString::fromStdString(saved.message()));
}

bool CPersonalInfoController::onCancel() {
    const bool lastStep = m_wizard->CurrentStep() >= m_wizard->StepCount();
    m_wizard->hide();
    if (m_help) m_help->Zap();
    bool saved = lastStep;
    if (!lastStep) {
        saved = AskToSave ? AskToSave()
                          : QMessageBox::question(nullptr, text::AppTitle(m_uiText), m_uiText(kTextSaveChanges),
                                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    if (saved) save();
    m_info.WizardFinished(saved);
    if (PersonalInfoChanged) PersonalInfoChanged(saved);
    m_hWnd = 0;
    return true;
}

void CPersonalInfoController::onTerminate() {
    if (m_help) m_help->Zap();
    if (RefreshMainWindow) RefreshMainWindow();
    if (m_wizard) m_wizard->deleteLater();
}

QString CPersonalInfoController::getNonRepField(isis::Tag tag) const {
    const std::string* value = m_info.Space().record(0).occurrence(tag, 1);
    return value ? QString::fromStdString(readStored(*value)) : QString();
}

void CPersonalInfoController::SaveNonRepField(isis::Tag tag, const QString& text) {
    EditShelf([&](isis::Record& record) {
        record.remove(tag);
        record.add(tag, storeEscaped(text));
    });
}

QStringList CPersonalInfoController::getSimpleRepField(isis::Tag tag) const {
    QStringList values;
    for (std::string_view stored : m_info.Space().record(0).occurrences(tag)) values << QString::fromStdString(readStored(stored));
    return values;
}

void CPersonalInfoController::saveSimpleRepField(const QString& text, isis::Tag tag) {
    const std::string escaped = storeEscaped(QString::fromStdString(foundation::TrimEx(text.toStdString())));
    EditShelf([&](isis::Record& record) {
        record.remove(tag);
        for (const std::string& line : foundation::Parse(escaped, "\r\n"))
            if (!line.empty()) record.add(tag, line);
    });
}

void CPersonalInfoController::showAchievements(QPlainTextEdit& target, const std::vector<QLineEdit*>& boxes) {
    QStringList lines;
    for (const QLineEdit* box : boxes) {
        const QString text = box->text();
        if (!text.trimmed().isEmpty()) lines << text;
    }
    target.setPlainText(lines.join(QChar('\n')).trimmed());
}

void CPersonalInfoController::saveAchievements(const QString& text, const std::vector<QLineEdit*>& boxes) {
    std::string occurrence;
    StoreAchievements(occurrence, text.toStdString());
    for (size_t i = 0; i < boxes.size(); ++i) {
        const char code = static_cast<char>(kFirstAchievement + static_cast<int>(i));
        boxes[i]->setText(QString::fromStdString(foundation::GetSubField(occurrence, code)));
    }
}

void CPersonalInfoController::ActivatePictureBox(QLabel& image, int n) {
    if (image.property("iconNumber").toInt() == n) SetSectionIcon(image, n + 20);
}

void CPersonalInfoController::DeactivatePictureBox(QLabel& image, int n) {
    if (image.property("iconNumber").toInt() == n + 20) SetSectionIcon(image, n);
}

void CPersonalInfoController::processChange(CVRepeatableFieldNavigator& navigator, QLabel& image, int n) {
    if (navigator.State() == CVRepeatableFieldNavigator::kNone) navigator.CreateFirst();
    ActivatePictureBox(image, n);
}

void CPersonalInfoController::makeExplainRepFieldNav(const QString& singular, const QString& plural, QLabel& label,
                                                     int fontSize) {
    help::CVLink::Create(
        label, m_uiText(kTextHowToEnter, singular),
        [this, singular, plural, &label] {
            CExplainRepFieldNav explain;
            explain.Create(singular, plural);
            explain.Exec(m_uiText, label.window());
        },
        QStringLiteral("Arial"), fontSize, QColor(0, 0, 255), true);
}

bool CareerWizardSlot::IsOpen() const { return m_running && m_running->hWndWizard() != 0; }

CPersonalInfoController* CareerWizardSlot::Run(CPersonalInfo& info, const QString& helpFolder, bool helpAutoOn,
                                               std::function<void(bool saved)> onClosed,
                                               const std::function<void(CPersonalInfoController&)>& prepare) {
    if (m_running && m_running->WizardContainer()) {
        m_running->WizardContainer()->raise();
        m_running->WizardContainer()->activateWindow();
        return m_running;
    }
    auto* controller = new CPersonalInfoController(m_uiText, info, helpFolder);
    controller->PersonalInfoChanged = std::move(onClosed);
    controller->RefreshMainWindow = [controller] { controller->deleteLater(); };
    m_running = controller;
    if (prepare) prepare(*controller);
    controller->Create(helpAutoOn);
    return controller;
}

}  // namespace vb::career::ui
