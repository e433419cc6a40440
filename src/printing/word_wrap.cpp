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

void wrapParagraph(std::string_view paragraph, double width, const TextWidth& measure, std::vector<std::string>& out) {
    const std::size_t firstLine = out.size();
    std::string line;
    for (std::size_t i = 0; i < paragraph.size();) {
        const std::string_view character = paragraph.substr(i, characterLength(paragraph, i));
        i += character.size();
        while (!line.empty() && measure(line + std::string(character)) > width) {
            const auto blank = line.rfind(' ');
            const std::string_view before = blank == std::string::npos ? std::string_view() : trimmed(std::string_view(line).substr(0, blank));
            if (character == " ") {
                // The line fits up to here: the blank itself breaks it.
                out.emplace_back(trimmed(line));
                line.clear();
            } else if (!before.empty()) {
                out.emplace_back(before);
                line = std::string(trimmed(std::string_view(line).substr(blank + 1)));
            } else {
                out.emplace_back(trimmed(line));
                line.clear();
            }
        }
        if (line.empty() && character == " " && out.size() > firstLine) continue;  // no blank opens a wrapped line
        line += character;
    }
    // Blanks after the last break leave no empty line behind.
    if (!trimmed(line).empty() || out.size() == firstLine) out.emplace_back(trimmed(line));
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
