#include "app/ui/view_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::app::ui {
namespace {

using C = Command;

// A package of database companies open, everything present.
ViewContext full(int state) {
    ViewContext c;
    c.state = state;
    c.packageOpen = true;
    c.packageType = 0;
    c.packagesExist = true;
    c.careerInfoEntered = true;
    c.searchMade = true;
    c.hitCount = 5;
    c.listCount = 12;
    c.targetCount = 3;
    c.hasGuide = true;
    c.rtfEditorKnown = true;
    return c;
}

// Nothing at all: first start.
ViewContext bare(int state) {
    ViewContext c;
    c.state = state;
    return c;
}

struct Expect {
    Command command;
    bool visible, enabled;
};

struct Case {
    std::string name;
    ViewContext context;
    std::vector<Expect> expected;
};

ViewContext with(ViewContext c, void (*change)(ViewContext&)) {
    change(c);
    return c;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"1 browse, database package", full(1),
         {{C::SaveDocRtf, false, true}, {C::AddCompany, true, true}, {C::DeleteCompany, false, true},
          {C::SendMail, true, true}, {C::Undo, true, false}, {C::Paste, true, false}, {C::Replace, true, false},
          {C::Copy, true, true}, {C::MenuInsert, false, true}, {C::MenuFormat, false, true},
          {C::GoToField, true, true}, {C::GoNext, true, true}, {C::SpellChecker, true, false},
          {C::Search, false, true}, {C::SearchWizard, false, true}, {C::FindCompany, false, true},
          {C::NavAdd, true, true}, {C::NavField, true, true}, {C::NavRemove, false, true},
          {C::OpenPackage, true, true}, {C::NewPackage, true, true}, {C::Save, true, true},
          {C::PageSetup, false, true}, {C::Guide, true, true}, {C::BtnUndo, true, false}}},
        {"1 browse, first start", bare(1),
         {{C::AddCompany, false, true}, {C::SendMail, false, true}, {C::NewPackage, true, false},
          {C::BtnNew, true, false}, {C::OpenPackage, true, false}, {C::DeletePackage, true, false},
          {C::BtnOpen, true, false}, {C::Save, true, false}, {C::SaveAs, true, false}, {C::BtnSave, true, false},
          {C::Print, true, false}, {C::BtnSend, true, false}, {C::Guide, false, true},
          {C::GuideSeparator, false, true}, {C::NavAdd, false, true}}},
        {"2 search with hits", full(2),
         {{C::AddCompany, true, true}, {C::SendMail, true, true}, {C::Undo, true, false},
          {C::MenuInsert, false, true}, {C::GoFirst, true, true}, {C::NavLast, true, true},
          {C::GoToField, false, true}, {C::NavField, false, true}, {C::SortCompanies, true, false},
          {C::BtnSortBy, true, false}, {C::FindCompany, true, true}, {C::Search, true, true},
          {C::SearchWizard, true, true}, {C::NavAdd, true, true}, {C::SaveDocHtml, false, true}}},
        {"2 search without hits", with(full(2), [](ViewContext& c) { c.hitCount = 0; c.listCount = 0; }),
         {{C::AddCompany, false, true}, {C::GoFirst, true, false}, {C::NavNext, true, false},
          {C::FindCompany, false, true}}},
        {"2 search, want-ad package", with(full(2), [](ViewContext& c) { c.packageType = 1; }),
         {{C::AddCompany, false, true}, {C::FindCompany, false, true}, {C::NavAdd, false, true}}},
        {"3 target companies", full(3),
         {{C::DeleteCompany, true, true}, {C::AddCompany, false, true}, {C::MenuInsert, false, true},
          {C::MenuFormat, false, true}, {C::Search, false, true}, {C::SearchWizard, false, true},
          {C::FindCompany, true, true}, {C::NavRemove, true, true}, {C::GoNext, true, true},
          {C::NavFirst, true, true}, {C::GoToField, false, true}, {C::SendMail, false, true}}},
        {"3 one target company", with(full(3), [](ViewContext& c) { c.targetCount = 1; c.listCount = 1; }),
         {{C::DeleteCompany, false, true}, {C::NavRemove, true, false}, {C::GoNext, true, false},
          {C::NavPrevious, true, false}, {C::FindCompany, false, true}}},
        {"5 resume, package open", full(5),
         {{C::SaveDocRtf, true, true}, {C::SaveDocText, true, true}, {C::SendMail, true, true},
          {C::Undo, true, true}, {C::Paste, true, true}, {C::InsertTable, true, true}, {C::BulletPin, true, true},
          {C::FormatFont, true, true}, {C::ViewControlChars, true, true}, {C::ExternalEditor, true, true},
          {C::PreviousCoverLetter, true, false}, {C::MenuGoTo, false, true}, {C::SpellChecker, true, true},
          {C::BtnUndo, true, true}, {C::BtnCopyFormat, true, true}, {C::BtnTable, true, true},
          {C::AddCompany, false, true}, {C::MenuInsert, true, true}}},
        {"5 resume, external edit to undo",
         with(full(5), [](ViewContext& c) { c.canUndoExternalResume = true; }),
         {{C::PreviousResume, true, true}, {C::PreviousCoverLetter, true, false}}},
        {"5 resume, no word processor", with(full(5), [](ViewContext& c) { c.rtfEditorKnown = false; }),
         {{C::ExternalEditor, false, true}}},
        {"6 cover letter, no package", bare(6),
         {{C::SaveDocRtf, false, true}, {C::SendMail, false, true}, {C::Undo, true, false},
          {C::Copy, true, false}, {C::FormatFont, true, false}, {C::ExternalEditor, false, true},
          {C::SpellChecker, true, false}, {C::BtnUndo, true, false}, {C::BtnDate, true, false}}},
        {"7 labels", full(7),
         {{C::MenuEdit, false, true}, {C::MenuView, false, true}, {C::PrintPreview, false, true},
          {C::Print, true, true}, {C::SaveDocRtf, false, true}, {C::BtnPrint, true, true}}},
        {"14 samples, no package", bare(14),
         {{C::MenuEdit, false, true}, {C::MenuView, false, true}, {C::Print, false, false}}},
        {"8 package report", full(8),
         {{C::SaveDocRtf, false, true}, {C::AddCompany, false, true}, {C::DeleteCompany, false, true},
          {C::Undo, true, false}, {C::Cut, true, false}, {C::TextBigger, true, false}, {C::Copy, true, true},
          {C::MenuInsert, false, true}, {C::MenuFormat, false, true}, {C::MenuGoTo, false, true},
          {C::SpellChecker, true, false}, {C::SortCompanies, true, false}, {C::Search, false, true},
          {C::SearchWizard, false, true}, {C::FindCompany, false, true}, {C::Print, true, true}}},
        {"11 one company", with(full(11), [](ViewContext& c) { c.packageType = 2; }),
         {{C::MenuInsert, false, true}, {C::MenuFormat, false, true}, {C::Search, false, true},
          {C::AddCompany, false, true}, {C::DeleteCompany, false, true}, {C::NavRemove, false, true}}},
        {"4 unused", bare(4),
         {{C::NewPackage, true, false}, {C::SendMail, false, true}, {C::PageSetup, false, true}}},
    };
    return table;
}

