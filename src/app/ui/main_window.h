// FMain: the program's main window. It shows one view at a time — the
// states of its view state machine — and rebuilds menus, toolbars, the list
// box and the central document from the per-view rules (view_rules.h)
// whenever the view or the facts change. It does little work itself: the
// commands go to the parts of the program that own them, and commands of
// parts not in this version stay visible but disabled with a tip.
//
// The window owns its widgets and the view state machine. What it shows of
// packages, companies and career information comes in through ShellFacts.
#pragma once

#include "help/ui/texts.h"

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/view_rules.h"
#include "app/ui/window_geometry.h"
#include "app/ui/zoom_box.h"
#include "wizard/state_machine.h"

class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QToolBar;

namespace vb::editing {
class RichTextEditor;
}
namespace vb::printing {
class CLabels;
class IAddressList;
namespace ui {
class CVLabelsDisplay;
class DocumentPrintCommands;
}  // namespace ui
}  // namespace vb::printing

namespace vb::app::ui {

class DocumentCommands;
class ListBar;

// Where the window finds things and what the edition has.
struct ShellEnvironment {
    QString helpFolder;      // help pages ("index.html", "howto.html", …)
    QString guidePath;       // the guide document; empty without a guide
    bool hasCompanyDatabase = false;
    bool hasGuide = false;
    bool sounds = true;      // fSonidos
};

// What the window knows of the rest of the program for its rules.
struct ShellFacts {
    bool packageOpen = false;
    int packageType = -1;
    QString packageName;
    bool packagesExist = false;
    bool careerInfoEntered = false;
    bool searchMade = false;
    int hitCount = 0;
    int targetCount = 0;
    bool rtfEditorKnown = false;
    QStringList recentPackages;
};

class FMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FMain(help::UiTexts uiText, ShellEnvironment environment, QWidget* parent = nullptr);
    ~FMain() override;

    // Start-up step 2: drops "guide" and "companies" per edition; then the
    // view state machine with its 14 states and the window's captions,
    // menus, recent packages and toolbars (start-up step 19).
    void setUp();
    // Geometry from the settings (twips), with the restoring rules.
    void applyStoredGeometry(const TwipsRect& stored);
    TwipsRect currentGeometry() const;

    // The start page, as Help > "&Get Started Now!".
    void showStartPage();
    void setFacts(const ShellFacts& facts);
    const ShellFacts& facts() const { return m_facts; }
    const ShellEnvironment& environment() const { return m_environment; }
    const help::UiTexts& uiText() const { return m_uiText; }
    // Whether list-bar group changes sound (fSonidos changed in Preferences).
    void setSounds(bool on) { m_environment.sounds = on; }
    ViewContext viewContext() const;

    // Shows string-table text 8000 + id in the status bar; 0 clears it.
    void Mensaje(int id);

    // The view state machine (states per ViewState).
    wizard::CStateMachine& views() { return m_views; }
    int viewState() const { return m_views.State(); }

    // The window's commands, for the parts of the program that run them.
    QAction* action(Command command) const { return m_actions[static_cast<size_t>(command)]; }
    int zoomPercent() const;
    // The commands on the central document (editing, export, word processor).
    DocumentCommands& documentCommands() const { return *m_commands; }

    // The status line and the caption above the document.
    void setStatusText(const QString& text);
    void setViewTitle(const QString& text);

    // The list bar: the database's or the single company's item in the
    // package group, and the item shown as chosen (no view change).
    void showTargetListItem(const QString& key);
    void selectListItem(const QString& key);

    // The central document as RTF (nothing or unreadable RTF: empty).
    enum class RtfShown {
        Editable,   // the user edits it; it starts unmodified
        ReadOnly,
        InPlace,    // read-only, and the scroll position stays (a card that changes)
    };
    void showRtf(const std::string& rtf, RtfShown how);
    // The central document as RTF when the user changed it since it was
    // shown or last taken; it counts as unmodified afterwards.
    std::optional<std::string> takeEditedRtf();

    // The list box beside the document: one entry per company, keyed by its
    // record number. Changes made through these two raise no listEntry
    // signal; only the user's do.
    struct ListEntry {
        QString text;
        int key = 0;
        QString toolTip;
        bool marked = false;  // shown in red
    };
    void setListEntries(const std::vector<ListEntry>& entries);
    // Makes the entry current and visible; showName puts its text in the
    // list's tool tip. Nothing when no entry has the key.
    void selectListEntry(int key, bool showName = false);

    // The company search row, offered once the company views are there:
    // the Search button works (until then it says the feature is not
    // available) and the box lists only the searches that ran, each once.
    void offerCompanySearch();
    void rememberSearch(const QString& words);
    // Beside the caption: the number of hits and the sort order.
    void setCompanyCount(const QString& text);
    void setOrderCaption(const QString& text);

    // The career-information report as RTF; nothing when it cannot be made.
    std::function<std::optional<QByteArray>()> careerReport;

