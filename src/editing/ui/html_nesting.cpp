/*
 * Scans HTML bytes once, tag by tag, and tracks how many elements are open at a time without
 * building a tree. Each "<" is taken as a comment, a closing tag, a declaration, an opening tag or
 * plain text. Only names outside kUncounted move the depth, and closing tags lower it but never
 * below zero. The bodies of script and style are jumped over, so tags written inside them do not
 * count. For example, "<div><span></span></div>" gives 2.
 */
#include "editing/ui/html_nesting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace vb::editing {

namespace {

// Void elements, and elements whose end tag may be left out.
constexpr std::array<std::string_view, 32> kUncounted = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
    "p", "li", "dt", "dd", "tr", "td", "th", "option", "optgroup", "thead", "tbody", "tfoot", "colgroup", "rt", "rp",
    "html", "head", "body",
};

// Reads a name starting at pos and leaves pos just past it. Letters, digits, '-' and ':' belong to
// the name, so "svg:rect" is one name; the result is empty when pos is not on such a character.
std::string lowerName(std::string_view html, std::size_t& pos) {
    std::string name;
    while (pos < html.size() && (std::isalnum(static_cast<unsigned char>(html[pos])) || html[pos] == '-' || html[pos] == ':'))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[pos++])));
    return name;
}

bool counted(const std::string& name) {
    // Declarations such as "<!DOCTYPE" give an empty name, because their '!' stops lowerName, so
    // they never count.
    return !name.empty() && std::find(kUncounted.begin(), kUncounted.end(), name) == kUncounted.end();
}

// Past the end of a tag: the ">" outside quoted attribute values.
std::size_t endOfTag(std::string_view html, std::size_t pos, bool& selfClosing) {
    // Quotes are tracked so that a ">" inside an attribute value, as in title="a>b", does not end
    // the tag; a tag with no closing ">" runs to the end of the input.
    char quote = 0;
    for (; pos < html.size(); ++pos) {
        const char c = html[pos];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            // "<div/>" sets selfClosing, so the caller leaves the depth unchanged for it.
            selfClosing = pos > 0 && html[pos - 1] == '/';
            return pos + 1;
        }
    }
    return html.size();
}

// Past the end tag of a raw-text element (script, style), case-insensitively.
std::size_t endOfRawText(std::string_view html, std::size_t pos, const std::string& name) {
    for (std::size_t at = html.find("</", pos); at != std::string_view::npos; at = html.find("</", at + 2)) {
        std::size_t after = at + 2;
        // The match returns the position of "</" itself, not the position past it, so the main
        // loop then reads "</script>" as a closing tag and lowers the depth again.
        if (lowerName(html, after) == name) return at;
    }
    return html.size();
}

}  // namespace

std::size_t htmlNestingDepth(std::string_view html) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (std::size_t pos = html.find('<'); pos != std::string_view::npos && pos < html.size(); pos = html.find('<', pos)) {
        if (html.substr(pos, 4) == "<!--") {
            const std::size_t end = html.find("-->", pos + 4);
            // A comment that is never closed swallows the rest of the input.
            pos = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        ++pos;
        const bool closing = pos < html.size() && html[pos] == '/';
        if (closing) ++pos;
        const bool declaration = !closing && pos < html.size() && (html[pos] == '!' || html[pos] == '?');
        const std::string name = lowerName(html, pos);
        // "<" before anything but a name is text ("1 <3").
        if (!declaration && (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())))) continue;
        bool selfClosing = false;
        pos = endOfTag(html, pos, selfClosing);
        if (!counted(name)) continue;
        if (closing) {
            // A stray closing tag at depth 0 leaves the depth at 0 instead of wrapping the
            // unsigned counter.
            depth -= depth > 0 ? 1 : 0;
        } else if (!selfClosing) {
            deepest = std::max(deepest, ++depth);
            if (name == "script" || name == "style") pos = endOfRawText(html, pos, name);
        }
    }
    return deepest;
}

}  // namespace vb::editing