TEST(ViewRulesTest, CommandsPerView) {
    for (const Case& c : cases()) {
        const CommandStates states = commandStatesFor(c.context);
        for (const Expect& e : c.expected) {
            const CommandState& s = states[e.command];
            EXPECT_EQ(s.visible, e.visible) << c.name << ": visibility of command " << static_cast<int>(e.command);
            EXPECT_EQ(s.enabled, e.enabled) << c.name << ": enabling of command " << static_cast<int>(e.command);
        }
    }
}

TEST(ViewRulesTest, ReportLikeViewsShareTheirRules) {
    for (int state : {9, 12, 13}) {
        const CommandStates report = commandStatesFor(full(8));
        const CommandStates other = commandStatesFor(full(state));
        for (size_t i = 0; i < kCommandCount; ++i) {
            const auto command = static_cast<Command>(i);
            EXPECT_EQ(other[command].visible, report[command].visible) << state << " " << i;
            EXPECT_EQ(other[command].enabled, report[command].enabled) << state << " " << i;
        }
    }
}

// Spelling is offered only where a document can be edited: the résumé and
// the cover letter of an open package.
TEST(ViewRulesTest, SpellingOnlyWhereADocumentCanBeEdited) {
    for (int state = 1; state <= kViewStateCount; ++state) {
        for (const ViewContext& context : {full(state), bare(state)}) {
            const bool editable = (state == kResume || state == kCoverLetter) && context.packageOpen;
            const CommandStates s = commandStatesFor(context);
            EXPECT_EQ(s[C::SpellChecker].enabled, editable) << state << " package " << context.packageOpen;
            EXPECT_EQ(s[C::BtnSpell].enabled, editable) << state << " package " << context.packageOpen;
        }
    }
}

