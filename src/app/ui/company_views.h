// The company views of the main window: browsing the company database
// (view 1) and searching it (view 2). CompanyViews observes the company
// database, shows its cards in the window's central document, fills the
// list box with hits, and runs the window's company commands: First,
// Previous, Next and Last, "To field...", the five sort orders and the
// search box. It borrows the window and the database; the shell owns both.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "company/company_db.h"
#include "help/ui/texts.h"

class QDialog;

namespace vb::app::ui {

class FMain;

class CompanyViews : public QObject, public company::ICompanyDbObserver {
    Q_OBJECT
public:
    CompanyViews(FMain& window, company::ICompanyDB& database, QObject* parent = nullptr);

    // Called with the new order whenever the user picks one (to keep "pOrden").
    std::function<void(int order)> orderChosen;
    // Shows the sector picker and returns the chosen name, empty on Cancel
    // (a test or screenshot may replace it).
    std::function<QString(const QStringList& sectors, const QString& current)> pickSector;

    // Fills the central area for view 1 or 2; false for other views.
    bool fillView(int state);
    // Runs the search box's text as a search (empty text does nothing).
    void search(const QString& text);

    // The sector picker ("Fields"): a list of sector names with their number
    // of companies, the current one selected; OK or a double click chooses.
    static QDialog* makeSectorPicker(const help::UiTexts& uiText, const QStringList& sectors,
                                     const QMap<QString, int>& counts, const QString& current, QWidget* parent);

    void FinishedNewSearch(company::ICompanyDB& sender) override;
    void RankingResults(company::ICompanyDB& sender) override;
    void CompanyChanged(company::ICompanyDB& sender) override;
    void HitChanged(company::ICompanyDB& sender, bool setCurrentHit) override;

private:
    void wire();
    void move(int step);  // 0 first, 1 previous, 2 next, 3 last
    void goToField();
    void setOrder(int order);
    void showCard(const std::string& rtf);
    void fillHitList();
    void selectHit(company::ICompanyDB& sender);
    void updateFacts();

    FMain& m_window;
    help::UiTexts m_uiText;
    company::ICompanyDB& m_db;
    bool m_searchMade = false;
};

}  // namespace vb::app::ui