    // Tools > spelling (F7) and the toolbar's spelling button: checks the
    // central document (the shell supplies the spell checker).
    std::function<void(editing::RichTextEditor&)> checkSpelling;

    // Fills the central area and the list of a company view (browsing or
    // searching); false leaves the view to its page. Set by the company views.
    std::function<bool(int state)> fillCompanyView;

    // Shows a message to the user (a message box unless a test replaces it).
    std::function<void(const QString&)> inform;

    // Set by the package views: fill a package view (false leaves it to the
    // window), take the document of a view being left, open a recent
    // package, run the page links 5–10, and ask before the window closes
    // (false keeps it open).
    std::function<bool(int state)> fillPackageView;
    std::function<void(int state)> leavingView;
    std::function<void(const QString& name)> openRecentPackage;
    std::function<void(int link)> packageLink;
    std::function<bool()> confirmClose;

    // Selects the first list-box entry that starts with name (case aside);
    // false, with a message, when there is none.
    bool findInList(const QString& name);

    // The label panel shows the sheet-type chooser over these (start-up);
    // both outlive the window.
    void setLabelDisplay(printing::CLabels& labels, const printing::IAddressList& addresses);
    printing::ui::CVLabelsDisplay* labelDisplay() const { return m_labelDisplay; }
    // Print, Print preview and Page setup on the shown document.
    printing::ui::DocumentPrintCommands* printCommands() const { return m_printing; }

    // Runs a page link (link numbers of the pages).
    void runLink(int link);
    // A click on a list-bar item.
    void listBarClicked(const QString& key);

signals:
    // The window is closing: its geometry is still the user's.
    void closing();
    // An outside address or file to open (the desktop's browser or viewer).
    void openExternal(const QString& url);
    // Start page link 4 or the career-information toolbar: run the career wizard.
    void careerWizardRequested();
    // The user made another list-box entry current, or clicked one.
    void listEntryChanged(int key);
    void listEntryClicked(int key);
    // The search box's words, by the Search button, Enter in the box or the Search command.
    void searchRequested(const QString& words);
    // Tools > "&Preferences...".
    void preferencesRequested();
    // "Send Presentation Package by email..." or the toolbar's Send button.
    void sendMailRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void addCareerCommands(QMenu& tools);
    bool followPageLinkKey(const QKeyEvent& key);
    void buildToolbars();
    void buildCentralArea();
    void buildStatusBar();
    QAction* newAction(Command command);
    void wireCommands();
    void notAvailable();

    void beforeViewChange(int oldState);
    void afterViewChange(int state);
    void fillCentralArea(int state);
    void showPage(int page);
    void showCareerReport();
    void showDocumentStart();
    void updatePositionPanes();
    void applyCommandStates();
    void applyLayout();
    void rebuildRecentEntries();
    void openHelpFile(const QString& name);

    void reapplyFit();
    void wireListBox();
    void wireSearchRow();
    // First run: widens the window until the start page shows whole at 100 %.
    void fitStartPage();

    help::UiTexts m_uiText;
    ShellEnvironment m_environment;
    ShellFacts m_facts;
    wizard::CStateMachine m_views;
    std::array<QAction*, kCommandCount> m_actions{};
    std::array<QMenu*, 8> m_menus{};
    QList<QAction*> m_recent;
    QAction* m_recentPlaceholder = nullptr;
    QAction* m_recentSeparator = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_careerWizard = nullptr;
    QAction* m_careerReport = nullptr;
    bool m_fitStartPage = false;
    bool m_fillingList = false;  // the list box changes without the user

    DocumentCommands* m_commands = nullptr;
    ListBar* m_listBar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_order = nullptr;
    QToolBar* m_tlbMain = nullptr;
    QToolBar* m_tlbNav = nullptr;
    QToolBar* m_tlbChangeOrder = nullptr;
    QToolBar* m_tlbPersonalInfo = nullptr;
    QToolBar* m_tlbEdit = nullptr;
    ZoomBox* m_zoom = nullptr;
    QWidget* m_searchRow = nullptr;
    QComboBox* m_search = nullptr;
    QPushButton* m_searchButton = nullptr;
    QListWidget* m_listBox = nullptr;
    QSplitter* m_splitter = nullptr;
    QStackedWidget* m_centre = nullptr;
    QWidget* m_documentArea = nullptr;
    QWidget* m_ruler = nullptr;
    editing::RichTextEditor* m_display = nullptr;
    QWidget* m_labelPanel = nullptr;
    printing::ui::CVLabelsDisplay* m_labelDisplay = nullptr;
    printing::ui::DocumentPrintCommands* m_printing = nullptr;
    QWidget* m_emptyArea = nullptr;
    editing::RichTextEditor* m_worker = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_page = nullptr;
    QLabel* m_line = nullptr;
    QLabel* m_column = nullptr;
};

}  // namespace vb::app::ui