TEST(ViewRulesTest, CheckMarksOfTheViewMenu) {
    for (int state = 1; state <= kViewStateCount; ++state) {
        const CommandStates s = commandStatesFor(full(state));
        const bool document = state == kResume || state == kCoverLetter;
        EXPECT_EQ(s[C::ViewNormal].checked, !document) << state;
        EXPECT_EQ(s[C::ViewCenteredPage].checked, document) << state;
    }
}

TEST(ViewRulesTest, LayoutPerView) {
    struct Row {
        int state;
        bool listBox, searchRow, textControl, labelPanel, navBar, sortBar, careerBar, editBar, zoom;
    };
    const Row rows[] = {
        {1, false, false, true, false, true, true, false, false, true},
        {2, true, true, true, false, true, false, false, false, true},
        {3, true, false, true, false, true, false, false, false, true},
        {5, false, false, true, false, false, false, false, true, true},
        {6, false, false, true, false, false, false, false, true, true},
        {7, false, false, false, true, false, false, false, false, false},
        {8, false, false, true, false, false, false, false, false, true},
        {9, false, false, true, false, false, false, true, false, true},
        {11, false, false, true, false, false, false, false, false, true},
        {12, false, false, true, false, false, false, false, false, true},
        {13, false, false, true, false, false, false, false, false, true},
        {14, false, false, false, false, false, false, false, false, false},
    };
    for (const Row& r : rows) {
        const ViewLayout l = viewLayoutFor(full(r.state));
        EXPECT_EQ(l.listBox, r.listBox) << r.state;
        EXPECT_EQ(l.searchRow, r.searchRow) << r.state;
        EXPECT_EQ(l.textControl, r.textControl) << r.state;
        EXPECT_EQ(l.labelPanel, r.labelPanel) << r.state;
        EXPECT_EQ(l.navBar, r.navBar) << r.state;
        EXPECT_EQ(l.sortBar, r.sortBar) << r.state;
        EXPECT_EQ(l.careerBar, r.careerBar) << r.state;
        EXPECT_EQ(l.editBar, r.editBar) << r.state;
        EXPECT_EQ(l.zoomEnabled, r.zoom) << r.state;
    }
    EXPECT_FALSE(viewLayoutFor(bare(2)).navBar);  // before any search
    EXPECT_FALSE(viewLayoutFor(bare(5)).ruler);   // no package: nothing to edit
    EXPECT_TRUE(viewLayoutFor(full(5)).ruler);
}

TEST(ViewRulesTest, DeleteButtonTipWithFewerThanTwoTargets) {
    ViewContext c = full(3);
    EXPECT_EQ(deleteCompanyTipFor(c), 0);
    c.targetCount = 1;
    EXPECT_EQ(deleteCompanyTipFor(c), 30500);
}

}  // namespace
}  // namespace vb::app::ui
