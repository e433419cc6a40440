#include "advisor/advice_pages.h"

#include "foundation/file_system.h"
#include "foundation/resources.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"

#include <system_error>

namespace vb::advisor {

namespace fs = std::filesystem;

namespace {

constexpr int kLargestPageNumber = 10000;
constexpr std::string_view kStyleSheetName = "help.css";

bool StartsWithWebAddress(std::string_view piece) {
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        if (piece.size() >= scheme.size() && foundation::EqualsNoCase(piece.substr(0, scheme.size()), scheme)) return true;
    }
    return false;
}

bool HoldsWebAddress(std::string_view text) {
    for (std::size_t at = text.find_first_of("hH"); at != std::string_view::npos; at = text.find_first_of("hH", at + 1)) {
        if (StartsWithWebAddress(text.substr(at))) return true;
    }
    return false;
}

std::string LinkWebAddresses(std::string_view html) {
    std::string out;
    bool first = true;
    for (const std::string& piece : foundation::Parse(html, " ")) {
        if (!first) out += ' ';
        first = false;
        if (StartsWithWebAddress(piece)) out += "<a href=\"" + piece + "\" target=\"_blank\">" + piece + "</a>";
        else out += piece;
    }
    return out;
}

}  // namespace

std::string EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string AdviceBodyHtml(std::string_view body, bool isHtml) {
    std::string html = foundation::ReplaceString(isHtml ? std::string(body) : EscapeHtml(body), "\n", "<br>");
    if (HoldsWebAddress(html)) html = LinkWebAddresses(html);
    return "<p>" + html + "</p>";
}

AdvicePages::AdvicePages(const foundation::TextTable& texts, fs::path helpFolder)
    : m_texts(texts), m_helpFolder(std::move(helpFolder)), m_random(std::random_device{}()) {}

std::string AdvicePages::PageHtml(int n, std::string_view text) const {
    std::string heading = n == kTextDoingFine
        ? "<h3 class=\"noerror\">" + EscapeHtml(m_texts.Text(n + kTitleOffset)) + "</h3>\n"
        : "<h3 class=\"error\">&nbsp;&nbsp;&nbsp;" + EscapeHtml(m_texts.Text(n + kTitleOffset)) + "</h3>\n";
    std::string body = n == kTextSpellingReport ? AdviceBodyHtml(text, true) : AdviceBodyHtml(m_texts.Text(n), false);
    return m_texts.Text(kTextPageHead) + heading + body + "\n" + m_texts.Text(kTextPageTail);
}

AdvicePageFile AdvicePages::Write(int n, std::string_view text) const {
    WriteStyleSheet();
    AdvicePageFile page{FreeFileName(), {}};
    if (foundation::GFileSystem::WriteTextFile(page.path, PageHtml(n, text))) {
        page.url = foundation::GFileSystem::ToFileUrl(page.path.string());
    }
    return page;
}

// Random names as before, but never one that is taken: two rules made in the
// same instant must not share (and later delete) one page.
fs::path AdvicePages::FreeFileName() const {
    std::uniform_int_distribution<int> number(0, kLargestPageNumber);
    for (int attempt = 0; attempt < 64; ++attempt) {
        fs::path candidate = m_helpFolder / ("tmp_" + std::to_string(number(m_random)) + ".html");
        std::error_code error;
        if (!fs::exists(candidate, error)) return candidate;
    }
    // A folder crowded with pages: count past the random range.
    for (int n = kLargestPageNumber + 1;; ++n) {
        fs::path candidate = m_helpFolder / ("tmp_" + std::to_string(n) + ".html");
        std::error_code error;
        if (!fs::exists(candidate, error)) return candidate;
    }
}

void AdvicePages::WriteStyleSheet() const {
    fs::path file = m_helpFolder / kStyleSheetName;
    std::error_code error;
    if (fs::exists(file, error)) return;
    fs::create_directories(m_helpFolder, error);
    // A page without its style sheet still reads: a failure here is not reported.
    if (auto css = resources::find("advisor/help.css")) static_cast<void>(foundation::GFileSystem::WriteTextFile(file, *css));
}

void DeletePage(const AdvicePageFile& page) {
    if (page.path.empty()) return;
    std::error_code error;
    fs::remove(page.path, error);
}

}  // namespace vb::advisor
