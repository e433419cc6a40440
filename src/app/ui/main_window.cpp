/*
 * FMain is the program's main window. It makes one QAction per catalog command, lays those actions
 * into eight menus and five toolbars, and arranges a list bar, a list box and a stacked centre
 * (text document, label panel or empty area) around them. A view state machine drives it: before a
 * change, leavingView may take the current document, and after it the window fills the centre,
 * then applies a layout and command states computed from a ViewContext built out of the shared
 * facts. Work outside the window is reached through callback members such as fillCompanyView,
 * fillPackageView, careerReport and confirmClose, and through signals such as openExternal. The
 * build order in the constructor matters, because menus and toolbars look up actions that must
 * already exist.
 */
#include "app/ui/main_window.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "app/app_texts.h"
#include "app/ui/about_dialog.h"
#include "app/ui/command_catalog.h"
#include "app/ui/document_commands.h"
#include "app/ui/list_bar.h"
#include "app/ui/page_document.h"
#include "app/ui/page_links.h"
#include "app/ui/splash.h"
#include "app/ui/toolbar_icons.h"
#include "editing/ui/page_layout.h"
#include "editing/ui/rich_text_editor.h"
#include "printing/ui/labels_display.h"
#include "printing/ui/print_commands.h"
#include "wizard/ui/window_placement.h"

namespace vb::app::ui {
namespace {

using C = Command;
// Texts of the window (string-table numbers).
constexpr int kTextProgram = 30300;
// Titles of the eight menus in menu-bar order; buildMenus pairs each title with the layout and
// menu command of the same index.
constexpr int kMenuTitles[8] = {30301, 30302, 30303, 30304, 30305, 30306, 30307, 30308};
constexpr int kTextTextSize = 30309, kTextBullets = 30341, kTextNoRecent = 30325;
constexpr int kTextCheckItOut = 30470, kTextSamples = 30471;
constexpr int kTextSearchPrompt = 30480, kTextSearch = 30481, kTextSearchWizard = 30482;
constexpr int kTextPagePane = 30483, kTextLinePane = 30484, kTextColumnPane = 30485;
constexpr int kTextLabelsNotAvailable = 30505;
constexpr int kTextFindPrompt = 30512, kTextNotInList = 30513;
constexpr int kTextCareerWizardCommand = 30530, kTextCareerReportCommand = 30531;
// Mensaje adds kMensajeBase, so this status text is string number 8013.
constexpr int kTextCreatingReport = 13;  // Mensaje id
constexpr int kMensajeBase = 8000;
// Appended after a list-bar caption to make the view title.
constexpr const char* kTitleSeparator = "  ~ ";

// Outside addresses of the Help menu and the start page's links 19–21.
constexpr const char* kHomePage = "https://www.quenmark.com/vitabrook/";
// Exactly three entries, matching links 19 to 21 in runLink.
constexpr const char* kJobSites[] = {"https://www.usajobs.gov/", "https://www.careeronestop.org/",
                                     "https://www.jobbank.gc.ca/"};

// One entry of a menu: a command, a separator, or a submenu of commands.
struct MenuEntry {
    // Separators carry only their kind, items carry a command, and submenus use every field.
    enum Kind { Item, Separator, Submenu } kind;
    std::optional<Command> command = {};  // a submenu's own command, when the rules name it
    // String-table number of a submenu's title; it is 0 for items and separators.
    int submenuText = 0;
    // The commands of a submenu, added in this order.
    std::initializer_list<Command> children = {};
};
// Items and separators are built by these helpers, while submenus are written out in full braces.
constexpr MenuEntry item(Command c) { return {MenuEntry::Item, c}; }
constexpr MenuEntry separator() { return {MenuEntry::Separator}; }

}  // namespace

FMain::FMain(help::UiTexts uiText, ShellEnvironment environment, QWidget* parent)
    : QMainWindow(parent), m_uiText(uiText), m_environment(std::move(environment)) {
    setObjectName(QStringLiteral("FMain"));
    // Without a desktop session (offscreen, bare window managers) Qt knows no
    // icon theme; the one the program installs with it is the fallback.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor") {
        QStringList paths = QIcon::themeSearchPaths();
        // Each icons folder under the generic data locations is appended once, after the existing
        // search paths.
        for (const QString& dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                            QStandardPaths::LocateDirectory)) {
            if (!paths.contains(dir)) paths << dir;
        }
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    setWindowTitle(m_uiText(kTextProgram));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("x-office-document")));
    // The designed size is kept in twips and becomes pixels by dividing by kTwipsPerPixel.
    resize(kDesignedWidthTwips / kTwipsPerPixel, kDesignedHeightTwips / kTwipsPerPixel);
    // Actions come first because menus and toolbars look them up by command. The central area must
    // precede the toolbars, which fill its toolbar row, and the status bar, which connects to its
    // editor. The zoom box that wireCommands connects is made in buildToolbars.
    buildActions();
    buildMenus();
    buildCentralArea();
    buildToolbars();
    buildStatusBar();
    wireCommands();
    wireListBox();
    wireSearchRow();
    // DocumentCommands needs the built editor. A change of its view mode recomputes any fitted
    // zoom for the new mode.
    m_commands = new DocumentCommands(m_uiText, *this, *m_display);
    connect(m_commands, &DocumentCommands::viewModeChanged, this, &FMain::reapplyFit);

    // inform is a replaceable member; by default it shows a modal information box titled with the
    // program name.
    inform = [this](const QString& text) { QMessageBox::information(this, m_uiText(kTextProgram), text); };
    // The view state machine calls back into the window around every state change.
    m_views.BeforeStateChange = [this](wizard::CStateMachine&, int old) { beforeViewChange(old); };
    m_views.AfterStateChange = [this](wizard::CStateMachine&, int state) { afterViewChange(state); };
}

FMain::~FMain() {
    // These callbacks are cleared so that the state machine, a member destroyed after this body
    // runs, does not call into a window being torn down.
    m_views.BeforeStateChange = nullptr;
    m_views.AfterStateChange = nullptr;
}

