#include "company/ui/search_controller.h"

#include "company/company_texts.h"
#include "company/search_report.h"
#include "help/ui/help_window.h"
#include "help/ui/texts.h"
#include "wizard/ui/page_title.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace vb::company::ui {
namespace {

constexpr int kTextHelp = 5001, kTextBack = 5003, kTextNext = 5004, kTextFinish = 5006, kTextCancel = 36019;
constexpr int kTextWizard = 2001, kTextAppTitle = 37008;
constexpr int kDecorationPicture = 110;

QPointer<CSearchController> g_running;

QString qt(const std::string& text) { return QString::fromStdString(text); }
std::string std8(const QString& text) { return text.trimmed().toStdString(); }

std::vector<std::string> namesWhere(const QListWidget& list, Qt::CheckState state) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == state) names.push_back(list.item(i)->text().toStdString());
    return names;
}

std::vector<bool> ticks(const QListWidget& list) {
    std::vector<bool> ticked;
    for (int i = 0; i < list.count(); ++i) ticked.push_back(list.item(i)->checkState() == Qt::Checked);
    return ticked;
}

}  // namespace

// --- controller --------------------------------------------------------------------

CSearchController::CSearchController(CCompanyDb& database, const foundation::TextTable& texts, QString helpFolder,
                                     QObject* parent)
    : QObject(parent), m_database(database), m_texts(texts), m_uiText(texts), m_helpFolder(std::move(helpFolder)) {
    showMessage = [this](QMessageBox::Icon icon, const QString& text) {
        QMessageBox box(icon, m_uiText(kTextAppTitle), text, QMessageBox::Ok, QApplication::activeWindow());
        box.exec();
    };
    askYesNo = [this](const QString& text) {
        return QMessageBox::question(QApplication::activeWindow(), m_uiText(kTextAppTitle), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

CSearchController::~CSearchController() {
    if (m_help) m_help->Zap();
    if (m_wizard) delete m_wizard.data();
}

SearchPage* CSearchController::Page(int step) const {
    return step >= 1 && step <= static_cast<int>(m_pages.size()) ? m_pages[static_cast<std::size_t>(step - 1)].get()
                                                                  : nullptr;
}

void CSearchController::Create(bool newSelection, bool helpAutoOn) {
    m_newSelection = newSelection;
    ListOfSectors = m_database.ListOfSectors().value_or(std::vector<std::string>{});
    ListOfStates = m_database.ListOfStates().value_or(std::vector<std::string>{});
    m_helpPage = QUrl::fromLocalFile(QDir(m_helpFolder).filePath(
                                         newSelection ? QStringLiteral("NewCorrespondence/NewSelection.html")
                                                      : QStringLiteral("CSearch.html")))
                     .toString();
    m_wizard = new wizard::CWizard(m_uiText);
    m_wizard->setAttribute(Qt::WA_DeleteOnClose, false);
    m_wizard->setObjectName(QStringLiteral("searchWizard"));
    m_wizard->Create(m_uiText(kTextHelp), m_uiText(kTextBack), m_uiText(kTextNext), m_uiText(kTextFinish),
                     m_uiText(kTextCancel), m_uiText(kTextWizard),
                     m_uiText(newSelection ? kTextNewTargetsCaption : kTextSearchCaption), kDecorationPicture, this);
    m_help = std::make_unique<help::CSimpleHelp>(m_uiText);
    m_help->Create(m_wizard);
    m_pages.push_back(std::make_unique<CSearchPage1>());
    m_pages.push_back(std::make_unique<CSearchPage2>());
    m_pages.push_back(std::make_unique<CSearchPage3>());
    m_pages.push_back(std::make_unique<CSearchPage4>());
    static const char* kKeys[] = {"Keywords", "SectorAndState", "SalesAndEmployees", "Report"};
    for (std::size_t i = 0; i < m_pages.size(); ++i) m_wizard->addPage(*m_pages[i], std::string(kKeys[i]));
    m_wizard->Start();
    if (helpAutoOn) m_help->display();
}

void CSearchController::KeywordSearch(const std::string& rawText) {
    // The report repeats the keywords as the user typed them.
    Keywords.clear();
    std::string word;
    for (const char c : rawText + " ") {
        if (std::string_view(" \t\r\n,;+()\"").find(c) == std::string_view::npos) {
            word += c;
        } else if (!word.empty()) {
            Keywords.push_back(word);
            word.clear();
        }
    }
    const std::string expression = m_database.Syntax().Translate(rawText);
    if (expression.empty() || !m_database.Store()) {
        m_hits.Create(std::vector<CSearchHit>{});
        return;
    }
    m_hits.Create(*m_database.Store(), ICompanyDB::kHitsShelf, expression);
}

void CSearchController::beforeUILoad() {
    if (m_wizard) m_hWnd = static_cast<long long>(m_wizard->winId());
}

void CSearchController::onRequestHelp() {
    if (m_help) m_help->display();
}

void CSearchController::updateHelp(const std::string& url) {
    if (m_help) m_help->showHelp(m_helpPage + QString::fromStdString(url));
}

bool CSearchController::onCancel() {
    const bool lastStep = m_wizard->CurrentStep() >= m_wizard->StepCount();
    if (!lastStep) {
        if (!askYesNo(m_uiText(m_newSelection ? kTextCancelNewPackage : kTextCancelSearch))) return false;
        if (FinishedSearch) FinishedSearch(std::nullopt, true, m_newSelection);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        std::vector<CCompany> selected;
        for (int i = 1; i <= m_hits.Count(); ++i) {
            const CSearchHit& hit = *m_hits.Item(i);
            if (!hit.DiscardedByStateOrSector && !hit.DiscardedBySalesOrEmployees)
                selected.push_back(MakeCompany(hit.Name, hit.Mfn, hit.Relevance));
        }
        // The hits come in ascending relevance; callers want the best first.
        std::stable_sort(selected.begin(), selected.end(),
                         [](const CCompany& a, const CCompany& b) { return a.Score > b.Score; });
        QApplication::restoreOverrideCursor();
        if (FinishedSearch) FinishedSearch(std::move(selected), false, m_newSelection);
    }
    m_hWnd = 0;
    m_wizard->hide();
    if (m_help) m_help->Zap();
    return true;
}

void CSearchController::onTerminate() {
    if (m_help) m_help->Zap();
    m_hWnd = 0;
    if (m_wizard) m_wizard->deleteLater();
    deleteLater();
}

CSearchController* RunningSearchWizard() { return g_running && g_running->hWndWizard() ? g_running.data() : nullptr; }

CSearchController* RunSearchWizard(CCompanyDb& database, const foundation::TextTable& texts, const QString& helpFolder,
                                   bool newSelection, bool helpAutoOn,
                                   const std::function<void(CSearchController&)>& prepare) {
    if (CSearchController* running = RunningSearchWizard()) {
        running->WizardContainer()->raise();
        running->WizardContainer()->activateWindow();
        return running;
    }
    auto* controller = new CSearchController(database, texts, helpFolder);
    if (prepare) prepare(*controller);
    controller->Create(newSelection, helpAutoOn);
    g_running = controller;
    return controller;
}

// --- every page ------------------------------------------------------------------------

void SearchPage::Create(wizard::IWizardController& controller) {
    m_controller = static_cast<CSearchController*>(&controller);
    build();
}

void SearchPage::afterPageShow(wizard::CWizard&) { controller().updateHelp(anchor().toStdString()); }

QVBoxLayout& SearchPage::frame(int titleText, bool withCount) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wizard::pageTitle(uiText(titleText), this));
    if (withCount) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(uiText(kTextSelected), this));
        m_count = new QLabel(QStringLiteral("0"), this);
        m_count->setObjectName(QStringLiteral("count"));
        QFont bold = m_count->font();
        bold.setBold(true);
        m_count->setFont(bold);
        row->addWidget(m_count);
        row->addStretch();
        column->addLayout(row);
    }
    return *column;
}

