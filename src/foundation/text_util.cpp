#include "foundation/text_util.h"

#include <algorithm>

namespace vb::foundation {

namespace {
constexpr std::string_view kBlanks = " \t\r\n";
}

std::string TrimEx(std::string_view text) { return LTrimEx(RTrimEx(text)); }

std::string LTrimEx(std::string_view text) {
    auto first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string RTrimEx(std::string_view text) {
    auto last = text.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string ReplaceString(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.empty()) return std::string(text);
    std::string out;
    std::size_t from = 0;
    for (auto hit = text.find(find); hit != std::string_view::npos; hit = text.find(find, from)) {
        out.append(text.substr(from, hit - from)).append(replacement);
        from = hit + find.size();
    }
    return out.append(text.substr(from));
}

std::string GetSubField(std::string_view text, char code) {
    for (auto caret = text.find('^'); caret != std::string_view::npos; caret = text.find('^', caret + 1)) {
        if (caret + 1 < text.size() && text[caret + 1] == code) {
            auto start = caret + 2;
            auto end = text.find('^', start);
            return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        }
    }
    return {};
}

bool IsIsisFormated(std::string_view text) {
    auto caret = text.find('^');
    return caret != std::string_view::npos && caret + 1 < text.size();
}

bool AllSubFieldsEmpty(std::string_view text) {
    auto pieces = Parse(text, "^");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The first piece is the text before the first "^"; the others are code + value.
        std::string_view value = pieces[i];
        if (i > 0 && !value.empty()) value.remove_prefix(1);
        if (!value.empty()) return false;
    }
    return true;
}

std::vector<std::string> Parse(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t from = 0;
    for (auto hit = text.find(separator); hit != std::string_view::npos; hit = text.find(separator, from)) {
        pieces.emplace_back(text.substr(from, hit - from));
        from = hit + separator.size();
    }
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::string RemoveHtmlMarkup(std::string_view text) {
    std::string out;
    std::size_t from = 0;
    while (from < text.size()) {
        auto open = text.find('<', from);
        auto close = open == std::string_view::npos ? open : text.find('>', open);
        if (close == std::string_view::npos) break;
        out.append(text.substr(from, open - from));
        from = close + 1;
    }
    return out.append(text.substr(std::min(from, text.size())));
}

}  // namespace vb::foundation
