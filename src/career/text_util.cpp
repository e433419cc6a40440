#include "career/text_util.h"

#include <algorithm>
#include <cctype>

namespace vb::career {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

char lowerAscii(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Start and end of the value of each sub-field with that code.
template <class Visit>
void forEachSubField(std::string_view text, Visit visit) {
    std::size_t pos = text.find('^');
    while (pos != std::string_view::npos && pos + 1 < text.size()) {
        const std::size_t valueStart = pos + 2;
        std::size_t next = text.find('^', pos + 1);
        const std::size_t valueEnd = next == std::string_view::npos ? text.size() : next;
        if (!visit(text[pos + 1], pos, std::min(valueStart, valueEnd), valueEnd)) return;
        pos = next;
    }
}

}  // namespace

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> splitWords(std::string_view text, std::string_view delimiters) {
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto start = text.find_first_not_of(delimiters, pos);
        if (start == std::string_view::npos) break;
        auto end = text.find_first_of(delimiters, start);
        if (end == std::string_view::npos) end = text.size();
        words.emplace_back(text.substr(start, end - start));
        pos = end;
    }
    return words;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const auto lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        const auto end = lf > start && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
}

std::string join(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const auto hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

int compareNoCase(std::string_view a, std::string_view b) {
    const auto n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto cb = static_cast<unsigned char>(lowerAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool equalsNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

bool isSubFieldForm(std::string_view occurrence) { return occurrence.size() >= 2 && occurrence[0] == '^'; }

std::string subField(std::string_view occurrence, char code) {
    std::string value;
    forEachSubField(occurrence, [&](char c, std::size_t, std::size_t start, std::size_t end) {
        if (c != code) return true;
        value = occurrence.substr(start, end - start);
        return false;
    });
    return value;
}

bool hasSubField(std::string_view occurrence, char code) {
    bool found = false;
    forEachSubField(occurrence, [&](char c, std::size_t, std::size_t, std::size_t) {
        found = c == code;
        return !found;
    });
    return found;
}

void setSubField(std::string& occurrence, char code, std::string_view value) {
    if (!hasSubField(occurrence, code)) {
        occurrence += '^';
        occurrence += code;
        occurrence += value;
        return;
    }
    std::string out;
    std::size_t copied = 0;
    forEachSubField(occurrence, [&](char c, std::size_t, std::size_t start, std::size_t end) {
        if (c == code) {
            out.append(occurrence, copied, start - copied);
            out.append(value);
            copied = end;
        }
        return true;
    });
    out.append(occurrence, copied);
    occurrence = std::move(out);
}

void removeSubField(std::string& occurrence, char code) {
    std::string out;
    std::size_t copied = 0;
    forEachSubField(occurrence, [&](char c, std::size_t mark, std::size_t, std::size_t end) {
        if (c == code) {
            out.append(occurrence, copied, mark - copied);
            copied = end;
        }
        return true;
    });
    out.append(occurrence, copied);
    occurrence = std::move(out);
}

bool allSubFieldsEmpty(std::string_view occurrence) {
    bool empty = true;
    forEachSubField(occurrence, [&](char, std::size_t, std::size_t start, std::size_t end) {
        empty = start == end;
        return empty;
    });
    return empty;
}

}  // namespace vb::career