void SearchPage::showCount(int count) { m_count->setText(qt(ThousandsFormat(count))); }

bool SearchPage::refuseEmpty(int count) {
    if (count > 0) return false;
    controller().showMessage(QMessageBox::Information, uiText(kTextNoCompany));
    return true;
}

// --- keywords ---------------------------------------------------------------------------

void CSearchPage1::build() {
    QVBoxLayout& column = frame(kTextKeywordsPage);
    auto* row = new QHBoxLayout;
    keywords = new QLineEdit(this);
    keywords->setObjectName(QStringLiteral("keywords"));
    keywords->setMinimumWidth(360);
    searchButton = new QPushButton(uiText(kTextSearchButton), this);
    row->addWidget(keywords, 1);
    row->addWidget(searchButton);
    column.addLayout(row);
    column.addStretch();
    connect(searchButton, &QPushButton::clicked, this, [this] {
        if (keywords->text().trimmed().isEmpty()) {
            QApplication::beep();
            keywords->setFocus();
            return;
        }
        search();
    });
    connect(keywords, &QLineEdit::returnPressed, searchButton, &QPushButton::click);
}

void CSearchPage1::search() {
    count()->setText(uiText(kTextSearching));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    controller().KeywordSearch(keywords->text().toStdString());
    QApplication::restoreOverrideCursor();
    m_searched = keywords->text();
    m_hasSearched = true;
    showCount(controller().Hits().RawCount());
}

