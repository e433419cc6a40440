// The main window's per-view rules in one table-driven function: for the
// view state (1–14) and the facts that matter (package open and its kind,
// packages on disk, career information, hits, list length, target
// companies, edition), which commands are visible, enabled and checked,
// which toolbars and panes show. The window applies the result; nothing
// here touches a widget.
#pragma once

#include <array>
#include <cstddef>

namespace vb::app::ui {

// The views, as states of the view state machine.
enum ViewState : int {
    kBrowseCompanies = 1,
    kSearchCompanies = 2,
    kTargetCompanies = 3,
    kUnused4 = 4,
    kResume = 5,
    kCoverLetter = 6,
    kLabels = 7,
    kPackageReport = 8,
    kCareerReport = 9,
    kSwitchingPackage = 10,
    kSingleCompany = 11,
    kStartPage = 12,
    kCheckItOut = 13,
    kSamples = 14,
};
inline constexpr int kViewStateCount = 14;

// Every menu entry and toolbar button the rules speak about.
enum class Command : int {
    // File
    NewPackage, OpenPackage, Save, SaveAs, DeletePackage,
    SaveDocRtf, SaveDocHtml, SaveDocText, SaveDocPdf, SaveDocOdt, SaveDocDocx, PageSetup, PrintPreview, Print, SendMail,
    AddCompany, DeleteCompany, Exit,
    // Edit
    Undo, Redo, Cut, Copy, Paste, EditDelete, SelectAll, Find, Replace, TextBigger, TextSmaller,
    // View
    ViewNormal, ViewPageLayout, ViewCenteredPage, ViewControlChars, ViewTableGrid,
    // Insert
    InsertDate, InsertTable, InsertImage, InsertObject, InsertPageBreak,
    BulletDot, BulletDiamond, BulletFourDiamonds, BulletArrow, BulletPin, BulletWedge, InsertSymbol,
    // Format
    Uppercase, Lowercase, FormatFont, FormatParagraph, TextBackground, TextColour, FormatTable,
    // Go to
    GoFirst, GoPrevious, GoNext, GoLast, GoToField,
    // Tools
    SpellChecker, ExternalEditor, CallExternalEditor, PreviousCoverLetter, PreviousResume, ChooseWordProcessor,
    SortCompanies, SortName, SortState, SortSales, SortEmployees, SortField,
    Search, SearchWizard, FindCompany, Preferences,
    // Help
    GetStarted, Contents, HowTo, Guide, GuideSeparator, Troubleshooting, HomePage, About,
    // Menus as a whole
    MenuEdit, MenuView, MenuInsert, MenuFormat, MenuGoTo,
    // Toolbar buttons: tlbMain, tlbNav, tlbChangeOrder, tlbPersonalInfo, tlbEdit
    BtnNew, BtnOpen, BtnSave, BtnPrint, BtnPreview, BtnSend, BtnSpell,
    BtnUndo, BtnRedo, BtnCut, BtnCopy, BtnPaste, BtnChangeFont, BtnCopyFormat,
    NavFirst, NavPrevious, NavNext, NavLast, NavAdd, NavRemove, NavField,
    BtnSortBy, BtnChangePersonalInfo,
    BtnControlChars, BtnTableGrid, BtnPageBreak, BtnBullets, BtnTable, BtnImage, BtnDate,
    Count_
};
inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::Count_);

struct CommandState {
    bool visible = true;
    bool enabled = true;
    bool checked = false;
};

// What the rules depend on.
struct ViewContext {
    int state = kStartPage;
    bool packageOpen = false;
    int packageType = -1;  // 0 database companies … 5; -1 with no package
    bool packagesExist = false;
    bool careerInfoEntered = false;
    bool searchMade = false;
    int hitCount = 0;
    int listCount = 0;    // entries of the list box
    int targetCount = 0;  // target companies of the open package
    bool hasGuide = false;
    bool rtfEditorKnown = false;
    bool canUndoExternalCoverLetter = false;
    bool canUndoExternalResume = false;
};

class CommandStates {
public:
    CommandState& operator[](Command c) { return m_states[static_cast<std::size_t>(c)]; }
    const CommandState& operator[](Command c) const { return m_states[static_cast<std::size_t>(c)]; }

private:
    std::array<CommandState, kCommandCount> m_states{};
};

// Menu entries and buttons for the view.
CommandStates commandStatesFor(const ViewContext& context);

// Panes and toolbars for the view.
struct ViewLayout {
    bool listBox = false;      // the company list and its splitter
    bool searchRow = false;    // search box, its prompt and buttons
    bool textControl = true;   // the central document
    bool ruler = false;        // ruler and button bar of the editor
    bool labelPanel = false;
    bool navBar = false;       // tlbNav
    bool sortBar = false;      // tlbChangeOrder and the sort-order label
    bool careerBar = false;    // tlbPersonalInfo
    bool editBar = false;      // tlbEdit
    bool zoomEnabled = true;
};
ViewLayout viewLayoutFor(const ViewContext& context);

// The tip of the nav bar's delete button while a package has fewer than two
// target companies (string-table number), 0 otherwise.
int deleteCompanyTipFor(const ViewContext& context);

}  // namespace vb::app::ui
