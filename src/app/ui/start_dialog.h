// CInitial: the start dialog for packages ("Create a New Presentation").
// Four tabs over one list: the new-package wizards, the fields of the
// company database with their number of companies (only with a company
// database), the recent packages and all stored packages. Choosing an entry
// (the action button or a double click) hides the dialog and hands the
// choice to newDispatch (package type and, for a field, its name) or
// openDispatch (a package name). It borrows the company database.
#pragma once

#include "help/ui/texts.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "company/company_db.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTabBar;
class QTreeWidget;

namespace vb::app::ui {

class CInitial : public QDialog {
    Q_OBJECT
public:
    // The list entries' tags: what choosing them does.
    enum Tag { kWizardDatabase = 0, kWizardSolicitation = 1, kWizardWantAd = 2, kSector = 3, kPackage = 4 };

    CInitial(help::UiTexts uiText, company::ICompanyDB& database, bool hasCompanyDatabase, QStringList recentPackages,
             QStringList allPackages, QWidget* parent = nullptr);

    // Selects a tab by key: "wizards", "to_specific_sector", "recent", "all".
    void selectTab(const QString& key);
    QString currentTabKey() const;

    std::function<void(int packageType, const QString& sectorName)> newDispatch;
    std::function<void(const QString& name)> openDispatch;
    std::function<void()> helpRequested;

    QTabBar* tabs() const { return m_tabs; }
    QListWidget* list() const { return m_list; }
    QTreeWidget* sectors() const { return m_sectors; }
    QPushButton* actionButton() const { return m_action; }
    // What the action button does: runs the selected entry.
    void choose();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fill();

    help::UiTexts m_uiText;
    company::ICompanyDB& m_db;
    bool m_hasCompanyDatabase;
    QStringList m_recent, m_all;
    QTabBar* m_tabs;
    QListWidget* m_list;
    QTreeWidget* m_sectors;
    QLabel* m_loading;
    QPushButton* m_action;
};

}  // namespace vb::app::ui