void CSearchPage1::beforePageShow(wizard::CWizard&, int) {
    if (!keywords->text().trimmed().isEmpty()) search();
}

bool CSearchPage1::beforePageHide(wizard::CWizard&, int) {
    if (!m_hasSearched || keywords->text() != m_searched) search();
    return !refuseEmpty(controller().Hits().RawCount());
}

// --- sector and state ----------------------------------------------------------------------

QListWidget* CSearchPage2::makeList(const std::vector<std::string>& names, int captionText, QBoxLayout& into) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(uiText(captionText), this));
    auto* list = new QListWidget(this);
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(qt(name), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    column->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(uiText(kTextSelectAll), this);
    auto* none = new QPushButton(uiText(kTextClearAll), this);
    buttons->addWidget(all);
    buttons->addWidget(none);
    column->addLayout(buttons);
    into.addLayout(column, 1);
    connect(all, &QPushButton::clicked, this, [this, list] { tickAll(*list, true); });
    connect(none, &QPushButton::clicked, this, [this, list] { tickAll(*list, false); });
    connect(list, &QListWidget::itemChanged, this, [this] {
        if (!m_suspended) filter();
    });
    return list;
}

void CSearchPage2::build() {
    QVBoxLayout& column = frame(kTextGeneralFiltersPage);
    auto* lists = new QHBoxLayout;
    sectors = makeList(controller().ListOfSectors, kTextFieldList, *lists);
    states = makeList(controller().ListOfStates, kTextStateList, *lists);
    column.addLayout(lists, 1);
    setMinimumSize(560, 340);
}

void CSearchPage2::tickAll(QListWidget& list, bool ticked) {
    const Qt::CheckState wanted = ticked ? Qt::Checked : Qt::Unchecked;
    if (static_cast<int>(namesWhere(list, wanted).size()) == list.count()) return;
    m_suspended = true;
    list.setUpdatesEnabled(false);
    for (int i = 0; i < list.count(); ++i) list.item(i)->setCheckState(wanted);
    list.setUpdatesEnabled(true);
    m_suspended = false;
    filter();
}

void CSearchPage2::filter() {
    const auto sectorCodes = TickedCodes(ticks(*sectors));
    const auto stateCodes = TickedCodes(ticks(*states));
    controller().Hits().FilterByStateAndSector(sectorCodes ? &*sectorCodes : nullptr,
                                               stateCodes ? &*stateCodes : nullptr);
    showCount(controller().Hits().StateAndSectorCount());
}

void CSearchPage2::beforePageShow(wizard::CWizard&, int) { filter(); }

bool CSearchPage2::beforePageHide(wizard::CWizard&, int) {
    auto store = [](const QListWidget& list, std::vector<std::string>& included, std::vector<std::string>& excluded) {
        included = namesWhere(list, Qt::Checked);
        excluded = namesWhere(list, Qt::Unchecked);
        if (included.empty() || excluded.empty()) included.clear(), excluded.clear();
    };
    CSearchController& owner = controller();
    store(*sectors, owner.IncludedSectors, owner.ExcludedSectors);
    store(*states, owner.IncludedStates, owner.ExcludedStates);
    return !refuseEmpty(owner.Hits().StateAndSectorCount());
}

// --- sales and employees -------------------------------------------------------------------------

