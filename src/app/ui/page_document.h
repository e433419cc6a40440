// The main window's own pages (no results, no package, no career
// information, how to search, start page, creating the report) are RTF
// resources "pages/<number>.rtf" with numbered links ("link:N"). They are
// read by the editor component that shows them, so a click on a link comes
// back as the editor's numbered-link event.
#pragma once

namespace vb::editing {
class RichTextEditor;
}

namespace vb::app::ui {

// The page numbers of the main window.
enum PageNumber : int {
    kPageNoResults = 300,
    kPageNoPackage = 301,
    kPageNoCareerInfo = 302,
    kPageHowToSearch = 303,
    kPageStart = 304,
    kPageCheckItOut = 306,
    kPageCreatingReport = 307,
};

// Loads page number into editor; false (editor untouched) when there is no such page.
bool loadPage(int number, editing::RichTextEditor& editor);

}  // namespace vb::app::ui
