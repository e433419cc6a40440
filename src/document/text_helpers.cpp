#include "document/text_helpers.h"

#include <algorithm>

namespace vb::document::text {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view trimChars(std::string_view s, std::string_view chars) {
    const auto first = s.find_first_not_of(chars);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(chars);
    return s.substr(first, last - first + 1);
}

}  // namespace

std::string_view trim(std::string_view s) { return trimChars(s, " \t"); }

std::string_view trimSpace(std::string_view s) { return trimChars(s, " \t\r\n"); }

std::string toLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool startsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && equalsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

bool containsIgnoreCase(std::string_view s, std::string_view part) {
    const auto it = std::search(s.begin(), s.end(), part.begin(), part.end(),
                                [](char x, char y) { return lower(x) == lower(y); });
    return it != s.end() || part.empty();
}

std::string replaceAll(std::string_view s, std::string_view find, std::string_view replacement) {
    std::string out;
    if (find.empty()) return std::string(s);
    std::size_t start = 0;
    for (auto hit = s.find(find); hit != std::string_view::npos; hit = s.find(find, start)) {
        out.append(s.substr(start, hit - start));
        out.append(replacement);
        start = hit + find.size();
    }
    out.append(s.substr(start));
    return out;
}

namespace {

// Matches one "[...]" class at pattern[0]; sets length to the class's size.
bool matchClass(char c, std::string_view pattern, std::size_t& length) {
    const auto close = pattern.find(']', 1);
    if (close == std::string_view::npos) {
        length = 1;
        return c == '[';
    }
    length = close + 1;
    std::string_view list = pattern.substr(1, close - 1);
    const bool negate = !list.empty() && list[0] == '!';
    if (negate) list.remove_prefix(1);
    bool found = false;
    for (std::size_t i = 0; i < list.size() && !found; ++i) {
        if (i + 2 < list.size() && list[i + 1] == '-') {
            found = c >= list[i] && c <= list[i + 2];
            i += 2;
        } else {
            found = c == list[i];
        }
    }
    return found != negate;
}

}  // namespace

bool likeMatch(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return text.empty();
    if (pattern[0] == '*') {
        for (std::size_t skip = 0; skip <= text.size(); ++skip) {
            if (likeMatch(text.substr(skip), pattern.substr(1))) return true;
        }
        return false;
    }
    if (text.empty()) return false;
    std::size_t length = 1;
    bool matched = false;
    switch (pattern[0]) {
        case '?': matched = true; break;
        case '#': matched = text[0] >= '0' && text[0] <= '9'; break;
        case '[': matched = matchClass(text[0], pattern, length); break;
        default: matched = text[0] == pattern[0]; break;
    }
    return matched && likeMatch(text.substr(1), pattern.substr(length));
}

}  // namespace vb::document::text
