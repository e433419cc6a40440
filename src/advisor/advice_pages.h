// Advice pages: small HTML files in the help folder, one per rule and box,
// named "tmp_" + a number up to 10000 + ".html" (a name no other page of the
// folder has). A page is text 10000 (the head, which links "help.css" and
// "library.js"), an h3 heading, the body in a <p> element and text 10001.
// The heading of the "doing fine" page (10003) has class "noerror" and the
// text 11003; other pages have class "error" and three non-breaking spaces
// before title n + 1000. The body is text n, or for the spelling report
// (10020) the text given, which is already HTML. Plain bodies are escaped;
// line feeds become <br>; web addresses (http:// or https://, any case)
// that stand between blanks become links opening a new window.
#pragma once

#include "foundation/text_table.h"

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace vb::advisor {

inline constexpr int kTextPageHead = 10000;
inline constexpr int kTextPageTail = 10001;
inline constexpr int kTextDoingFine = 10003;
inline constexpr int kTextSpellingReport = 10020;
inline constexpr int kTitleOffset = 1000;

struct AdvicePageFile {
    std::filesystem::path path;
    std::string url;  // empty when the page could not be written
};

// "&", "<", ">" and the double quote as HTML entities.
std::string EscapeHtml(std::string_view text);

// The body of a page: escapes (unless isHtml), <br> for line feeds, links.
std::string AdviceBodyHtml(std::string_view body, bool isHtml);

class AdvicePages {
public:
    // texts outlives the object.
    AdvicePages(const foundation::TextTable& texts, std::filesystem::path helpFolder);

    // Writes a new page for body n (text, already HTML, is the body of 10020),
    // and the style sheet when the folder has none.
    AdvicePageFile Write(int n, std::string_view text = {}) const;
    // The whole page for body n, as Write stores it.
    std::string PageHtml(int n, std::string_view text = {}) const;
    // Writes "help.css" into the help folder unless one is there.
    void WriteStyleSheet() const;

    const foundation::TextTable& Texts() const { return m_texts; }
    const std::filesystem::path& HelpFolder() const { return m_helpFolder; }

private:
    std::filesystem::path FreeFileName() const;

    const foundation::TextTable& m_texts;
    std::filesystem::path m_helpFolder;
    mutable std::mt19937 m_random;
};

// Deletes a page file; errors are ignored.
void DeletePage(const AdvicePageFile& page);

}  // namespace vb::advisor
