#include "app/ui/command_catalog.h"

#include <iterator>

namespace vb::app::ui {
namespace {

using C = Command;

constexpr CommandInfo kCatalog[] = {
    {C::NewPackage, 30310, "Ctrl+U", "document-new", false},
    {C::OpenPackage, 30311, "Ctrl+A", "document-open", false},
    {C::Save, 30312, "Ctrl+G", "document-save", false},
    {C::SaveAs, 30313, "", "document-save-as", false},
    {C::DeletePackage, 30314, "Ctrl+K", "edit-delete", false},
    {C::SaveDocRtf, 30315, "Ctrl+S", "", false},
    {C::SaveDocHtml, 30316, "Ctrl+H", "", false},
    {C::SaveDocText, 30317, "Ctrl+T", "", false},
    {C::PageSetup, 30318, "", "document-page-setup", false},
    {C::PrintPreview, 30319, "", "document-print-preview", false},
    {C::Print, 30320, "Ctrl+P", "document-print", false},
    {C::SendMail, 30321, "", "mail-send", false},
    {C::AddCompany, 30322, "", "list-add", false},
    {C::DeleteCompany, 30323, "", "list-remove", false},
    {C::Exit, 30324, "Ctrl+Q", "application-exit", true},
    {C::Undo, 30330, "Ctrl+Z", "edit-undo", false},
    {C::Redo, 30331, "Ctrl+Y", "edit-redo", false},
    {C::Cut, 30332, "Ctrl+X", "edit-cut", false},
    {C::Copy, 30333, "Ctrl+C", "edit-copy", true},
    {C::Paste, 30334, "Ctrl+V", "edit-paste", false},
    {C::EditDelete, 30335, "Del", "edit-delete", false},
    {C::SelectAll, 30336, "Ctrl+E", "edit-select-all", true},
    {C::Find, 30337, "Ctrl+B", "edit-find", false},
    {C::Replace, 30338, "Ctrl+L", "edit-find-replace", false},
    {C::TextBigger, 30339, "", "zoom-in", false},
    {C::TextSmaller, 30340, "", "zoom-out", false},
    {C::ViewNormal, 30345, "", "", false},
    {C::ViewPageLayout, 30346, "", "", false},
    {C::ViewCenteredPage, 30347, "", "", false},
    {C::ViewControlChars, 30348, "", "", false},
    {C::ViewTableGrid, 30349, "", "", false},
    {C::InsertDate, 30355, "", "", false},
    {C::InsertTable, 30356, "", "x-office-spreadsheet", false},
    {C::InsertImage, 30357, "", "insert-image", false},
    {C::InsertObject, 30358, "", "insert-object", false},
    {C::InsertPageBreak, 30359, "", "", false},
    {C::BulletDot, 30360, "", "", false},
    {C::BulletDiamond, 30361, "", "", false},
    {C::BulletFourDiamonds, 30362, "", "", false},
    {C::BulletArrow, 30363, "", "", false},
    {C::BulletPin, 30364, "", "", false},
    {C::BulletWedge, 30365, "", "", false},
    {C::InsertSymbol, 30366, "", "", false},
    {C::Uppercase, 30370, "", "", false},
    {C::Lowercase, 30371, "", "", false},
    {C::FormatFont, 30372, "", "preferences-desktop-font", false},
    {C::FormatParagraph, 30373, "", "format-justify-left", false},
    {C::TextBackground, 30374, "", "", false},
    {C::TextColour, 30375, "", "applications-graphics", false},
    {C::FormatTable, 30376, "", "", false},
    {C::GoFirst, 30380, "", "go-first", true},
    {C::GoPrevious, 30381, "", "go-previous", true},
    {C::GoNext, 30382, "", "go-next", true},
    {C::GoLast, 30383, "", "go-last", true},
    {C::GoToField, 30384, "", "go-jump", true},
    {C::SpellChecker, 30390, "F7", "tools-check-spelling", true},
    {C::ExternalEditor, 30391, "", "", true},
    {C::CallExternalEditor, 30392, "", "", false},
    {C::PreviousCoverLetter, 30393, "", "", false},
    {C::PreviousResume, 30394, "", "", false},
    {C::SortCompanies, 30395, "", "view-sort-ascending", true},
    {C::SortName, 30396, "", "", true},
    {C::SortState, 30397, "", "", true},
    {C::SortSales, 30398, "", "", true},
    {C::SortEmployees, 30399, "", "", true},
    {C::SortField, 30400, "", "", true},
    {C::Search, 30401, "", "system-search", true},
    {C::SearchWizard, 30402, "", "", false},
    {C::FindCompany, 30403, "", "edit-find", true},
    {C::Preferences, 30404, "", "preferences-system", false},
    {C::GetStarted, 30410, "", "go-home", true},
    {C::Contents, 30411, "F1", "help-contents", true},
    {C::HowTo, 30412, "Ctrl+F1", "help-faq", true},
    {C::Guide, 1603, "", "x-office-document", false},
    {C::GuideSeparator, 0, "", "", true},
    {C::Troubleshooting, 30413, "", "help-browser", true},
    {C::HomePage, 30414, "", "go-home", true},
    {C::About, 30415, "", "help-about", true},
    {C::MenuEdit, 30302, "", "", true},
    {C::MenuView, 30303, "", "", true},
    {C::MenuInsert, 30304, "", "", true},
    {C::MenuFormat, 30305, "", "", true},
    {C::MenuGoTo, 30306, "", "", true},
    {C::BtnNew, 30420, "", "document-new", false},
    {C::BtnOpen, 30421, "", "document-open", false},
    {C::BtnSave, 30422, "", "document-save", false},
    {C::BtnPrint, 30423, "", "document-print", false},
    {C::BtnPreview, 30424, "", "document-print-preview", false},
    {C::BtnSend, 30425, "", "mail-send", false},
    {C::BtnSpell, 30426, "", "tools-check-spelling", true},
    {C::BtnUndo, 30427, "", "edit-undo", false},
    {C::BtnRedo, 30428, "", "edit-redo", false},
    {C::BtnCut, 30429, "", "edit-cut", false},
    {C::BtnCopy, 30430, "", "edit-copy", false},
    {C::BtnPaste, 30431, "", "edit-paste", false},
    {C::BtnChangeFont, 30432, "", "format-text-bold", false},
    {C::BtnCopyFormat, 30433, "", "applications-graphics", false},
    {C::NavFirst, 30434, "", "go-first", true},
    {C::NavPrevious, 30435, "", "go-previous", true},
    {C::NavNext, 30436, "", "go-next", true},
    {C::NavLast, 30437, "", "go-last", true},
    {C::NavAdd, 30438, "", "list-add", false},
    {C::NavRemove, 30439, "", "list-remove", false},
    {C::NavField, 30440, "", "go-jump", true},
    {C::BtnSortBy, 30441, "", "view-sort-ascending", true},
    {C::BtnChangePersonalInfo, 30442, "", "accessories-text-editor", true},
    {C::BtnControlChars, 30443, "", "", false},
    {C::BtnTableGrid, 30444, "", "", false},
    {C::BtnPageBreak, 30445, "", "", false},
    {C::BtnBullets, 30446, "", "format-indent-more", false},
    {C::BtnTable, 30447, "", "x-office-spreadsheet", false},
    {C::BtnImage, 30448, "", "insert-image", false},
    {C::BtnDate, 30449, "", "x-office-calendar", false},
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
