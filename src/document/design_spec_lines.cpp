#include "document/design_spec_lines.h"

#include <array>
#include <optional>
#include <utility>

#include "document/design_spec_keys.h"
#include "document/text_helpers.h"

namespace vb::document {

namespace {

constexpr std::array<std::pair<std::string_view, SpecNodeKind>, 7> kNodeWords = {{
    {"doc", SpecNodeKind::Doc},
    {"row", SpecNodeKind::Row},
    {"r", SpecNodeKind::Row},
    {"cell", SpecNodeKind::Cell},
    {"c", SpecNodeKind::Cell},
    {"para", SpecNodeKind::Para},
    {"p", SpecNodeKind::Para},
}};

std::optional<SpecNodeKind> nodeWord(std::string_view word) {
    for (const auto& [name, kind] : kNodeWords) {
        if (text::equalsIgnoreCase(word, name)) return kind;
    }
    return std::nullopt;
}

bool onlyComment(std::string_view rest) {
    rest = text::trim(rest);
    return rest.empty() || rest.front() == ';';
}

// Where a leaf that opens at line[0] ends: the ")" that balances its "(",
// so a value may hold parentheses of its own ("Profit (loss)"). When what
// follows that ")" is neither nothing nor a comment, an unbalanced ")" sits
// in the value ("a) b"), and the leaf ends at the line's last ")".
std::size_t leafEnd(std::string_view line, std::size_t equals) {
    int depth = 1;
    for (std::size_t i = equals + 1; i < line.size(); ++i) {
        if (line[i] == '(') ++depth;
        if (line[i] == ')' && --depth == 0) {
            if (onlyComment(line.substr(i + 1))) return i;
            break;
        }
    }
    const auto last = line.rfind(')');
    return last != std::string_view::npos && last > equals && text::trim(line.substr(last + 1)).empty()
               ? last
               : std::string_view::npos;
}

}  // namespace

std::vector<std::string> PreProcessRawData(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text::trim(text.substr(start, end - start));
        if (!line.empty() && line.front() != ';') lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string GetValue(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const auto close = line.rfind(')');
    if (close == std::string_view::npos || close <= equals) return std::string(line.substr(equals + 1));
    return std::string(line.substr(equals + 1, close - equals - 1));
}

SpecLine classifySpecLine(std::string_view line) {
    SpecLine result;
    if (line.empty()) return result;
    const auto wordEnd = line.find_first_of(" \t;");
    const std::string_view word = line.substr(0, wordEnd);
    const std::string_view afterWord = wordEnd == std::string_view::npos ? std::string_view{} : line.substr(wordEnd);

    if (word.size() > 1 && word.front() == '(') {
        if (const auto kind = nodeWord(word.substr(1))) {
            if (onlyComment(afterWord)) result.type = SpecLineType::Opener, result.kind = *kind;
            return result;
        }
    }
    if (word.size() > 1 && word.back() == ')') {
        if (const auto kind = nodeWord(word.substr(0, word.size() - 1))) {
            if (onlyComment(afterWord)) result.type = SpecLineType::Closer, result.kind = *kind;
            return result;
        }
    }
    if (line.front() != '(') return result;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return result;
    const auto close = leafEnd(line, equals);
    if (close == std::string_view::npos) return result;
    const std::string_view rest = text::trim(line.substr(close + 1));
    const std::string_view key = line.substr(1, equals - 1);
    if (rest.empty()) {
        result.type = SpecLineType::Leaf;
        result.key = std::string(longSpecKey(key));
        result.value = std::string(line.substr(equals + 1, close - equals - 1));
    } else if (rest.front() == ';') {
        result.type = SpecLineType::Leaf;
        result.key = std::string(key);
        result.value = std::string(text::trim(line.substr(equals + 1, close - equals - 1)));
    }
    return result;
}

}  // namespace vb::document
