#include "app/ui/company_views.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/ui/main_window.h"
#include "help/ui/texts.h"

namespace vb::app::ui {

namespace {

using C = Command;

constexpr int kTextFields = 35000, kTextSelectField = 35001, kTextOk = 35002, kTextCancel = 35003,
              kTextFieldColumn = 35004, kTextCompaniesColumn = 35005, kTextEveryWordIgnored = 35010,
              kTextSortedBy = 35011;
constexpr int kTextCompanies = 30486, kTextCompany = 30487;
constexpr int kMensajeSearching = 9, kMensajeSorting = 10;
constexpr int kOrders[] = {company::kOrderName, company::kOrderState, company::kOrderSales, company::kOrderEmployees,
                           company::kOrderSector};
constexpr Command kSortCommands[] = {C::SortName, C::SortState, C::SortSales, C::SortEmployees, C::SortField};

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CompanyViews::CompanyViews(FMain& window, company::ICompanyDB& database, QObject* parent)
    : QObject(parent), m_window(window), m_uiText(window.uiText()), m_db(database) {
    pickSector = [this](const QStringList& sectors, const QString& current) {
        QMap<QString, int> counts;
        for (const auto& [name, count] : m_db.CompaniesPerSector()) counts.insert(qt(name), count);
        QDialog* picker = makeSectorPicker(m_uiText, sectors, counts, current, &m_window);
        const bool chosen = picker->exec() == QDialog::Accepted;
        const QTreeWidgetItem* item = picker->findChild<QTreeWidget*>()->currentItem();
        const QString name = chosen && item ? item->text(0) : QString();
        delete picker;
        return name;
    };
    window.fillCompanyView = [this](int state) { return fillView(state); };
    wire();
    setOrder(m_db.Order());
}

void CompanyViews::wire() {
    const Command moves[][2] = {{C::GoFirst, C::NavFirst}, {C::GoPrevious, C::NavPrevious},
                                {C::GoNext, C::NavNext}, {C::GoLast, C::NavLast}};
    for (int step = 0; step < 4; ++step)
        for (Command command : moves[step])
            connect(m_window.action(command), &QAction::triggered, this, [this, step] { move(step); });
    for (Command command : {C::GoToField, C::NavField})
        connect(m_window.action(command), &QAction::triggered, this, &CompanyViews::goToField);
    for (std::size_t i = 0; i < std::size(kSortCommands); ++i) {
        QAction* entry = m_window.action(kSortCommands[i]);
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, i] {
            setOrder(kOrders[i]);
            if (orderChosen) orderChosen(kOrders[i]);
        });
    }
    m_window.offerCompanySearch();
    connect(&m_window, &FMain::searchRequested, this, &CompanyViews::search);
    for (auto chosen : {&FMain::listEntryClicked, &FMain::listEntryChanged}) {
        connect(&m_window, chosen, this, [this](int mfn) {
            if (m_window.viewState() == kSearchCompanies) m_db.SetCurrentHit(mfn);
        });
    }
}

bool CompanyViews::fillView(int state) {
    if (state == kBrowseCompanies) {
        showCard(m_db.CurrentCompany());
        return true;
    }
    if (state != kSearchCompanies || !m_searchMade) return false;
    if (m_db.HitCount() == 0) return false;  // the window shows "No Results"
    fillHitList();
    showCard(m_db.CurrentHit());
    return true;
}

void CompanyViews::move(int step) {
    const int state = m_window.viewState();
    if (state == kBrowseCompanies) {
        switch (step) {
            case 0: m_db.MoveToFirstCompany(); break;
            case 1: m_db.MoveToPreviousCompany(); break;
            case 2: m_db.MoveToNextCompany(); break;
            default: m_db.MoveToLastCompany(); break;
        }
    } else if (state == kSearchCompanies) {
        switch (step) {
            case 0: m_db.MoveToFirstHit(); break;
            case 1: m_db.MoveToPreviousHit(); break;
            case 2: m_db.MoveToNextHit(); break;
            default: m_db.MoveToLastHit(); break;
        }
    }
}