void CSearchPage3::build() {
    QVBoxLayout& column = frame(kTextFinancialFiltersPage);
    auto* grid = new QGridLayout;
    auto rangeRow = [&](int row, int caption, QLineEdit*& from, QLineEdit*& to, QCheckBox*& any) {
        grid->addWidget(wizard::pageTitle(uiText(caption), this), row, 0, 1, 4);
        from = new QLineEdit(QStringLiteral("0"), this);
        to = new QLineEdit(QStringLiteral("0"), this);
        auto* fromLabel = new QLabel(uiText(kTextFrom), this);
        auto* toLabel = new QLabel(uiText(kTextTo), this);
        fromLabel->setBuddy(from);
        toLabel->setBuddy(to);
        grid->addWidget(fromLabel, row + 1, 0);
        grid->addWidget(from, row + 1, 1);
        grid->addWidget(toLabel, row + 1, 2);
        grid->addWidget(to, row + 1, 3);
        any = new QCheckBox(uiText(kTextDoesNotMatter), this);
        any->setChecked(true);
        grid->addWidget(any, row + 2, 1, 1, 3);
        for (QWidget* box : std::initializer_list<QWidget*>{from, to, fromLabel, toLabel}) box->setEnabled(false);
        for (QLineEdit* box : {from, to}) box->installEventFilter(this);
        connect(any, &QCheckBox::clicked, this, [this, from, to, fromLabel, toLabel](bool checked) {
            for (QWidget* box : std::initializer_list<QWidget*>{from, to, fromLabel, toLabel}) box->setEnabled(!checked);
            filter(false);
        });
    };
    rangeRow(0, kTextSalesRange, salesFrom, salesTo, salesAny);
    rangeRow(3, kTextEmployeesRange, employeesFrom, employeesTo, employeesAny);
    column.addLayout(grid);
    update = new QPushButton(uiText(kTextUpdateFilters), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(update);
    column.addLayout(row);
    column.addStretch();
    connect(update, &QPushButton::clicked, this, [this] { filter(true); });
}

bool CSearchPage3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut) {
        filter(false);
    }
    return SearchPage::eventFilter(watched, event);
}

bool CSearchPage3::filter(bool tell) {
    const auto& texts = controller().texts();
    Range sales, employees;
    const bool anySales = salesAny->isChecked(), anyEmployees = employeesAny->isChecked();
    if (!anySales) {
        auto checked = CheckRange(std8(salesFrom->text()), std8(salesTo->text()), kLowestSales, kHighestFigure,
                                  texts.Text(kTextSalesMeasure), texts);
        if (!checked) {
            if (tell) controller().showMessage(QMessageBox::Warning, qt(checked.error().message));
            return false;
        }
        sales = *checked;
    }
    if (!anyEmployees) {
        auto checked = CheckRange(std8(employeesFrom->text()), std8(employeesTo->text()), 0, kHighestFigure,
                                  texts.Text(kTextEmployeesMeasure), texts);
        if (!checked) {
            if (tell) controller().showMessage(QMessageBox::Warning, qt(checked.error().message));
            return false;
        }
        employees = *checked;
    }
    controller().Hits().FilterBySalesAndEmployees(sales.to, sales.from, employees.to, employees.from, anySales,
                                                  anyEmployees);
    showCount(controller().Hits().SalesAndEmployeesCount());
    return true;
}

void CSearchPage3::beforePageShow(wizard::CWizard&, int) { filter(false); }

bool CSearchPage3::beforePageHide(wizard::CWizard&, int) {
    if (!filter(true)) return false;
    CSearchController& owner = controller();
    owner.SalesQuery = !salesAny->isChecked();
    owner.EmployeesQuery = !employeesAny->isChecked();
    owner.SalesFrom = std8(salesFrom->text());
    owner.SalesTo = std8(salesTo->text());
    owner.EmployeesFrom = std8(employeesFrom->text());
    owner.EmployeesTo = std8(employeesTo->text());
    return !refuseEmpty(owner.Hits().SalesAndEmployeesCount());
}

// --- report ------------------------------------------------------------------------------------

void CSearchPage4::build() {
    QVBoxLayout& column = frame(kTextLastPage, false);
    report = new QPlainTextEdit(this);
    report->setReadOnly(true);
    column.addWidget(report, 1);
}

void CSearchPage4::beforePageShow(wizard::CWizard&, int) {
    CSearchController& owner = controller();
    SearchReportFacts facts;
    facts.count = owner.Hits().SalesAndEmployeesCount();
    facts.keywords = owner.Keywords;
    facts.salesQuery = owner.SalesQuery;
    facts.employeesQuery = owner.EmployeesQuery;
    facts.salesFrom = owner.SalesFrom;
    facts.salesTo = owner.SalesTo;
    facts.employeesFrom = owner.EmployeesFrom;
    facts.employeesTo = owner.EmployeesTo;
    facts.includedSectors = owner.IncludedSectors;
    facts.excludedSectors = owner.ExcludedSectors;
    facts.includedStates = owner.IncludedStates;
    facts.excludedStates = owner.ExcludedStates;
    facts.newSelection = owner.NewSelection();
    report->setPlainText(qt(SearchReport(facts, owner.texts())));
}

}  // namespace vb::company::ui