QAction* FMain::newAction(Command command) {
    // Text, shortcut and icon come from the catalog, and an empty entry leaves that property
    // unset.
    const CommandInfo& info = commandInfo(command);
    auto* action = new QAction(this);
    if (info.text) action->setText(m_uiText(info.text));
    // The shortcut and the icon name are string views, copied with their explicit length rather
    // than relied on to be null-terminated.
    if (!info.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromLatin1(info.shortcut.data(), static_cast<qsizetype>(info.shortcut.size()))));
    if (!info.icon.empty()) action->setIcon(QIcon::fromTheme(QString::fromLatin1(info.icon.data(), static_cast<qsizetype>(info.icon.size()))));
    if (!info.available) {
        // The command's name first, so the user knows what is missing.
        const QString name = QString(action->text()).remove(u'&').remove(QStringLiteral("...")).trimmed();
        const QString tip = name.isEmpty() ? m_uiText(kTextNotAvailable)
                                           : name + QStringLiteral(" \u2014 ") + m_uiText(kTextNotAvailable);
        action->setToolTip(tip);
        action->setStatusTip(tip);
    }
    // Stored by command index so that action(command) finds it.
    m_actions[static_cast<size_t>(command)] = action;
    return action;
}

void FMain::buildActions() {
    for (size_t i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        switch (command) {
            case C::MenuEdit: case C::MenuView: case C::MenuInsert: case C::MenuFormat: case C::MenuGoTo:
            case C::ExternalEditor: case C::SortCompanies:
                break;  // the menus' own actions, set in buildMenus
            case C::GuideSeparator: {
                // Kept in m_actions as a separator action so that applyCommandStates can show or
                // hide it like any command.
                auto* sep = new QAction(this);
                sep->setSeparator(true);
                m_actions[i] = sep;
                break;
            }
            default:
                newAction(command);
        }
    }
    // Views and sort orders get check marks; applyCommandStates sets checked only on checkable
    // actions.
    for (Command c : {C::ViewNormal, C::ViewPageLayout, C::ViewCenteredPage, C::ViewControlChars, C::ViewTableGrid,
                      C::SortName, C::SortState, C::SortSales, C::SortEmployees, C::SortField}) {
        action(c)->setCheckable(true);
    }
    // The guide entry's text replaces the one from the catalog.
    action(C::Guide)->setText(m_uiText(kTextGuideCommand));
}

void FMain::buildMenus() {
    // One entry list per menu, indexed like kMenuTitles. Index 0 is the menu kept as m_fileMenu,
    // and index 6 is the one addCareerCommands extends.
    const std::initializer_list<MenuEntry> layouts[8] = {
        {item(C::NewPackage), item(C::OpenPackage), item(C::Save), item(C::SaveAs), item(C::DeletePackage), separator(),
         item(C::SaveDocRtf), item(C::SaveDocHtml), item(C::SaveDocText), item(C::SaveDocPdf), item(C::SaveDocOdt),
         item(C::SaveDocDocx), separator(), item(C::PageSetup),
         item(C::PrintPreview), item(C::Print), separator(), item(C::SendMail), separator(), item(C::AddCompany),
         item(C::DeleteCompany)},
        {item(C::Undo), item(C::Redo), separator(), item(C::Cut), item(C::Copy), item(C::Paste), item(C::EditDelete),
         separator(), item(C::SelectAll), separator(), item(C::Find), item(C::Replace), separator(),
         {MenuEntry::Submenu, std::nullopt, kTextTextSize, {C::TextBigger, C::TextSmaller}}},
        {item(C::ViewNormal), item(C::ViewPageLayout), item(C::ViewCenteredPage), separator(),
         item(C::ViewControlChars), item(C::ViewTableGrid)},
        {item(C::InsertDate), item(C::InsertTable), item(C::InsertImage), item(C::InsertObject),
         item(C::InsertPageBreak),
         {MenuEntry::Submenu, std::nullopt, kTextBullets,
          {C::BulletDot, C::BulletDiamond, C::BulletFourDiamonds, C::BulletArrow, C::BulletPin, C::BulletWedge}},
         item(C::InsertSymbol)},
        {item(C::Uppercase), item(C::Lowercase), separator(), item(C::FormatFont), item(C::FormatParagraph),
         separator(), item(C::TextBackground), item(C::TextColour), separator(), item(C::FormatTable)},
        {item(C::GoFirst), item(C::GoPrevious), item(C::GoNext), item(C::GoLast), separator(), item(C::GoToField)},
        {item(C::SpellChecker),
         {MenuEntry::Submenu, C::ExternalEditor, 30391,
          {C::CallExternalEditor, C::PreviousCoverLetter, C::PreviousResume, C::ChooseWordProcessor}},
         separator(),
         {MenuEntry::Submenu, C::SortCompanies, 30395,
          {C::SortName, C::SortState, C::SortSales, C::SortEmployees, C::SortField}},
         separator(), item(C::Search), item(C::SearchWizard), item(C::FindCompany), separator(),
         item(C::Preferences)},
        {item(C::GetStarted), separator(), item(C::Contents), item(C::HowTo), item(C::Guide), item(C::GuideSeparator),
         item(C::Troubleshooting), separator(), item(C::HomePage), separator(), item(C::About)},
    };
    // Menus whose own action answers to a command. buildActions skipped those commands, so each
    // slot is filled by the menu's action instead.
    const std::optional<Command> menuCommands[8] = {std::nullopt, C::MenuEdit,  C::MenuView,  C::MenuInsert,
                                                    C::MenuFormat, C::MenuGoTo, std::nullopt, std::nullopt};
    for (int m = 0; m < 8; ++m) {
        QMenu* menu = menuBar()->addMenu(m_uiText(kMenuTitles[m]));
        menu->setToolTipsVisible(true);
        m_menus[static_cast<size_t>(m)] = menu;
        if (menuCommands[m]) m_actions[static_cast<size_t>(*menuCommands[m])] = menu->menuAction();
        // Entries are added in list order, so the layouts above are exactly the on-screen order.
        for (const MenuEntry& entry : layouts[m]) {
            if (entry.kind == MenuEntry::Separator) {
                menu->addSeparator();
            } else if (entry.kind == MenuEntry::Item) {
                menu->addAction(action(*entry.command));
            } else {
                QMenu* sub = menu->addMenu(m_uiText(entry.submenuText));
                sub->setToolTipsVisible(true);
                // The sort submenu stored here also becomes BtnSortBy's drop-down in
                // buildToolbars.
                if (entry.command) m_actions[static_cast<size_t>(*entry.command)] = sub->menuAction();
                for (Command child : entry.children) sub->addAction(action(child));
            }
        }
    }
    // The career commands are added before the recent-package block goes onto the file menu.
    addCareerCommands(*m_menus[6]);
    m_fileMenu = m_menus[0];
    // Recent packages are inserted before the placeholder, so they sit between this separator and
    // the one above Exit.
    m_recentSeparator = m_fileMenu->addSeparator();
    m_recentPlaceholder = m_fileMenu->addAction(m_uiText(kTextNoRecent));
    m_recentPlaceholder->setEnabled(false);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(action(C::Exit));
}

