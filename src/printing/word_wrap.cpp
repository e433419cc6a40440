#include "printing/word_wrap.h"

namespace vb::printing {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Length of the UTF-8 character that starts at text[i].
std::size_t characterLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - i);
}

// Byte offsets of the characters of text, and its size at the end.
std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i)) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Widths grow with every character, so the longest prefix that fits is
// found by halving instead of measuring each character.
void wrapParagraph(std::string_view paragraph, double width, const TextWidth& measure, std::vector<std::string>& out) {
    const std::size_t firstLine = out.size();
    std::string_view rest = paragraph;
    while (!rest.empty()) {
        if (measure(rest) <= width) {
            if (!trimmed(rest).empty() || out.size() == firstLine) out.emplace_back(trimmed(rest));
            return;
        }
        const std::vector<std::size_t> starts = characterStarts(rest);
        // fits: the number of characters that stay within the width (at least one).
        std::size_t low = 1, high = starts.size() - 2;
        while (low < high) {
            const std::size_t middle = (low + high + 1) / 2;
            if (measure(rest.substr(0, starts[middle])) <= width) low = middle;
            else high = middle - 1;
        }
        const std::size_t end = starts[low];
        const std::string_view line = rest.substr(0, end);
        if (end >= rest.size()) {  // one character wider than the line: it stands alone
            out.emplace_back(trimmed(line));
            break;
        }
        const auto blank = line.rfind(' ');
        const std::string_view beforeBlank = blank == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, blank));
        if (rest[end] == ' ' || beforeBlank.empty()) {
            // The next character is a blank (the line fits up to it), or the
            // line has no blank to break at: break before the next character.
            out.emplace_back(trimmed(line));
            rest = rest.substr(end);
        } else {
            out.emplace_back(beforeBlank);
            rest = rest.substr(blank + 1);
        }
        rest = withoutLeadingBlanks(rest);
    }
    if (out.size() == firstLine) out.emplace_back();
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, double width, const TextWidth& measure) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find_first_of("\r\n", start);
        wrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                      measure, lines);
        if (end == std::string_view::npos) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string Wrap(std::string_view text, double width, const TextWidth& measure) {
    std::string joined;
    for (const std::string& line : WrapLines(text, width, measure)) {
        joined += line;
        joined += '\r';
    }
    if (!joined.empty()) joined.pop_back();
    return joined;
}

}  // namespace vb::printing
