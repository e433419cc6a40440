/*
 * Builds the list, name box and buttons once, and each public entry point only sets the caption
 * and OK text before calling run. run refills the list for the mode, shows the dialog through
 * runModal and returns whatever tryAccept stored in m_chosen. tryAccept takes the typed name in
 * save-as mode, or else the selected item, checks it, and only then records it and accepts. An
 * empty m_chosen after the modal run counts as a cancel.
 */
#include "package/ui/package_manager.h"

#include "package/package_name.h"
#include "package/package_store.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace vb::package::ui {
namespace {

// Keys into the text table read through m_uiText; kTextTooLong takes the offending name as its
// argument.
constexpr int kTextProgram = 30300, kTextOpenCaption = 36017, kTextOpen = 36018, kTextCancel = 36019,
              kTextSaveAsCaption = 36020, kTextNameLabel = 36021, kTextSave = 36022, kTextDeleteCaption = 36023,
              kTextDelete = 36024, kTextTooLong = 36025, kTextBadCharacters = 36026, kTextExists = 36027;

}  // namespace

CManager::CManager(help::UiTexts uiText, const PackageStore& store, bool hasDispatch,
                   const QString& currentDispatchName, QWidget* parent)
    : QDialog(parent), m_uiText(uiText), m_store(store), m_hasDispatch(hasDispatch), m_current(currentDispatchName) {
    setObjectName(QStringLiteral("CManager"));
    // The default shows a message box captioned with the program text; being a public member, it
    // can be swapped after construction.
    inform = [this](const QString& text) { QMessageBox::information(this, m_uiText(kTextProgram), text); };
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstPackages"));
    m_list->setViewMode(QListView::IconMode);
    m_list->setIconSize(QSize(32, 32));
    m_list->setGridSize(QSize(150, 72));
    m_list->setWordWrap(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setMinimumSize(480, 260);
    layout->addWidget(m_list);
    m_label = new QLabel(m_uiText(kTextNameLabel), this);
    layout->addWidget(m_label);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    // One character past the limit is let in, so typing on tells the user why it stops.
    m_name->setMaxLength(static_cast<int>(kMaxPackageNameLength) + 1);
    m_label->setBuddy(m_name);
    layout->addWidget(m_name);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(m_uiText(kTextOpen), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(m_uiText(kTextCancel), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);
    layout->addWidget(buttons);

    // textEdited fires only for user edits, not for the setText below, so the cut does not
    // re-enter. With a limit of N, typing the (N+1)th character cuts the text back to N and
    // reports the full N+1 text.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() <= static_cast<int>(kMaxPackageNameLength)) return;
        m_name->setText(text.left(static_cast<int>(kMaxPackageNameLength)));
        inform(m_uiText(kTextTooLong, text));
    });
    // This runs in every mode, but the name box is shown only in save-as mode.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { m_name->setText(item->text()); });
    // Keyboard moves fill the box only in save-as mode; item is null while fill clears the list.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && m_mode == Mode::SaveAs) m_name->setText(item->text());
    });
    // A double click goes through the same checks as OK.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { tryAccept(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CManager::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The list is rebuilt from the store on each run, so it reflects packages saved or deleted since
// the last one. In delete mode the open package is dropped, matched by SamePackageName, but only
// when a dispatch is open.
void CManager::fill(Mode mode) {
    m_mode = mode;
    m_list->clear();
    const QIcon icon = QIcon::fromTheme(QStringLiteral("package-x-generic"),
                                        QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    for (const std::string& stored : m_store.ListPackages()) {
        const QString name = QString::fromStdString(stored);
        if (mode == Mode::Delete && m_hasDispatch && SamePackageName(stored, m_current.toStdString())) continue;
        m_list->addItem(new QListWidgetItem(icon, name));
    }
    const bool naming = mode == Mode::SaveAs;
    m_label->setVisible(naming);
    m_name->setVisible(naming);
    m_name->clear();
    if (naming) m_name->setFocus();
    else if (m_list->count()) m_list->setCurrentRow(0);
}

// Maps the failed check to a message: too long gives kTextTooLong with the name. A bad character
// that is one of the reserved folder characters gives kTextBadCharacters. Any other error shows
// the status's own message.
bool CManager::checkName(const QString& name) {
    const Status valid = CheckPackageName(name.toStdString());
    if (!valid) {
        inform(valid.error().code == kNameTooLong ? m_uiText(kTextTooLong, name)
               : valid.error().code == kNameBadCharacter &&
                       name.contains(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")))
                   ? m_uiText(kTextBadCharacters)
                   : QString::fromStdString(valid.message()));
        return false;
    }
    return true;
}

void CManager::tryAccept() {
    // An empty or all-blank typed name falls back to the selected item; with neither, the dialog
    // beeps and stays open.
    QString name = m_mode == Mode::SaveAs ? m_name->text().trimmed() : QString();
    if (name.isEmpty() && m_list->currentItem()) name = m_list->currentItem()->text();
    if (name.isEmpty()) {
        QApplication::beep();
        return;
    }
    // Open mode accepts the name unchecked; save-as also refuses a name FindFolder finds, showing
    // the folder name the store returned.
    if (m_mode == Mode::SaveAs) {
        if (!checkName(name)) return;
        if (auto existing = m_store.FindFolder(name.toStdString())) {
            inform(m_uiText(kTextExists, QString::fromStdString(*existing)));
            return;
        }
    } else if (m_mode == Mode::Delete && !checkName(name)) {
        return;
    }
    m_chosen = name;
    accept();
}

int CManager::run(Mode mode, QString& name) {
    fill(mode);
    // Cleared before the modal run so an earlier run's choice cannot be returned after a cancel.
    m_chosen.clear();
    const int result = runModal(*this);
    if (result != QDialog::Accepted || m_chosen.isEmpty()) return kCancelled;
    name = m_chosen;
    return kAccepted;
}

int CManager::OpenDispatch(QString& name) {
    setWindowTitle(m_uiText(kTextOpenCaption));
    m_ok->setText(m_uiText(kTextOpen));
    return run(Mode::Open, name);
}

int CManager::saveAs(QString& name) {
    setWindowTitle(m_uiText(kTextSaveAsCaption));
    m_ok->setText(m_uiText(kTextSave));
    return run(Mode::SaveAs, name);
}

int CManager::DeleteDispatch(QString& name) {
    setWindowTitle(m_uiText(kTextDeleteCaption));
    m_ok->setText(m_uiText(kTextDelete));
    return run(Mode::Delete, name);
}

}  // namespace vb::package::ui