void FMain::addCareerCommands(QMenu& tools) {
    // The career wizard and report are on the list bar and a toolbar; the
    // menu gives them to the keyboard as well.
    QAction* first = tools.actions().value(0);
    m_careerWizard = new QAction(m_uiText(kTextCareerWizardCommand), this);
    m_careerWizard->setObjectName(QStringLiteral("mnuCareerWizard"));
    m_careerWizard->setIcon(QIcon::fromTheme(QStringLiteral("accessories-text-editor")));
    connect(m_careerWizard, &QAction::triggered, this, &FMain::careerWizardRequested);
    m_careerReport = new QAction(m_uiText(kTextCareerReportCommand), this);
    m_careerReport->setObjectName(QStringLiteral("mnuCareerReport"));
    // The list-bar item is selected first so that its highlight matches the view that
    // listBarClicked opens.
    connect(m_careerReport, &QAction::triggered, this, [this] {
        m_listBar->selectItem(QStringLiteral("display_personal_info"));
        listBarClicked(QStringLiteral("display_personal_info"));
    });
    tools.insertAction(first, m_careerWizard);
    tools.insertAction(first, m_careerReport);
    // Each entry is inserted before the same first entry, so they end up ordered wizard, report,
    // separator.
    tools.insertSeparator(first);
}

void FMain::buildToolbars() {
    // std::nullopt stands for a separator in these lists.
    constexpr std::nullopt_t sep = std::nullopt;
    // Toolbar buttons reuse the menu's actions, so both enable, disable and check together.
    const auto makeBar = [this](const char* name, std::initializer_list<std::optional<Command>> buttons) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(22, 22));
        bar->setMovable(false);
        for (const std::optional<Command>& button : buttons) {
            if (!button) {
                bar->addSeparator();
                continue;
            }
            const Command c = *button;
            bar->addAction(action(c));
            // A command without a theme icon gets a drawn one, and then every icon gets a faded
            // disabled state.
            if (action(c)->icon().isNull()) action(c)->setIcon(drawnCommandIcon(c));
            action(c)->setIcon(withFadedDisabledState(action(c)->icon()));
            // If there is still no icon, the button shows its text so that it is not blank.
            if (action(c)->icon().isNull()) {
                if (auto* toolButton = qobject_cast<QToolButton*>(bar->widgetForAction(action(c)))) {
                    toolButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
                }
            }
        }
        return bar;
    };
    m_tlbMain = makeBar("tlbMain", {C::BtnNew, C::BtnOpen, C::BtnSave, sep, C::BtnPrint, C::BtnPreview, C::BtnSend,
                                    sep, C::BtnUndo, C::BtnRedo, C::BtnCut, C::BtnCopy, C::BtnPaste,
                                    C::BtnChangeFont, C::BtnCopyFormat, sep, C::BtnSpell, sep});
    m_zoom = new ZoomBox(m_uiText, m_tlbMain);
    m_tlbMain->addWidget(m_zoom);
    addToolBar(Qt::TopToolBarArea, m_tlbMain);

    m_tlbNav = makeBar("tlbNav", {C::NavFirst, C::NavPrevious, C::NavNext, C::NavLast, sep, C::NavAdd,
                                  C::NavRemove, C::NavField});
    m_tlbChangeOrder = makeBar("tlbChangeOrder", {C::BtnSortBy});
    // BtnSortBy opens the sort submenu, sharing its checkable sort actions.
    action(C::BtnSortBy)->setMenu(action(C::SortCompanies)->menu());
    m_tlbPersonalInfo = makeBar("tlbPersonalInfo", {C::BtnChangePersonalInfo});
    m_tlbEdit = makeBar("tlbEdit", {C::BtnControlChars, C::BtnTableGrid, C::BtnPageBreak, C::BtnBullets, C::BtnTable,
                                    C::BtnImage, C::BtnDate});
    for (QToolBar* bar : {m_tlbMain, m_tlbNav, m_tlbChangeOrder, m_tlbPersonalInfo, m_tlbEdit}) {
        bar->setStyleSheet(QStringLiteral("QToolBar { background: palette(mid); border: none; }"));
    }
    // The row comes from buildCentralArea. The main bar stays in the top area, the other bars go
    // into this row, and a stretch keeps them at the left.
    auto* barsRow = findChild<QWidget*>(QStringLiteral("toolbarRow"));
    for (QToolBar* bar : {m_tlbNav, m_tlbChangeOrder, m_tlbPersonalInfo, m_tlbEdit}) barsRow->layout()->addWidget(bar);
    static_cast<QHBoxLayout*>(barsRow->layout())->addStretch();
}

