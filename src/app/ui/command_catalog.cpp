#include "app/ui/command_catalog.h"

#include <iterator>

namespace vb::app::ui {
namespace {

using C = Command;

constexpr CommandInfo kCatalog[] = {
    {C::NewPackage, 30010, "Ctrl+U", "document-new", false},
    {C::OpenPackage, 30011, "Ctrl+A", "document-open", false},
    {C::Save, 30012, "Ctrl+G", "document-save", false},
    {C::SaveAs, 30013, "", "document-save-as", false},
    {C::DeletePackage, 30014, "Ctrl+K", "edit-delete", false},
    {C::SaveDocRtf, 30015, "Ctrl+S", "", false},
    {C::SaveDocHtml, 30016, "Ctrl+H", "", false},
    {C::SaveDocText, 30017, "Ctrl+T", "", false},
    {C::PageSetup, 30018, "", "document-page-setup", false},
    {C::PrintPreview, 30019, "", "document-print-preview", false},
    {C::Print, 30020, "Ctrl+P", "document-print", false},
    {C::SendMail, 30021, "", "mail-send", false},
    {C::AddCompany, 30022, "", "list-add", false},
    {C::DeleteCompany, 30023, "", "list-remove", false},
    {C::Exit, 30024, "Ctrl+Q", "application-exit", true},
    {C::Undo, 30030, "Ctrl+Z", "edit-undo", false},
    {C::Redo, 30031, "Ctrl+Y", "edit-redo", false},
    {C::Cut, 30032, "Ctrl+X", "edit-cut", false},
    {C::Copy, 30033, "Ctrl+C", "edit-copy", true},
    {C::Paste, 30034, "Ctrl+V", "edit-paste", false},
    {C::EditDelete, 30035, "Del", "edit-delete", false},
    {C::SelectAll, 30036, "Ctrl+E", "edit-select-all", true},
    {C::Find, 30037, "Ctrl+B", "edit-find", false},
    {C::Replace, 30038, "Ctrl+L", "edit-find-replace", false},
    {C::TextBigger, 30039, "", "zoom-in", false},
    {C::TextSmaller, 30040, "", "zoom-out", false},
    {C::ViewNormal, 30045, "", "", false},
    {C::ViewPageLayout, 30046, "", "", false},
    {C::ViewCenteredPage, 30047, "", "", false},
    {C::ViewControlChars, 30048, "", "", false},
    {C::ViewTableGrid, 30049, "", "", false},
    {C::InsertDate, 30055, "", "", false},
    {C::InsertTable, 30056, "", "insert-table", false},
    {C::InsertImage, 30057, "", "insert-image", false},
    {C::InsertObject, 30058, "", "insert-object", false},
    {C::InsertPageBreak, 30059, "", "", false},
    {C::BulletDot, 30060, "", "", false},
    {C::BulletDiamond, 30061, "", "", false},
    {C::BulletFourDiamonds, 30062, "", "", false},
    {C::BulletArrow, 30063, "", "", false},
    {C::BulletPin, 30064, "", "", false},
    {C::BulletWedge, 30065, "", "", false},
    {C::InsertSymbol, 30066, "", "", false},
    {C::Uppercase, 30070, "", "", false},
    {C::Lowercase, 30071, "", "", false},
    {C::FormatFont, 30072, "", "preferences-desktop-font", false},
    {C::FormatParagraph, 30073, "", "format-justify-left", false},
    {C::TextBackground, 30074, "", "", false},
    {C::TextColour, 30075, "", "format-text-color", false},
    {C::FormatTable, 30076, "", "", false},
    {C::GoFirst, 30080, "", "go-first", false},
    {C::GoPrevious, 30081, "", "go-previous", false},
    {C::GoNext, 30082, "", "go-next", false},
    {C::GoLast, 30083, "", "go-last", false},
    {C::GoToField, 30084, "", "go-jump", false},
    {C::SpellChecker, 30090, "F7", "tools-check-spelling", false},
    {C::ExternalEditor, 30091, "", "", true},
    {C::CallExternalEditor, 30092, "", "", false},
    {C::PreviousCoverLetter, 30093, "", "", false},
    {C::PreviousResume, 30094, "", "", false},
    {C::SortCompanies, 30095, "", "view-sort-ascending", true},
    {C::SortName, 30096, "", "", false},
    {C::SortState, 30097, "", "", false},
    {C::SortSales, 30098, "", "", false},
    {C::SortEmployees, 30099, "", "", false},
    {C::SortField, 30100, "", "", false},
    {C::Search, 30101, "", "system-search", false},
    {C::SearchWizard, 30102, "", "", false},
    {C::FindCompany, 30103, "", "edit-find", false},
    {C::Preferences, 30104, "", "preferences-system", false},
    {C::GetStarted, 30110, "", "go-home", true},
    {C::Contents, 30111, "F1", "help-contents", true},
    {C::HowTo, 30112, "Ctrl+F1", "help-faq", true},
    {C::Guide, 1603, "", "x-office-document", false},
    {C::GuideSeparator, 0, "", "", true},
    {C::Troubleshooting, 30113, "", "help-browser", true},
    {C::HomePage, 30114, "", "go-home", true},
    {C::About, 30115, "", "help-about", true},
    {C::MenuEdit, 30002, "", "", true},
    {C::MenuView, 30003, "", "", true},
    {C::MenuInsert, 30004, "", "", true},
    {C::MenuFormat, 30005, "", "", true},
    {C::MenuGoTo, 30006, "", "", true},
    {C::BtnNew, 30120, "", "document-new", false},
    {C::BtnOpen, 30121, "", "document-open", false},
    {C::BtnSave, 30122, "", "document-save", false},
    {C::BtnPrint, 30123, "", "document-print", false},
    {C::BtnPreview, 30124, "", "document-print-preview", false},
    {C::BtnSend, 30125, "", "mail-send", false},
    {C::BtnSpell, 30126, "", "tools-check-spelling", false},
    {C::BtnUndo, 30127, "", "edit-undo", false},
    {C::BtnRedo, 30128, "", "edit-redo", false},
    {C::BtnCut, 30129, "", "edit-cut", false},
    {C::BtnCopy, 30130, "", "edit-copy", false},
    {C::BtnPaste, 30131, "", "edit-paste", false},
    {C::BtnChangeFont, 30132, "", "format-text-bold", false},
    {C::BtnCopyFormat, 30133, "", "edit-paste-style", false},
    {C::NavFirst, 30134, "", "go-first", false},
    {C::NavPrevious, 30135, "", "go-previous", false},
    {C::NavNext, 30136, "", "go-next", false},
    {C::NavLast, 30137, "", "go-last", false},
    {C::NavAdd, 30138, "", "list-add", false},
    {C::NavRemove, 30139, "", "list-remove", false},
    {C::NavField, 30140, "", "go-jump", false},
    {C::BtnSortBy, 30141, "", "view-sort-ascending", false},
    {C::BtnChangePersonalInfo, 30142, "", "document-edit", false},
    {C::BtnControlChars, 30143, "", "", false},
    {C::BtnTableGrid, 30144, "", "", false},
    {C::BtnPageBreak, 30145, "", "", false},
    {C::BtnBullets, 30146, "", "format-list-unordered", false},
    {C::BtnTable, 30147, "", "insert-table", false},
    {C::BtnImage, 30148, "", "insert-image", false},
    {C::BtnDate, 30149, "", "x-office-calendar", false},
};
static_assert(std::size(kCatalog) == kCommandCount, "every command has one catalogue entry");

constexpr bool catalogueInCommandOrder() {
    for (std::size_t i = 0; i < std::size(kCatalog); ++i) {
        if (static_cast<std::size_t>(kCatalog[i].command) != i) return false;
    }
    return true;
}
static_assert(catalogueInCommandOrder(), "catalogue entries follow the order of Command");

}  // namespace

const CommandInfo& commandInfo(Command command) {
    return kCatalog[static_cast<std::size_t>(command)];
}

}  // namespace vb::app::ui
