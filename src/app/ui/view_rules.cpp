#include "app/ui/view_rules.h"

#include <initializer_list>
#include <vector>

namespace vb::app::ui {
namespace {

using C = Command;

// A set of view states as a bit mask (bit n = state n).
using States = unsigned;
constexpr States in(std::initializer_list<int> states) {
    States mask = 0;
    for (int s : states) mask |= 1u << s;
    return mask;
}
constexpr States kEveryState = 0xFFFFu & ~1u;

enum class Field { Visible, Enabled, Checked };
using Condition = bool (*)(const ViewContext&);

// In the views of `states`, `field` of every command listed becomes `when(context)`.
// Rules apply in table order, so a later rule overrides an earlier one.
struct Rule {
    States states;
    std::vector<Command> commands;
    Field field;
    Condition when;
};

bool never(const ViewContext&) { return false; }
bool always(const ViewContext&) { return true; }
bool packageOpen(const ViewContext& c) { return c.packageOpen; }
bool packagesExist(const ViewContext& c) { return c.packagesExist; }
bool careerInfo(const ViewContext& c) { return c.careerInfoEntered; }
bool hasGuide(const ViewContext& c) { return c.hasGuide; }
bool databasePackage(const ViewContext& c) { return c.packageOpen && c.packageType == 0; }
bool hits(const ViewContext& c) { return c.hitCount > 0; }
bool hitsForDatabasePackage(const ViewContext& c) { return hits(c) && databasePackage(c); }
bool longDatabaseList(const ViewContext& c) { return databasePackage(c) && c.listCount > 10; }
bool longList(const ViewContext& c) { return c.listCount > 10; }
bool severalTargets(const ViewContext& c) { return c.targetCount >= 2; }
bool removableTarget(const ViewContext& c) { return databasePackage(c) && severalTargets(c); }
bool externalEditor(const ViewContext& c) { return c.packageOpen && c.rtfEditorKnown; }
bool undoCoverLetter(const ViewContext& c) { return c.canUndoExternalCoverLetter; }
bool undoResume(const ViewContext& c) { return c.canUndoExternalResume; }

// Views whose central document prints, previews and takes a page set-up
// without a package (the document the window shows).
const States kPrintableViews = in({kResume, kCoverLetter, kPackageReport, kCareerReport, kStartPage, kCheckItOut});
const std::vector<Command> kPrintCommands = {C::Print, C::PrintPreview, C::BtnPrint, C::BtnPreview};

const std::vector<Command> kDocumentSave = {C::SaveDocRtf, C::SaveDocHtml, C::SaveDocText,
                                            C::SaveDocPdf, C::SaveDocOdt,  C::SaveDocDocx};
const std::vector<Command> kModifyingEdits = {C::Undo, C::Redo, C::Cut, C::Paste, C::EditDelete, C::Replace};
const std::vector<Command> kGoMoves = {C::GoFirst, C::GoPrevious, C::GoNext, C::GoLast};
const std::vector<Command> kNavMoves = {C::NavFirst, C::NavPrevious, C::NavNext, C::NavLast};
const std::vector<Command> kSorting = {C::SortCompanies, C::SortName, C::SortState, C::SortSales,
                                       C::SortEmployees, C::SortField, C::BtnSortBy};

std::vector<Command> join(std::initializer_list<std::vector<Command>> lists) {
    std::vector<Command> all;
    for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

const std::vector<Command> kDocumentCommands = join({
    {C::Undo, C::Redo, C::Cut, C::Copy, C::Paste, C::EditDelete, C::SelectAll, C::Find, C::Replace, C::TextBigger,
     C::TextSmaller},
    {C::ViewNormal, C::ViewPageLayout, C::ViewCenteredPage, C::ViewControlChars, C::ViewTableGrid},
    {C::InsertDate, C::InsertTable, C::InsertImage, C::InsertObject, C::InsertPageBreak, C::BulletDot,
     C::BulletDiamond, C::BulletFourDiamonds, C::BulletArrow, C::BulletPin, C::BulletWedge, C::InsertSymbol},
    {C::Uppercase, C::Lowercase, C::FormatFont, C::FormatParagraph, C::TextBackground, C::TextColour,
     C::FormatTable},
});
const std::vector<Command> kEditButtons = {C::BtnUndo,       C::BtnRedo,       C::BtnCut,        C::BtnCopy,
                                           C::BtnPaste,      C::BtnChangeFont, C::BtnCopyFormat, C::BtnControlChars,
                                           C::BtnTableGrid,  C::BtnPageBreak,  C::BtnBullets,    C::BtnTable,
                                           C::BtnImage,      C::BtnDate};

const States kCompanyViews = in({kBrowseCompanies, kSearchCompanies});
const States kTargetViews = in({kTargetCompanies, kSingleCompany});
const States kDocumentViews = in({kResume, kCoverLetter});
const States kLabelViews = in({kLabels, kSamples});
const States kReportViews = in({kPackageReport, kCareerReport, kStartPage, kCheckItOut});

const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        // Every view.
        {kEveryState, {C::OpenPackage, C::DeletePackage, C::BtnOpen}, Field::Enabled, packagesExist},
        {kEveryState, {C::Save, C::SaveAs, C::BtnSave}, Field::Enabled, packageOpen},
        {kEveryState, {C::NewPackage, C::BtnNew}, Field::Enabled, careerInfo},
        {kEveryState, {C::SendMail, C::PageSetup}, Field::Visible, never},
        {kEveryState, {C::ViewNormal}, Field::Checked, always},
        {kEveryState, {C::Guide, C::GuideSeparator}, Field::Visible, hasGuide},
        {kEveryState, {C::Print, C::PrintPreview, C::BtnPrint, C::BtnPreview, C::BtnSend}, Field::Enabled, packageOpen},
        {kPrintableViews, kPrintCommands, Field::Enabled, always},
        {kPrintableViews, {C::PageSetup}, Field::Visible, always},
        // Commands that only the views below show.
        {kEveryState, join({kDocumentSave, {C::AddCompany, C::DeleteCompany, C::FindCompany, C::ExternalEditor,
                                            C::GoToField, C::NavAdd, C::NavRemove, C::NavField}}),
         Field::Visible, never},
        {kEveryState, kEditButtons, Field::Enabled, never},
        // Spelling needs a document the user can edit (the résumé and cover
        // letter views below); pages and placeholders have none.
        {kEveryState, {C::SpellChecker, C::BtnSpell}, Field::Enabled, never},

        // 1 browse companies, 2 search companies.
        {kCompanyViews, {C::SendMail}, Field::Visible, packageOpen},
        {kCompanyViews, kModifyingEdits, Field::Enabled, never},
        {kCompanyViews, {C::MenuInsert, C::MenuFormat}, Field::Visible, never},
        {kCompanyViews, {C::NavAdd}, Field::Visible, databasePackage},
        {in({kBrowseCompanies}), {C::AddCompany}, Field::Visible, databasePackage},
        {in({kBrowseCompanies}), {C::GoToField, C::NavField}, Field::Visible, always},
        {in({kBrowseCompanies}), {C::Search, C::SearchWizard, C::FindCompany}, Field::Visible, never},
        {in({kSearchCompanies}), {C::AddCompany}, Field::Visible, hitsForDatabasePackage},
        {in({kSearchCompanies}), join({kGoMoves, kNavMoves}), Field::Enabled, hits},
        {in({kSearchCompanies}), kSorting, Field::Enabled, never},
        {in({kSearchCompanies}), {C::FindCompany}, Field::Visible, longDatabaseList},

        // 3 target companies, 11 the one company.
        {kTargetViews, {C::MenuInsert, C::MenuFormat, C::Search, C::SearchWizard}, Field::Visible, never},
        {in({kTargetCompanies}), {C::DeleteCompany}, Field::Visible, removableTarget},
        {in({kTargetCompanies}), {C::NavRemove}, Field::Visible, always},
        {in({kTargetCompanies}), {C::NavRemove}, Field::Enabled, severalTargets},
        {in({kTargetCompanies}), join({kGoMoves, kNavMoves}), Field::Enabled, severalTargets},
        {in({kTargetCompanies}), {C::FindCompany}, Field::Visible, longList},

        // 5 résumé, 6 cover letter.
        {kDocumentViews, join({kDocumentSave, {C::SendMail}}), Field::Visible, packageOpen},
        {kDocumentViews, join({kDocumentCommands, kEditButtons}), Field::Enabled, packageOpen},
        {kDocumentViews, {C::ViewNormal}, Field::Checked, never},
        {kDocumentViews, {C::ViewCenteredPage}, Field::Checked, always},
        {kDocumentViews, {C::ExternalEditor}, Field::Visible, externalEditor},
        {kDocumentViews, {C::PreviousCoverLetter}, Field::Enabled, undoCoverLetter},
        {kDocumentViews, {C::PreviousResume}, Field::Enabled, undoResume},
        {kDocumentViews, {C::MenuGoTo}, Field::Visible, never},
        {kDocumentViews, {C::SpellChecker, C::BtnSpell}, Field::Enabled, packageOpen},

        // 7 labels, 14 samples.
        {kLabelViews, {C::MenuEdit, C::MenuView, C::PrintPreview}, Field::Visible, never},
        {kLabelViews, {C::Print}, Field::Visible, packageOpen},

        // 8 package report, 9 career report, 12 start page, 13 "Check it Out".
        {kReportViews, join({kModifyingEdits, {C::TextBigger, C::TextSmaller}}), Field::Enabled, never},
        {kReportViews, {C::MenuInsert, C::MenuFormat, C::MenuGoTo}, Field::Visible, never},
        {kReportViews, kSorting, Field::Enabled, never},
        {kReportViews, {C::Search, C::SearchWizard, C::FindCompany}, Field::Visible, never},
    };
    return table;
}

}  // namespace