void FMain::buildCentralArea() {
    auto* central = new QWidget(this);
    auto* outer = new QHBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_listBar = new ListBar(m_uiText, central);
    m_listBar->setObjectName(QStringLiteral("listBar"));
    // setUp widens this when the captions need more room.
    m_listBar->setFixedWidth(150);
    outer->addWidget(m_listBar);

    auto* right = new QWidget(central);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(4, 2, 2, 0);
    column->setSpacing(2);
    outer->addWidget(right, 1);

    auto* header = new QHBoxLayout;
    m_title = new QLabel(right);
    m_title->setObjectName(QStringLiteral("lblTitulo"));
    QFont titleFont = m_title->font();
    titleFont.setPointSize(titleFont.pointSize() + 4);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_count = new QLabel(right);
    m_count->setObjectName(QStringLiteral("lblCompNumber"));
    m_order = new QLabel(right);
    m_order->setObjectName(QStringLiteral("lblOrder"));
    header->addWidget(m_title);
    header->addStretch();
    header->addWidget(m_count);
    header->addWidget(m_order);
    column->addLayout(header);

    auto* barsRow = new QWidget(right);
    barsRow->setObjectName(QStringLiteral("toolbarRow"));
    auto* barsLayout = new QHBoxLayout(barsRow);
    barsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(barsRow);

    m_searchRow = new QWidget(right);
    auto* searchLayout = new QHBoxLayout(m_searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    auto* prompt = new QLabel(m_uiText(kTextSearchPrompt), m_searchRow);
    prompt->setObjectName(QStringLiteral("lblExplica"));
    m_search = new QComboBox(m_searchRow);
    m_search->setObjectName(QStringLiteral("cboBusqueda"));
    m_search->setEditable(true);
    m_searchButton = new QPushButton(m_uiText(kTextSearch), m_searchRow);
    m_searchButton->setObjectName(QStringLiteral("cmdSearch"));
    auto* wizardButton = new QPushButton(m_uiText(kTextSearchWizard), m_searchRow);
    wizardButton->setObjectName(QStringLiteral("cmdSearchWizzard"));
    for (QPushButton* b : {m_searchButton, wizardButton}) {
        // Both buttons start disabled; offerCompanySearch later enables only the search button.
        b->setEnabled(false);
        b->setToolTip(m_uiText(kTextNotAvailable));
    }
    searchLayout->addWidget(prompt);
    searchLayout->addWidget(m_search, 1);
    searchLayout->addWidget(m_searchButton);
    searchLayout->addWidget(wizardButton);
    column->addWidget(m_searchRow);

    m_splitter = new QSplitter(Qt::Horizontal, right);
    // The handle is 50 twips wide plus one pixel.
    m_splitter->setHandleWidth(50 / kTwipsPerPixel + 1);
    m_listBox = new QListWidget(m_splitter);
    m_listBox->setObjectName(QStringLiteral("lstBox"));
    m_listBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // It stacks the document area, the label panel and the empty area, and applyLayout picks one
    // of them.
    m_centre = new QStackedWidget(m_splitter);

    m_documentArea = new QWidget(m_centre);
    auto* documentLayout = new QVBoxLayout(m_documentArea);
    documentLayout->setContentsMargins(0, 0, 0, 0);
    documentLayout->setSpacing(0);
    m_ruler = new QWidget(m_documentArea);  // ruler and button bar of the editor
    m_ruler->setObjectName(QStringLiteral("txRuler"));
    m_ruler->setFixedHeight(24);
    m_display = new editing::RichTextEditor(m_documentArea);
    m_display->setObjectName(QStringLiteral("txDisplay"));
    // Page view and read-only until a view asks otherwise.
    m_display->setViewMode(editing::ViewMode::Page);
    m_display->setReadOnly(true);
    documentLayout->addWidget(m_ruler);
    documentLayout->addWidget(m_display, 1);
    m_centre->addWidget(m_documentArea);

    m_labelPanel = new QWidget(m_centre);
    m_labelPanel->setObjectName(QStringLiteral("picLabelContainer"));
    auto* labelLayout = new QVBoxLayout(m_labelPanel);
    auto* labelInfo = new QLabel(m_uiText(kTextLabelsNotAvailable), m_labelPanel);
    labelInfo->setObjectName(QStringLiteral("lblLabelInfo"));
    labelInfo->setAlignment(Qt::AlignCenter);
    labelLayout->addWidget(labelInfo);
    m_centre->addWidget(m_labelPanel);

    m_emptyArea = new QWidget(m_centre);
    m_centre->addWidget(m_emptyArea);
    // Only the centre grows when the splitter widens; 200 and 600 pixels are the starting widths.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({200, 600});
    column->addWidget(m_splitter, 1);

    // A hidden second editor, handed to the print commands together with the visible one.
    m_worker = new editing::RichTextEditor(central);
    m_worker->setObjectName(QStringLiteral("txWorker"));
    m_worker->hide();

    setCentralWidget(central);
}

void FMain::buildStatusBar() {
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->setObjectName(QStringLiteral("txStatus"));
    statusBar()->addWidget(m_status, 1);
    // Each position pane starts at 1 until updatePositionPanes runs.
    m_page = new QLabel(m_uiText(kTextPagePane) + QStringLiteral(" 1"), this);
    m_line = new QLabel(m_uiText(kTextLinePane) + QStringLiteral(" 1"), this);
    m_column = new QLabel(m_uiText(kTextColumnPane) + QStringLiteral(" 1"), this);
    for (QLabel* pane : {m_page, m_line, m_column}) {
        pane->setMinimumWidth(70);
        statusBar()->addPermanentWidget(pane);
    }
    // The editor reports no cursor moves of its own; clicks, typing and
    // keyboard moves all end in one of these.
    connect(m_display, &editing::RichTextEditor::mouseReleased, this, &FMain::updatePositionPanes);
    connect(m_display, &editing::RichTextEditor::contentChanged, this, &FMain::updatePositionPanes);
    // Both the view and its viewport are filtered; eventFilter treats a key release on either one
    // as a possible cursor move.
    m_display->view()->installEventFilter(this);
    m_display->view()->viewport()->installEventFilter(this);
}

bool FMain::eventFilter(QObject* watched, QEvent* event) {
    const bool inEditor = watched == m_display->view() || watched == m_display->view()->viewport();
    if (inEditor && event->type() == QEvent::KeyRelease) updatePositionPanes();
    // Only key presses on the view itself are offered to followPageLinkKey, and true consumes the
    // key.
    if (watched == m_display->view() && event->type() == QEvent::KeyPress &&
        followPageLinkKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

bool FMain::followPageLinkKey(const QKeyEvent& key) {
    // Pages are read-only: there Tab and Shift+Tab move between the links and
    // Enter follows one; a document being edited keeps its keys.
    auto* item = m_display->view()->item();
    // Editable text keeps Tab and Enter for editing.
    if (item->textInteractionFlags() & Qt::TextEditable) return false;
    // Combinations such as Ctrl+Tab pass through untouched.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
        // Tab searches forward and Shift+Tab backward; a null cursor means no link lies in that
        // direction.
        const QTextCursor link = adjacentLink(*m_display->document(), item->textCursor(), key.key() == Qt::Key_Tab);
        if (link.isNull()) return false;  // past the last link the focus moves on
        item->setTextCursor(link);
        // Scrolls so that the whole paragraph holding the link is visible.
        m_display->view()->ensureVisible(item->mapRectToScene(
            m_display->document()->documentLayout()->blockBoundingRect(link.block())));
        return true;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        const QString target = selectedLinkTarget(item->textCursor());
        if (target.isEmpty()) return false;
        // A target that is not a numbered link gives 0 and runs nothing, yet Enter is still
        // consumed.
        if (const int link = editing::RichTextEditor::linkNumber(target)) runLink(link);
        return true;
    }
    return false;
}

// The page is estimated from the vertical position: y = 2500 with a page height of 1000 gives page
// 3, and a height of 0 shows page 1. Line is the paragraph number and column the position inside
// it, both counted from 1.
void FMain::updatePositionPanes() {
    const QTextCursor cursor = m_display->view()->item()->textCursor();
    const QTextBlock block = cursor.block();
    const QTextLayout* layout = block.layout();
    // Without a layout the line is invalid, so only the paragraph's top is used.
    const QTextLine line = layout ? layout->lineForTextPosition(cursor.positionInBlock()) : QTextLine();
    double y = m_display->document()->documentLayout()->blockBoundingRect(block).top();
    if (line.isValid()) y += line.y();
    const double height = editing::pageHeight(*m_display->document());
    const int page = height > 0 ? static_cast<int>(y / height) + 1 : 1;
    m_page->setText(m_uiText(kTextPagePane) + u' ' + QString::number(page));
    m_line->setText(m_uiText(kTextLinePane) + u' ' + QString::number(cursor.blockNumber() + 1));
    m_column->setText(m_uiText(kTextColumnPane) + u' ' + QString::number(cursor.positionInBlock() + 1));
}

void FMain::wireCommands() {
    for (size_t i = 0; i < kCommandCount; ++i) {
        const CommandInfo& info = commandInfo(static_cast<Command>(i));
        // An unavailable command only reports that in the status bar; applyCommandStates also
        // keeps it disabled.
        if (!info.available && m_actions[i]) connect(m_actions[i], &QAction::triggered, this, &FMain::notAvailable);
    }
    connect(action(C::Exit), &QAction::triggered, this, &QWidget::close);
    connect(action(C::Copy), &QAction::triggered, this,
            [this] { m_display->clipboardAction(editing::ClipboardAction::Copy); });
    connect(action(C::SelectAll), &QAction::triggered, this, [this] { m_display->setSelection(0, -1); });
    connect(action(C::FindCompany), &QAction::triggered, this, [this] {
        bool ok = false;
        const QString name = QInputDialog::getText(this, m_uiText(kTextProgram), m_uiText(kTextFindPrompt),
                                                   QLineEdit::Normal, QString(), &ok);
        // Cancelled or blank input does nothing, and the trimmed name is matched as a prefix.
        if (ok && !name.trimmed().isEmpty()) findInList(name.trimmed());
    });
    for (C spelling : {C::SpellChecker, C::BtnSpell}) {
        connect(action(spelling), &QAction::triggered, this, [this] {
            // checkSpelling is an optional callback; without it both spelling commands do nothing.
            if (checkSpelling) checkSpelling(*m_display);
        });
    }
    connect(action(C::GetStarted), &QAction::triggered, this, &FMain::showStartPage);
    connect(action(C::BtnChangePersonalInfo), &QAction::triggered, this, &FMain::careerWizardRequested);
    connect(action(C::Contents), &QAction::triggered, this, [this] { openHelpFile(QStringLiteral("index.html")); });
    connect(action(C::HowTo), &QAction::triggered, this, [this] { openHelpFile(QStringLiteral("howto.html")); });
    connect(action(C::Troubleshooting), &QAction::triggered, this,
            [this] { openHelpFile(QStringLiteral("support.html")); });
    connect(action(C::HomePage), &QAction::triggered, this, [this] { emit openExternal(QString::fromLatin1(kHomePage)); });
    connect(action(C::About), &QAction::triggered, this, [this] {
        // A modal dialog on the stack, destroyed when exec returns.
        CAbout about(m_uiText, QApplication::applicationVersion(), this);
        about.exec();
    });
    connect(action(C::Preferences), &QAction::triggered, this, &FMain::preferencesRequested);
    connect(action(C::SendMail), &QAction::triggered, this, &FMain::sendMailRequested);
    connect(action(C::BtnSend), &QAction::triggered, this, &FMain::sendMailRequested);

    connect(m_listBar, &ListBar::itemClicked, this, &FMain::listBarClicked);
    // A list-bar group change only beeps, and only when sounds are on.
    connect(m_listBar, &ListBar::groupChanged, this, [this](const QString&) {
        if (m_environment.sounds) QApplication::beep();
    });
    connect(m_display, &editing::RichTextEditor::linkClicked, this, [this](int link, const QString&) {
        // Link 0 means the click was not on a numbered link.
        if (link) runLink(link);
    });
    // Printing works on the visible editor and the hidden worker.
    m_printing = new printing::ui::DocumentPrintCommands(m_uiText, *this, *m_display, *m_worker);
    m_printing->helpFolder = m_environment.helpFolder;
    for (C print : {C::Print, C::BtnPrint}) {
        // Print is told whether a package is open, using the facts as last set.
        connect(action(print), &QAction::triggered, this, [this] { m_printing->Print(m_facts.packageOpen); });
    }
    for (C preview : {C::PrintPreview, C::BtnPreview}) {
        connect(action(preview), &QAction::triggered, this, [this] { m_printing->PrintPreview(windowTitle()); });
    }
    connect(action(C::PageSetup), &QAction::triggered, m_printing, &printing::ui::DocumentPrintCommands::PageSetup);
    connect(m_zoom, &ZoomBox::percentChosen, m_display, &editing::RichTextEditor::setZoom);
    // Any fit choice recomputes the zoom from the editor's current size.
    connect(m_zoom, &ZoomBox::fitChosen, this, [this](ZoomFit) { reapplyFit(); });
}

void FMain::setLabelDisplay(printing::CLabels& labels, const printing::IAddressList& addresses) {
    // The previous display is deleted, and the placeholder label is removed on the first call.
    delete m_labelDisplay;
    for (QLabel* info : m_labelPanel->findChildren<QLabel*>(QStringLiteral("lblLabelInfo"), Qt::FindDirectChildrenOnly)) {
        delete info;
    }
    m_labelDisplay = new printing::ui::CVLabelsDisplay(m_uiText, labels, addresses, m_labelPanel);
    m_labelDisplay->setMaximumWidth(640);
    m_labelDisplay->openHelpPage = [this](const QString& page) { openHelpFile(page); };
    m_labelPanel->layout()->addWidget(m_labelDisplay);
    m_labelPanel->layout()->setAlignment(m_labelDisplay, Qt::AlignLeft | Qt::AlignTop);
}

void FMain::notAvailable() { m_status->setText(m_uiText(kTextNotAvailable)); }

void FMain::setUp() {
    m_listBar->populate();
    // Never narrower than the 150 pixels set at build time, and wider when the captions need it.
    m_listBar->setFixedWidth(std::max(m_listBar->width(), m_listBar->widthForCaptions()));
    if (!m_environment.hasGuide) m_listBar->removeListItem(QStringLiteral("guide"));
    if (!m_environment.hasCompanyDatabase) {
        m_listBar->removeGroup(QStringLiteral("companies"));
        // Without a company database the companies group goes, and the single-company item is
        // shown in its place.
        m_listBar->showTargetItem(QStringLiteral("single_company"));
    }
    m_views.setCount(kViewStateCount);
}

void FMain::applyStoredGeometry(const TwipsRect& stored) {
    // Maximised or minimised windows keep their state; stored geometry applies only to a normal
    // window.
    if (windowState() != Qt::WindowNoState) return;
    // restoredGeometry may reject the stored rectangle, which leaves the default size; twips
    // become pixels by division.
    if (const auto rect = restoredGeometry(stored)) {
        move(rect->left / kTwipsPerPixel, rect->top / kTwipsPerPixel);
        resize(rect->width / kTwipsPerPixel, rect->height / kTwipsPerPixel);
    }
    // A first-run geometry asks showEvent to fit the start page once.
    m_fitStartPage = isFirstRunGeometry(stored);
}

void FMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_fitStartPage) return;
    // Cleared first so that later shows do not refit.
    m_fitStartPage = false;
    // Once laid out, the document area tells how much wider it must be.
    QTimer::singleShot(0, this, &FMain::fitStartPage);
}

