// The search wizard: keywords, then sector and state, then sales and
// employees, then a report; every step shows how many companies are still
// selected. CSearchController runs it on the wizard host for two callers:
// the main window's hit list and the target companies of a new package
// (NewSelection). Filters only flag the kept hits, so counts follow every
// tick and range at once without searching the database again.
//
// Ownership: the controller owns its pages, the host window and the help
// window; the company database belongs to the caller and outlives it.
#pragma once

#include "company/company_db.h"
#include "company/search_hits.h"
#include "foundation/text_table.h"
#include "help/ui/texts.h"
#include "wizard/ui/wizard.h"
#include "wizard/wizard_protocol.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace vb::help {
class CSimpleHelp;
}

namespace vb::company::ui {

class SearchPage;

class CSearchController final : public QObject, public wizard::IWizardController {
    Q_OBJECT
public:
    CSearchController(CCompanyDb& database, const foundation::TextTable& texts, QString helpFolder,
                      QObject* parent = nullptr);
    ~CSearchController() override;

    void Create(bool newSelection, bool helpAutoOn = false);

    // The selected companies best first, or nothing when cancelled.
    std::function<void(std::optional<std::vector<CCompany>> hits, bool cancelled, bool newSelection)> FinishedSearch;
    // Message boxes titled with the program's name; tests replace them.
    std::function<void(QMessageBox::Icon, const QString&)> showMessage;
    std::function<bool(const QString&)> askYesNo;

    bool NewSelection() const { return m_newSelection; }
    // Replaces the hits with those of the typed keywords.
    void KeywordSearch(const std::string& rawText);
    CSearchHits& Hits() { return m_hits; }
    std::vector<std::string> Keywords;
    std::vector<std::string> ListOfSectors, ListOfStates;
    std::vector<std::string> IncludedSectors, ExcludedSectors, IncludedStates, ExcludedStates;
    bool SalesQuery = false, EmployeesQuery = false;
    std::string SalesFrom, SalesTo, EmployeesFrom, EmployeesTo;
    const foundation::TextTable& texts() const { return m_texts; }
    const help::UiTexts& uiText() const { return m_uiText; }
    SearchPage* Page(int step) const;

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
    CCompanyDb& m_database;
    const foundation::TextTable& m_texts;
    help::UiTexts m_uiText;
    QString m_helpFolder, m_helpPage;
    bool m_newSelection = false;
    CSearchHits m_hits;
    QPointer<wizard::CWizard> m_wizard;
    long long m_hWnd = 0;
    std::unique_ptr<help::CSimpleHelp> m_help;
    std::vector<std::unique_ptr<SearchPage>> m_pages;
};

// A search-wizard page: its title and the count of selected companies.
class SearchPage : public QWidget, public wizard::IWizardPage {
    Q_OBJECT
public:
    void Create(wizard::IWizardController& controller) override;
    void beforePageShow(wizard::CWizard&, int) override {}
    void afterPageShow(wizard::CWizard&) override;
    bool beforePageHide(wizard::CWizard&, int) override { return true; }
    void updateController() override {}
    QWidget* form() override { return this; }
    QLabel* count() const { return m_count; }

protected:
    CSearchController& controller() { return *m_controller; }
    QString uiText(int number) const { return m_controller->uiText()(number); }
    QVBoxLayout& frame(int titleText, bool withCount = true);
    void showCount(int count);
    // The "at least one company" check of every step.
    bool refuseEmpty(int count);
    virtual void build() = 0;
    virtual QString anchor() const = 0;

private:
    CSearchController* m_controller = nullptr;
    QLabel* m_count = nullptr;
};

class CSearchPage1 final : public SearchPage {
    Q_OBJECT
public:
    void beforePageShow(wizard::CWizard& wizard, int previousStep) override;
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    void search();
    QLineEdit* keywords = nullptr;
    QPushButton* searchButton = nullptr;

protected:
    void build() override;
    QString anchor() const override { return QStringLiteral("#first_page"); }

private:
    QString m_searched;
    bool m_hasSearched = false;
};

class CSearchPage2 final : public SearchPage {
    Q_OBJECT
public:
    void beforePageShow(wizard::CWizard& wizard, int previousStep) override;
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    void filter();
    QListWidget* sectors = nullptr;
    QListWidget* states = nullptr;
    // Select all / Clear all of a list.
    void tickAll(QListWidget& list, bool ticked);

protected:
    void build() override;
    QString anchor() const override { return QStringLiteral("#second_page"); }

private:
    QListWidget* makeList(const std::vector<std::string>& names, int captionText, QBoxLayout& into);
    bool m_suspended = false;
};

class CSearchPage3 final : public SearchPage {
    Q_OBJECT
public:
    void beforePageShow(wizard::CWizard& wizard, int previousStep) override;
    bool beforePageHide(wizard::CWizard& wizard, int targetStep) override;
    // Applies the ranges; false (after a message when `tell`) for a bad range.
    bool filter(bool tell);
    QLineEdit *salesFrom = nullptr, *salesTo = nullptr, *employeesFrom = nullptr, *employeesTo = nullptr;
    QCheckBox *salesAny = nullptr, *employeesAny = nullptr;
    QPushButton* update = nullptr;

protected:
    void build() override;
    QString anchor() const override { return QStringLiteral("#third_page"); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class CSearchPage4 final : public SearchPage {
    Q_OBJECT
public:
    void beforePageShow(wizard::CWizard& wizard, int previousStep) override;
    QPlainTextEdit* report = nullptr;

protected:
    void build() override;
    QString anchor() const override { return QStringLiteral("#fourth_page"); }
};

// Starts the wizard unless one runs (then it is raised). Returns the
// running controller; prepare sets its hooks before it is built.
CSearchController* RunSearchWizard(CCompanyDb& database, const foundation::TextTable& texts, const QString& helpFolder,
                                   bool newSelection, bool helpAutoOn,
                                   const std::function<void(CSearchController&)>& prepare);
CSearchController* RunningSearchWizard();

}  // namespace vb::company::ui