CommandStates commandStatesFor(const ViewContext& context) {
    CommandStates states;
    const States current = 1u << context.state;
    for (const Rule& rule : rules()) {
        if ((rule.states & current) == 0) continue;
        const bool value = rule.when(context);
        for (Command command : rule.commands) {
            CommandState& s = states[command];
            switch (rule.field) {
                case Field::Visible: s.visible = value; break;
                case Field::Enabled: s.enabled = value; break;
                case Field::Checked: s.checked = value; break;
            }
        }
    }
    return states;
}

ViewLayout viewLayoutFor(const ViewContext& context) {
    ViewLayout layout;
    const int s = context.state;
    layout.listBox = s == kSearchCompanies || s == kTargetCompanies;
    layout.searchRow = s == kSearchCompanies;
    layout.labelPanel = s == kLabels;
    layout.textControl = s != kLabels && s != kSamples;
    layout.ruler = (s == kResume || s == kCoverLetter) && context.packageOpen;
    layout.navBar = s == kBrowseCompanies || s == kTargetCompanies || (s == kSearchCompanies && context.searchMade);
    layout.sortBar = s == kBrowseCompanies;
    layout.careerBar = s == kCareerReport;
    layout.editBar = s == kResume || s == kCoverLetter;
    layout.zoomEnabled = s != kLabels && s != kSamples;
    return layout;
}

int deleteCompanyTipFor(const ViewContext& context) {
    constexpr int kAtLeastOneCompany = 30500;
    return context.packageOpen && context.targetCount < 2 ? kAtLeastOneCompany : 0;
}

}  // namespace vb::app::ui