void FMain::fitStartPage() {
    const QScreen* screen = this->screen();
    if (!screen || windowState() != Qt::WindowNoState) return;
    const QRect area = screen->availableGeometry();
    // The frame margins are the differences between the outer frame and the client geometry on
    // each side.
    const QMargins frame(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                         frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    const int zoom = m_display->fitWidthZoom();
    const int viewport = m_display->view()->viewport()->width();
    // The window widens until the page fits at 100%. For example, zoom 80 with a 600-pixel
    // viewport gives ceil(600 × 0.25) + 4 = 154 extra pixels; at 100% or more nothing is added.
    const int extra = zoom < 100 ? static_cast<int>(std::ceil(viewport * (100.0 / zoom - 1.0))) + 4 : 0;
    // The width is capped so that the frame still fits the screen's available width.
    const int width = std::min(this->width() + extra, area.width() - frame.left() - frame.right());
    // The height is at least the designed height and no more than the screen's available height
    // allows.
    const int height = std::clamp(this->height(), kDesignedHeightTwips / kTwipsPerPixel,
                                  area.height() - frame.top() - frame.bottom());
    resize(width, height);
    // The whole window on the screen, title bar included.
    const int left = std::clamp(frameGeometry().left(), area.left(),
                                area.right() + 1 - (width + frame.left() + frame.right()));
    const int top = std::clamp(frameGeometry().top(), area.top(),
                               area.bottom() + 1 - (height + frame.top() + frame.bottom()));
    wizard::moveFrameTo(*this, QPoint(left, top));
}

TwipsRect FMain::currentGeometry() const {
    const QRect frame = frameGeometry();
    const QSize size = this->size();
    // The position is the frame's and the size the client area's, both in twips, matching what
    // applyStoredGeometry passes to move and resize.
    return {frame.left() * kTwipsPerPixel, frame.top() * kTwipsPerPixel, size.width() * kTwipsPerPixel,
            size.height() * kTwipsPerPixel};
}

void FMain::showStartPage() {
    m_listBar->selectItem(QStringLiteral("get_started"));
    m_title->setText(m_listBar->itemCaption(QStringLiteral("get_started")) + QString::fromLatin1(kTitleSeparator));
    // The title is set before the state change that fills the page.
    m_views.setState(kStartPage);
}

void FMain::setFacts(const ShellFacts& facts) {
    // After storing the facts, the current view is rebuilt unless none is shown yet (state 0) or a
    // package switch is underway.
    m_facts = facts;
    rebuildRecentEntries();
    if (m_views.State() != 0 && m_views.State() != kSwitchingPackage) afterViewChange(m_views.State());
}

ViewContext FMain::viewContext() const {
    ViewContext context;
    context.state = m_views.State();
    context.packageOpen = m_facts.packageOpen;
    // The package type is -1 whenever no package is open.
    context.packageType = m_facts.packageOpen ? m_facts.packageType : -1;
    context.packagesExist = m_facts.packagesExist;
    context.careerInfoEntered = m_facts.careerInfoEntered;
    context.searchMade = m_facts.searchMade;
    context.hitCount = m_facts.hitCount;
    // This counts the list box as the current view filled it, so it must be read after
    // fillCentralArea.
    context.listCount = m_listBox->count();
    context.targetCount = m_facts.targetCount;
    context.hasGuide = m_environment.hasGuide;
    context.rtfEditorKnown = m_facts.rtfEditorKnown;
    // Undo of an external edit is asked of the external editor, per document kind.
    context.canUndoExternalResume = m_commands->externalEditor().CanUndoExternalEdit(editing::DocumentKind::Resume);
    context.canUndoExternalCoverLetter = m_commands->externalEditor().CanUndoExternalEdit(editing::DocumentKind::CoverLetter);
    return context;
}

// An id of 0 clears the status; any other id shows text kMensajeBase + id, so 13 gives 8013.
void FMain::Mensaje(int id) { m_status->setText(id == 0 ? QString() : m_uiText(kMensajeBase + id)); }

void FMain::setStatusText(const QString& text) { m_status->setText(text); }

void FMain::setViewTitle(const QString& text) { m_title->setText(text); }

void FMain::showTargetListItem(const QString& key) { m_listBar->showTargetItem(key); }

void FMain::selectListItem(const QString& key) { m_listBar->selectItem(key); }

// InPlace keeps the scroll position and suspends repainting while loading. Editable marks the
// loaded text unmodified so that takeEditedRtf reports only the user's changes.
void FMain::showRtf(const std::string& rtf, RtfShown how) {
    QScrollBar* scroll = m_display->view()->verticalScrollBar();
    const int position = scroll->value();
    if (how == RtfShown::InPlace) m_display->view()->setUpdatesEnabled(false);
    // Empty or unloadable RTF leaves an empty editor.
    if (rtf.empty() || !m_display->load(QByteArray::fromStdString(rtf), editing::TextFormat::Rtf)) m_display->clear();
    if (how == RtfShown::Editable) m_display->document()->setModified(false);
    m_display->setReadOnly(how != RtfShown::Editable);
    if (how == RtfShown::InPlace) {
        // Clamped because the new text may be shorter: an old position of 900 with a new maximum
        // of 400 gives 400.
        scroll->setValue(std::min(position, scroll->maximum()));
        m_display->view()->setUpdatesEnabled(true);
    }
}

std::optional<std::string> FMain::takeEditedRtf() {
    // Returns nothing when the text is unchanged. Otherwise it clears the modified flag so the
    // same edits are not taken twice.
    if (!m_display->document()->isModified()) return std::nullopt;
    std::string rtf = m_display->save(editing::TextFormat::Rtf).toStdString();
    m_display->document()->setModified(false);
    return rtf;
}

void FMain::wireListBox() {
    connect(m_listBox, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // Items carry their key in UserRole. Changes the window makes itself are silenced by
        // m_fillingList.
        if (item && !m_fillingList) emit listEntryChanged(item->data(Qt::UserRole).toInt());
    });
    connect(m_listBox, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!m_fillingList) emit listEntryClicked(item->data(Qt::UserRole).toInt());
    });
}