QDialog* CompanyViews::makeSectorPicker(const help::UiTexts& uiText, const QStringList& sectors,
                                        const QMap<QString, int>& counts, const QString& current, QWidget* parent) {
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(uiText(kTextFields));
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(uiText(kTextSelectField), dialog));
    auto* list = new QTreeWidget(dialog);
    list->setColumnCount(2);
    list->setHeaderLabels({uiText(kTextFieldColumn), uiText(kTextCompaniesColumn)});
    list->setRootIsDecorated(false);
    list->setSortingEnabled(false);
    QStringList sorted = sectors;
    sorted.sort(Qt::CaseInsensitive);
    for (const QString& name : sorted) {
        auto* item = new QTreeWidgetItem(list, {name, counts.contains(name) ? QString::number(counts.value(name)) : QString()});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        if (name == current) list->setCurrentItem(item);
    }
    if (!list->currentItem() && list->topLevelItemCount() > 0) list->setCurrentItem(list->topLevelItem(0));
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(uiText(kTextOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(uiText(kTextCancel), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(list, &QTreeWidget::itemDoubleClicked, dialog, &QDialog::accept);
    dialog->resize(380, 440);
    return dialog;
}

void CompanyViews::goToField() {
    if (m_window.viewState() != kBrowseCompanies) return;
    QStringList sectors;
    for (const std::string& name : m_db.ListOfSectors().value_or(std::vector<std::string>{})) sectors << qt(name);
    const QString chosen = pickSector(sectors, qt(m_db.CurrentSectorName()));
    if (!chosen.isEmpty()) m_db.MoveToSector(chosen.toStdString());
}

void CompanyViews::setOrder(int order) {
    m_db.SetOrder(order);
    for (std::size_t i = 0; i < std::size(kOrders); ++i) {
        m_window.action(kSortCommands[i])->setChecked(kOrders[i] == m_db.Order());
        if (kOrders[i] == m_db.Order()) m_window.setOrderCaption(m_uiText(kTextSortedBy + static_cast<int>(i)));
    }
}

void CompanyViews::search(const QString& text) {
    const QString query = text.trimmed();
    if (query.isEmpty()) return;
    m_window.rememberSearch(query);
    m_window.Mensaje(kMensajeSearching);
    m_window.repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_db.Search(query.toStdString());
    QApplication::restoreOverrideCursor();
}

void CompanyViews::showCard(const std::string& rtf) { m_window.showRtf(rtf, FMain::RtfShown::InPlace); }

void CompanyViews::fillHitList() {
    std::vector<FMain::ListEntry> entries;
    for (const company::CCompany& hit : m_db.HitsBestFirst())
        entries.push_back({qt(hit.Name), hit.Mfn, {}, false});
    m_window.setListEntries(entries);
    const int count = m_db.HitCount();
    m_window.setCompanyCount(m_uiText(count == 1 ? kTextCompany : kTextCompanies) + u' ' + QString::number(count));
    selectHit(m_db);
}

void CompanyViews::selectHit(company::ICompanyDB& sender) {
    m_window.selectListEntry(sender.CurrentHitMfn(), true);
}

void CompanyViews::updateFacts() {
    ShellFacts facts = m_window.facts();
    facts.searchMade = m_searchMade;
    facts.hitCount = m_db.HitCount();
    m_window.setFacts(facts);  // rebuilds the view, its list, menus and toolbars
}

void CompanyViews::FinishedNewSearch(company::ICompanyDB& sender) {
    m_searchMade = true;
    m_window.Mensaje(0);
    updateFacts();
    if (sender.LastSearchIgnoredEveryWord()) m_window.setStatusText(m_uiText(kTextEveryWordIgnored));
}

void CompanyViews::RankingResults(company::ICompanyDB&) {
    m_window.Mensaje(kMensajeSorting);
    m_window.repaint();
}

void CompanyViews::CompanyChanged(company::ICompanyDB& sender) {
    if (m_window.viewState() == kBrowseCompanies) showCard(sender.CurrentCompany());
}

void CompanyViews::HitChanged(company::ICompanyDB& sender, bool) {
    if (m_window.viewState() != kSearchCompanies) return;
    showCard(sender.CurrentHit());
    selectHit(sender);
}

}  // namespace vb::app::ui
