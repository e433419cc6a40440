#include "app/ui/package_views.h"

#include "app/ui/main_window.h"
#include "app/ui/start_dialog.h"
#include "document/rtf_text.h"
#include "help/ui/texts.h"
#include "package/package_name.h"
#include "package/package_report.h"
#include "package/package_texts.h"
#include "package/ui/package_manager.h"
#include "printing/labels.h"
#include "printing/ui/labels_display.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace vb::app::ui {
namespace {

using C = Command;
constexpr int kTextProgram = 30300, kTextSaveChanges = 36044, kTextLoadError = 36045, kTextConfirmDelete = 36046,
              kTextReplace = 36048, kTextErrorTitle = 36049, kTextReportTitle = 30462,
              kTextNamesChanged = 36050;
constexpr int kMensajeSaving = 8;
constexpr char kCaptionSeparator[] = "  ~ ";

std::string rtfLine(std::string_view text) {
    std::string out;
    document::appendRtfUnicode(out, document::escapeRtfText(text));
    return out;
}

// The card of the one company of a want ad or a direct solicitation.
std::string singleCompanyCard(const help::UiTexts& uiText, const package::CompanyFacts& f, bool wantAd) {
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Verdana;}{\\f1\\fswiss Tahoma;}}"
                      "{\\colortbl;\\red0\\green51\\blue102;\\red102\\green102\\blue102;}\\f0\\fs40\\cf1\\b " +
                      rtfLine(f.companyName) + "\\b0\\par\\f1\\fs24\\cf2\\i " +
                      uiText(wantAd ? package::kTextWantAd : package::kTextSolicitation).toStdString() + "\\i0\\par\\cf0\\par ";
    std::string address = f.address;
    for (std::size_t at = address.find('\n'); at != std::string::npos; at = address.find('\n', at + 1)) address.replace(at, 1, "\r");
    std::size_t start = 0;
    for (std::size_t end; (end = address.find('\r', start)) != std::string::npos; start = end + 1)
        rtf += rtfLine(address.substr(start, end - start)) + "\\line ";
    rtf += rtfLine(address.substr(start)) + "\\par\\par ";
    const auto row = [&rtf, &uiText](int label, const std::string& value) {
        if (!value.empty()) rtf += "\\i " + rtfLine(uiText(label).toStdString()) + "\\i0  " + rtfLine(value) + "\\par ";
    };
    row(package::kTextContactPosition, f.contactPosition);
    row(package::kTextContactName, f.contactName);
    if (wantAd) {
        row(package::kTextJobTitle, f.jobTitle);
        row(package::kTextRefCode, f.refCode);
        row(package::kTextPostedIn, f.postedIn);
    }
    return rtf + "}";
}

}  // namespace