void FMain::setListEntries(const std::vector<ListEntry>& entries) {
    // Set so that clearing and refilling emit no list-entry signals.
    m_fillingList = true;
    m_listBox->clear();
    for (const ListEntry& entry : entries) {
        auto* item = new QListWidgetItem(entry.text, m_listBox);
        item->setData(Qt::UserRole, entry.key);
        // Marked entries are drawn in red.
        if (entry.marked) item->setForeground(Qt::red);
        if (!entry.toolTip.isEmpty()) item->setToolTip(entry.toolTip);
    }
    m_fillingList = false;
}

void FMain::selectListEntry(int key, bool showName) {
    // A linear search by key; an absent key leaves the selection as it was.
    for (int row = 0; row < m_listBox->count(); ++row) {
        QListWidgetItem* item = m_listBox->item(row);
        if (item->data(Qt::UserRole).toInt() != key) continue;
        m_fillingList = true;
        m_listBox->clearSelection();
        m_listBox->setCurrentItem(item);
        m_listBox->scrollToItem(item);
        // With showName set, the list's tooltip becomes the chosen entry's text.
        if (showName) m_listBox->setToolTip(item->text());
        m_fillingList = false;
        return;
    }
}

void FMain::wireSearchRow() {
    // The button, Enter in the combo's editor and the Search command all send the combo's current
    // text.
    auto request = [this] { emit searchRequested(m_search->currentText()); };
    connect(m_searchButton, &QPushButton::clicked, this, request);
    connect(m_search->lineEdit(), &QLineEdit::returnPressed, this, request);
    connect(action(C::Search), &QAction::triggered, this, request);
}

