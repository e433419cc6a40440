#include "isis/fst_table.h"

#include "isis/btree_layout.h"
#include "isis/fst_characters.h"

namespace vb::isis {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Calls `visit` with every line, CR LF or LF, the line end removed.
template <class Visitor>
void forEachLine(std::string_view text, Visitor visit) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!visit(++number, line)) return;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// The leading number of `line`, blanks before it skipped; -1 when none.
long takeNumber(std::string_view& line) {
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    long value = -1;
    while (!line.empty() && line.front() >= '0' && line.front() <= '9') {
        value = (value < 0 ? 0 : value) * 10 + (line.front() - '0');
        if (value > 1'000'000) return -1;
        line.remove_prefix(1);
    }
    return value;
}

}  // namespace

Result<FieldSelectionTable> FieldSelectionTable::parse(std::string_view text) {
    FieldSelectionTable table;
    Error error;
    forEachLine(text, [&](int number, std::string_view line) {
        if (line.find_first_not_of(" \t") == std::string_view::npos) return true;
        auto fail = [&](const std::string& what) {
            error = Error{"Field selection table, line " + std::to_string(number) + ": " + what, 0, number, 0};
            return false;
        };
        const long id = takeNumber(line);
        if (id < 0 || id > btree::kMaxId) return fail("the line must start with an id from 0 to 65535.");
        if (line.empty() || !isBlank(line.front())) return fail("a blank must follow the id.");
        const long technique = takeNumber(line);
        if (technique < 0 || technique > 8) return fail("the indexing technique must be a number from 0 to 8.");
        if (!line.empty() && !isBlank(line.front())) return fail("a blank must follow the technique.");
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        table.m_lines.push_back({static_cast<int>(id), static_cast<int>(technique), std::string(line)});
        return true;
    });
    if (!error.message.empty()) return error;
    return table;
}

StopWords StopWords::parse(std::string_view text) {
    StopWords words;
    forEachLine(text, [&](int, std::string_view line) {
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        if (line.empty()) return true;
        const std::string word = isisUpperCase(line);
        words.m_shapes.set(shapeBit(word));
        words.m_words.number(word);
        return true;
    });
    return words;
}

std::size_t StopWords::shapeBit(std::string_view word) {
    if (word.empty()) return 0;
    const auto first = static_cast<unsigned char>(word.front()), last = static_cast<unsigned char>(word.back());
    return (word.size() * 977 + first * 31 + last) % 4096;
}

bool StopWords::contains(std::string_view upperCaseWord) const {
    return m_shapes.test(shapeBit(upperCaseWord)) && m_words.find(upperCaseWord).has_value();
}

}  // namespace vb::isis