PackageViews::PackageViews(FMain& window, package::CDispatch& dispatch, package::PackageStore& store,
                           RecentPackages& recent, company::ICompanyDB& database, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_uiText(window.uiText()),
      m_dispatch(dispatch),
      m_store(store),
      m_recent(recent),
      m_db(database) {
    ask = [this](const QString& question) {
        const auto answer = QMessageBox::question(&m_window, m_uiText(kTextProgram), question,
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return answer == QMessageBox::Yes ? 1 : answer == QMessageBox::No ? 0 : -1;
    };
    error = [this](const QString& title, const QString& text) { QMessageBox::critical(&m_window, title, text); };
    wire();
}

void PackageViews::wire() {
    m_window.fillPackageView = [this](int state) { return fillView(state); };
    m_window.leavingView = [this](int state) { leaveView(state); };
    m_window.openRecentPackage = [this](const QString& name) { OpenDispatch(name); };
    m_window.confirmClose = [this] {
        leaveView(m_window.viewState());
        return closeOpenPackage();
    };
    m_window.packageLink = [this](int link) {
        if (link >= 5 && link <= 7) {
            static const int kTypes[] = {package::kWantAd, package::kDatabaseCompanies, package::kDirectSolicitation};
            NewDispatch(kTypes[link - 5], QString());
            return;
        }
        static const char* const kTabs[] = {"to_specific_sector", "recent", "all"};
        showStartDialog(QString::fromLatin1(kTabs[link - 8]));
    };
    for (C command : {C::NewPackage, C::BtnNew})
        connect(m_window.action(command), &QAction::triggered, this, [this] { showStartDialog(QStringLiteral("wizards")); });
    for (C command : {C::OpenPackage, C::BtnOpen})
        connect(m_window.action(command), &QAction::triggered, this, [this] { showStartDialog(QStringLiteral("all")); });
    for (C command : {C::Save, C::BtnSave}) connect(m_window.action(command), &QAction::triggered, this, &PackageViews::save);
    connect(m_window.action(C::SaveAs), &QAction::triggered, this, &PackageViews::saveAs);
    connect(m_window.action(C::DeletePackage), &QAction::triggered, this, &PackageViews::deletePackage);
    connect(&m_window, &FMain::listEntryChanged, this, [this](int mfn) {
        const int state = m_window.viewState();
        if ((state != kTargetCompanies && state != kSingleCompany) || !m_dispatch.HasValidDispatch()) return;
        m_dispatch.SetCurrentMfn(mfn);
    });
}

void PackageViews::updateFacts() {
    ShellFacts facts = m_window.facts();
    facts.packageOpen = m_dispatch.HasValidDispatch();
    facts.packageType = m_dispatch.DispatchType();
    facts.packageName = QString::fromStdString(m_dispatch.Name());
    facts.targetCount = m_dispatch.NumOfCompanies();
    facts.packagesExist = !m_store.ListPackages().empty();
    facts.recentPackages.clear();
    const auto& list = m_recent.List();
    for (int i = 1; i <= static_cast<int>(list.Count()); ++i) facts.recentPackages << QString::fromStdString(list.Item(i));
    m_window.setFacts(facts);
}

void PackageViews::rememberRecent(const std::string& name) {
    m_recent.AddRecentPackage(name);
    m_recent.SaveRecentPackages();
}

void PackageViews::showStartDialog(const QString& tab) {
    QStringList recent, all;
    const auto& list = m_recent.List();
    for (int i = 1; i <= static_cast<int>(list.Count()); ++i) recent << QString::fromStdString(list.Item(i));
    for (const std::string& name : m_store.ListPackages()) all << QString::fromStdString(name);
    CInitial dialog(m_uiText, m_db, m_window.environment().hasCompanyDatabase, recent, all, &m_window);
    dialog.selectTab(tab);
    dialog.newDispatch = [this](int type, const QString& sector) { NewDispatch(type, sector); };
    dialog.openDispatch = [this](const QString& name) { OpenDispatch(name); };
    dialog.helpRequested = [this] { emit m_window.openExternal(QStringLiteral("Cinitial.html")); };
    if (startDialogShown) startDialogShown(dialog);
    else dialog.exec();
}

bool PackageViews::closeOpenPackage() {
    if (!m_dispatch.HasValidDispatch()) return true;
    if (m_dispatch.IsDirty()) {
        const int answer = ask(m_uiText(kTextSaveChanges, QString::fromStdString(m_dispatch.Name())));
        if (answer < 0) return false;
        if (answer == 1) {
            const Status saved = m_dispatch.Save();
            if (!saved) {
                error(m_uiText(kTextProgram), QString::fromStdString(saved.message()));
                return false;
            }
        }
    }
    m_dispatch.CloseDispatch();
    return true;
}

void PackageViews::NewDispatch(int packageType, const QString& sectorName) {
    leaveView(m_window.viewState());
    if (!closeOpenPackage()) return;
    if (newPackage) newPackage(packageType, sectorName);
}

bool PackageViews::OpenDispatch(const QString& name) {
    leaveView(m_window.viewState());
    const int previous = m_window.viewState();
    m_window.views().setState(kSwitchingPackage);
    if (!closeOpenPackage()) {
        m_window.views().setState(previous);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status opened = m_dispatch.OpenDispatch(name.toStdString());
    QApplication::restoreOverrideCursor();
    if (!opened) {
        // A name that no longer names a package leaves the recent list.
        if (opened.error().code == package::kPackageMissing) {
            m_recent.RemoveRecentPackage(name.toStdString());
            m_recent.SaveRecentPackages();
        }
        error(m_uiText(kTextErrorTitle),
              m_uiText(kTextLoadError, name) + u'\n' + QString::fromStdString(opened.message()));
        updateFacts();
        m_window.showStartPage();
        return false;
    }
    return true;
}

void PackageViews::save() {
    if (!m_dispatch.HasValidDispatch()) return;
    m_window.Mensaje(kMensajeSaving);
    leaveView(m_window.viewState());
    const Status saved = m_dispatch.Save();
    m_window.Mensaje(0);
    if (!saved) error(m_uiText(kTextProgram), QString::fromStdString(saved.message()));
    updateFacts();
}

void PackageViews::runManager(package::ui::CManager& manager) {
    if (!managerShown) return;
    manager.runModal = [this](QDialog& dialog) {
        managerShown(static_cast<package::ui::CManager&>(dialog));
        return dialog.result();
    };
}

void PackageViews::saveAs() {
    if (!m_dispatch.HasValidDispatch()) return;
    leaveView(m_window.viewState());
    package::ui::CManager manager(m_uiText, m_store, true, QString::fromStdString(m_dispatch.Name()), &m_window);
    runManager(manager);
    QString name;
    if (manager.saveAs(name) != package::ui::CManager::kAccepted) return;
    Status saved = m_dispatch.SaveAs(name.toStdString());
    if (!saved && saved.error().code == package::kPackageExists && ask(m_uiText(kTextReplace, name)) == 1)
        saved = m_dispatch.SaveAs(name.toStdString(), true);
    if (!saved && saved.error().code != package::kPackageExists)
        error(m_uiText(kTextProgram), QString::fromStdString(saved.message()));
    updateFacts();
}

void PackageViews::deletePackage() {
    package::ui::CManager manager(m_uiText, m_store, m_dispatch.HasValidDispatch(),
                                  QString::fromStdString(m_dispatch.Name()), &m_window);
    runManager(manager);
    QString name;
    if (manager.DeleteDispatch(name) != package::ui::CManager::kAccepted) return;
    if (ask(m_uiText(kTextConfirmDelete, name)) != 1) return;
    const Status deleted = m_dispatch.DeleteDispatch(name.toStdString());
    if (!deleted)
        error(m_uiText(kTextProgram), QString::fromStdString(deleted.message()));
    else m_recent.RemoveRecentPackage(name.toStdString()), m_recent.SaveRecentPackages();
    updateFacts();
}

void PackageViews::showLabelType() {
    printing::ui::CVLabelsDisplay* display = m_window.labelDisplay();
    if (!display || !m_labels || !m_labels->Count()) return;
    // The type of that name when there is one: types added or removed since
    // the package was saved move the others.
    int position = m_dispatch.LabelName().empty() ? 0 : m_labels->FindByName(m_dispatch.LabelName());
    if (position == 0) position = std::clamp(m_dispatch.LabelId(), 1, m_labels->Count());
    display->SetSelectedLabelId(position);
    m_shownLabel = position;
}

void PackageViews::showAddresses() {
    printing::ui::CVLabelsDisplay* display = m_window.labelDisplay();
    if (!display) return;
    auto addresses = m_dispatch.AddressList();
    display->SetAddressList(*addresses);
    m_addresses = std::move(addresses);  // after the display lets go of the old list
}

void PackageViews::leaveView(int state) {
    if (state == kLabels && m_dispatch.HasValidDispatch() && m_labels && m_window.labelDisplay()) {
        const int position = m_window.labelDisplay()->SelectedLabelId();
        // Only a type the user chose changes the package, so looking at the labels does not.
        if (position != m_shownLabel && position >= 1 && position <= m_labels->Count()) {
            m_dispatch.SetLabel(position, m_labels->Item(position).Name);
            m_shownLabel = position;
        }
        return;
    }
    if (!m_dispatch.HasValidDispatch() || (state != kResume && state != kCoverLetter)) return;
    const std::optional<std::string> rtf = m_window.takeEditedRtf();
    if (!rtf) return;
    if (state == kResume) m_dispatch.SetResume(*rtf);
    else m_dispatch.SetCover(*rtf);
}

void PackageViews::fillTargetList() {
    std::vector<FMain::ListEntry> entries;
    for (const package::Target& target : m_dispatch.Companies()) {
        FMain::ListEntry& entry = entries.emplace_back(FMain::ListEntry{QString::fromStdString(target.name), target.mfn, {}, false});
        for (const package::NameMismatch& mismatch : m_dispatch.NameMismatches())
            if (mismatch.mfn == target.mfn) entry.marked = true, entry.toolTip = QString::fromStdString(mismatch.databaseName);
    }
    m_window.setListEntries(entries);
    m_window.selectListEntry(m_dispatch.CurrentMfn());
}

void PackageViews::showTargetCompany() {
    const std::string card =
        m_dispatch.DispatchType() == package::kDatabaseCompanies
            ? m_db.FormatRecord(m_dispatch.CurrentMfn())
            : singleCompanyCard(m_uiText, m_dispatch.Facts(), package::IsWantAdKind(m_dispatch.DispatchType()));
    m_window.showRtf(card, FMain::RtfShown::ReadOnly);
}

bool PackageViews::fillView(int state) {
    if (!m_dispatch.HasValidDispatch()) return false;
    switch (state) {
        case kTargetCompanies: case kSingleCompany:
            if (state == kTargetCompanies) fillTargetList();
            showTargetCompany();
            return true;
        case kResume: case kCoverLetter: {
            m_window.showRtf(state == kResume ? m_dispatch.Resume() : m_dispatch.Cover(), FMain::RtfShown::Editable);
            return true;
        }
        case kPackageReport: {
            const auto report = m_dispatch.Report();
            m_window.showRtf(report ? *report : std::string(), FMain::RtfShown::ReadOnly);
            m_window.Mensaje(0);
            return true;
        }
        default:
            return false;
    }
}

void PackageViews::showPackage() {
    const bool database = m_dispatch.DispatchType() == package::kDatabaseCompanies;
    m_window.showTargetListItem(database ? QStringLiteral("selection") : QStringLiteral("single_company"));
    m_window.setWindowTitle(m_uiText(kTextProgram) + QString::fromLatin1(kCaptionSeparator) +
                            QString::fromStdString(m_dispatch.Name()));
    rememberRecent(m_dispatch.Name());
    updateFacts();
    showLabelType();
    showAddresses();
    m_window.setViewTitle(m_uiText(kTextReportTitle) + QStringLiteral(" ~ "));
    m_window.selectListItem(QStringLiteral("display_dispatch_info"));
    m_window.views().setState(kPackageReport);
}

void PackageViews::Created(package::CDispatch&) {
    showPackage();
    m_window.raise();
    m_window.activateWindow();
}

void PackageViews::Opened(package::CDispatch&) {
    showPackage();
    QStringList changed;
    for (const package::NameMismatch& mismatch : m_dispatch.NameMismatches())
        changed << QString::fromStdString(mismatch.storedName);
    if (!changed.isEmpty()) m_window.inform(m_uiText(kTextNamesChanged, changed.join(QStringLiteral(", "))));
}

void PackageViews::SavedAs(package::CDispatch&) {
    m_window.setWindowTitle(m_uiText(kTextProgram) + QString::fromLatin1(kCaptionSeparator) +
                            QString::fromStdString(m_dispatch.Name()));
    rememberRecent(m_dispatch.Name());
    updateFacts();
}

void PackageViews::Terminated(package::CDispatch&) {
    m_window.setWindowTitle(m_uiText(kTextProgram));
    showAddresses();
    updateFacts();
    if (m_window.viewState() != kSwitchingPackage) m_window.showStartPage();
}

void PackageViews::CompanyChanged(package::CDispatch&, bool letCurrentName) {
    const int state = m_window.viewState();
    if (state != kTargetCompanies && state != kSingleCompany) return;
    if (!letCurrentName) m_window.selectListEntry(m_dispatch.CurrentMfn());
    showTargetCompany();
}

}  // namespace vb::app::ui