void FMain::offerCompanySearch() {
    m_searchButton->setEnabled(true);
    m_searchButton->setToolTip(QString());
    // NoInsert stops the combo from adding entries on Enter, since rememberSearch adds them
    // itself.
    m_search->setInsertPolicy(QComboBox::NoInsert);
}

void FMain::rememberSearch(const QString& words) {
    // New words go to the top; an exact, case-sensitive duplicate is not added again.
    if (m_search->findText(words) < 0) m_search->insertItem(0, words);
}

void FMain::setCompanyCount(const QString& text) { m_count->setText(text); }

void FMain::setOrderCaption(const QString& text) { m_order->setText(text); }

void FMain::beforeViewChange(int oldState) {
    // Leaving the résumé or the cover letter hands its content to the open package.
    if (leavingView) leavingView(oldState);
}

void FMain::afterViewChange(int state) {
    // Nothing is rebuilt during a package switch; setFacts skips that state as well.
    if (state == kSwitchingPackage) return;
    m_commands->endPainter();
    // The wait cursor covers the whole rebuild and is restored at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Fill, then layout, then command states, because the latter two read viewContext, whose list
    // count depends on what fillCentralArea put in the list box.
    fillCentralArea(state);
    applyLayout();
    applyCommandStates();
    // The documents of a package show as centred pages, everything else as text.
    m_display->setViewMode(action(C::ViewCenteredPage)->isChecked() ? editing::ViewMode::CenteredPage : editing::ViewMode::Normal);
    // The labels view has no text to fit.
    if (m_zoom->fit() != ZoomFit::None && state != kLabels) reapplyFit();
    if (state != kLabels && m_display->isVisible()) m_display->setFocus();
    QApplication::restoreOverrideCursor();
}

void FMain::fillCentralArea(int state) {
    m_listBox->clear();
    m_count->clear();
    // Company views go to fillCompanyView first, then any view to fillPackageView. A callback that
    // returns true has filled the view itself; the fallbacks below and the read-only reset at the
    // end then do not run.
    if ((state == kBrowseCompanies || state == kSearchCompanies) && fillCompanyView && fillCompanyView(state)) return;
    if (fillPackageView && fillPackageView(state)) return;
    switch (state) {
        case kSearchCompanies:
            showPage(m_facts.searchMade ? kPageNoResults : kPageHowToSearch);
            break;
        // The package's companies, documents and report come with the package
        // storage, the career report with the career record.
        case kTargetCompanies: case kResume: case kCoverLetter: case kSingleCompany: case kPackageReport:
            // With a package open, the view is only cleared here.
            if (m_facts.packageOpen) m_display->clear();
            else showPage(kPageNoPackage);
            break;
        case kCareerReport:
            if (m_facts.careerInfoEntered) showCareerReport();
            else showPage(kPageNoCareerInfo);
            break;
        case kStartPage:
            showPage(kPageStart);
            break;
        case kCheckItOut:
            showPage(kPageCheckItOut);
            break;
        default:
            m_display->clear();
    }
    m_display->setReadOnly(true);
}

void FMain::showCareerReport() {
    // Repaints at once so that the waiting page shows while the synchronous careerReport call
    // runs.
    showPage(kPageCreatingReport);
    m_display->repaint();
    const std::optional<QByteArray> rtf = careerReport ? careerReport() : std::nullopt;
    // No callback, no report or unloadable RTF leaves an empty editor.
    if (!rtf || !m_display->load(*rtf, editing::TextFormat::Rtf)) m_display->clear();
    showDocumentStart();
}

void FMain::showPage(int page) {
    // A page that fails to load leaves an empty editor.
    if (!loadPage(page, *m_display)) m_display->clear();
    showDocumentStart();
}

void FMain::showDocumentStart() {
    // Moves the cursor to the start, scrolls to the top and refreshes the position panes.
    m_display->setSelection(0, 0);
    m_display->view()->ensureVisible(0, 0, 1, 1);
    updatePositionPanes();
}

void FMain::applyLayout() {
    const ViewLayout layout = viewLayoutFor(viewContext());
    m_listBox->setVisible(layout.listBox);
    m_searchRow->setVisible(layout.searchRow);
    m_ruler->setVisible(layout.ruler);
    // The label panel takes precedence over the text control, and neither gives the empty area.
    m_centre->setCurrentWidget(layout.labelPanel ? m_labelPanel : layout.textControl ? m_documentArea : m_emptyArea);
    m_tlbNav->setVisible(layout.navBar);
    m_tlbChangeOrder->setVisible(layout.sortBar);
    // The order caption shows and hides with the sort bar.
    m_order->setVisible(layout.sortBar);
    m_tlbPersonalInfo->setVisible(layout.careerBar);
    m_tlbEdit->setVisible(layout.editBar);
    m_zoom->setEnabled(layout.zoomEnabled);
}

void FMain::applyCommandStates() {
    const ViewContext context = viewContext();
    const CommandStates states = commandStatesFor(context);
    for (size_t i = 0; i < kCommandCount; ++i) {
        QAction* a = m_actions[i];
        if (!a) continue;
        const auto command = static_cast<Command>(i);
        const CommandState& s = states[command];
        a->setVisible(s.visible);
        // Enabling needs both the computed state and catalog availability, so unavailable commands
        // stay disabled in every view.
        a->setEnabled(s.enabled && commandInfo(command).available);
        if (a->isCheckable()) a->setChecked(s.checked);
    }
    // A nonzero tip number replaces NavRemove's tooltip; zero keeps the previous one.
    if (const int tip = deleteCompanyTipFor(context)) action(C::NavRemove)->setToolTip(m_uiText(tip));
    rebuildRecentEntries();
}

void FMain::rebuildRecentEntries() {
    for (QAction* entry : m_recent) {
        // Old entries leave the menu now and are deleted later, after the current event finishes.
        m_fileMenu->removeAction(entry);
        entry->deleteLater();
    }
    m_recent.clear();
    const bool any = !m_facts.recentPackages.isEmpty();
    m_recentPlaceholder->setVisible(false);
    // The separator shows only when there are recent packages.
    m_recentSeparator->setVisible(any);
    for (const QString& name : m_facts.recentPackages) {
        auto* entry = new QAction(name, this);
        entry->setObjectName(QStringLiteral("recentPackage"));
        connect(entry, &QAction::triggered, this, [this, name] {
            if (openRecentPackage) openRecentPackage(name);
        });
        // Each entry goes before the placeholder, so the menu keeps the order of
        // m_facts.recentPackages.
        m_fileMenu->insertAction(m_recentPlaceholder, entry);
        m_recent.append(entry);
    }
}

void FMain::listBarClicked(const QString& key) {
    if (key == u"help") {
        action(C::Contents)->trigger();
        return;
    }
    if (key == u"guide") {
        // The guide opens as a local file URL; with no path, nothing happens.
        if (!m_environment.guidePath.isEmpty()) emit openExternal(QUrl::fromLocalFile(m_environment.guidePath).toString());
        return;
    }
    // Maps list-bar keys to view states; any other key is ignored.
    static const QHash<QString, int> kStates = {
        {QStringLiteral("display_company"), kBrowseCompanies}, {QStringLiteral("search_company"), kSearchCompanies},
        {QStringLiteral("selection"), kTargetCompanies},       {QStringLiteral("single_company"), kSingleCompany},
        {QStringLiteral("resume"), kResume},                   {QStringLiteral("cover_letter"), kCoverLetter},
        {QStringLiteral("labels"), kLabels},                   {QStringLiteral("display_dispatch_info"), kPackageReport},
        {QStringLiteral("display_personal_info"), kCareerReport}, {QStringLiteral("get_started"), kStartPage},
    };
    const auto it = kStates.find(key);
    if (it == kStates.end()) return;
    m_title->setText(m_listBar->itemCaption(key) + QString::fromLatin1(kTitleSeparator));
    // While the package report is built, the status shows message 13, which is cleared once the
    // view change returns.
    if (key == u"display_dispatch_info" && m_facts.packageOpen) Mensaje(kTextCreatingReport);
    if (m_views.State() == it.value()) {
        // Called directly, this skips BeforeStateChange, so leavingView does not run.
        afterViewChange(it.value());  // clicking the current view's item again rebuilds it
    } else {
        m_views.setState(it.value());
    }
    if (key == u"display_dispatch_info") Mensaje(0);
}

bool FMain::findInList(const QString& name) {
    for (int row = 0; row < m_listBox->count(); ++row) {
        // The first item whose text starts with the name, ignoring case, wins: "ab" matches "Abbot
        // Mills".
        if (m_listBox->item(row)->text().startsWith(name, Qt::CaseInsensitive)) {
            m_listBox->clearSelection();
            m_listBox->setCurrentRow(row);
            m_listBox->scrollToItem(m_listBox->item(row));
            return true;
        }
    }
    // With no match, an information box shows the text with the name filled in.
    inform(m_uiText(kTextNotInList, name));
    return false;
}

void FMain::runLink(int link) {
    switch (link) {
        case 1:
            m_title->setText(m_uiText(kTextCheckItOut));
            m_views.setState(kCheckItOut);
            return;
        case 2:
            showStartPage();
            return;
        case 11:
            openHelpFile(QStringLiteral("Glossary.html#presentation_package"));
            return;
        case 17:
            openHelpFile(QStringLiteral("Glossary.html#personal_information"));
            return;
        case 12:
            m_title->setText(m_uiText(kTextSamples) + QString::fromLatin1(kTitleSeparator));
            m_views.setState(kSamples);
            return;
        case 4:
            emit careerWizardRequested();
            return;
        case 19: case 20: case 21:
            // Subtracting 19 makes link 19 the first site and link 21 the third.
            emit openExternal(QString::fromLatin1(kJobSites[link - 19]));
            return;
        default:
            // 5–7 new packages, 8–10 the start dialog.
            if (link >= 5 && link <= 10 && packageLink) packageLink(link);
            else notAvailable();
    }
}

void FMain::openHelpFile(const QString& name) {
    // A "#" splits the file from the anchor: "Glossary.html#personal_information" gives
    // Glossary.html in the help folder with the fragment personal_information.
    const qsizetype hash = name.indexOf(u'#');
    QUrl url = QUrl::fromLocalFile(QDir(m_environment.helpFolder).filePath(hash < 0 ? name : name.left(hash)));
    if (hash >= 0) url.setFragment(name.mid(hash + 1));
    emit openExternal(url.toString());
}

int FMain::zoomPercent() const {
    return m_display->zoom();
}

void FMain::reapplyFit() {
    const ZoomFit fit = m_zoom->fit();
    if (fit == ZoomFit::None) return;
    // Fits to page width or to the whole page as the zoom box chose, and the box then shows the
    // computed percent.
    const int percent = fit == ZoomFit::PageWidth ? m_display->fitWidthZoom() : m_display->fitPageZoom();
    m_display->setZoom(percent);
    m_zoom->showPercent(percent);
}

void FMain::closeEvent(QCloseEvent* event) {
    // confirmClose can veto the close; without that callback the window closes without asking.
    if (confirmClose && !confirmClose()) {
        event->ignore();
        return;
    }
    // closing is emitted only after the close has been accepted.
    emit closing();
    QMainWindow::closeEvent(event);
}

void FMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Minimised windows and the labels view skip refitting.
    if (!isMinimized() && viewState() != kLabels) reapplyFit();
}

}  // namespace vb::app::ui
