#include "isis/record_text.h"

#include <cctype>
#include <charconv>

namespace vb::isis {

namespace {

// Reads a tag (1-65535) at `pos`, advancing past it.
std::optional<Tag> readTag(std::string_view text, std::size_t& pos) {
    std::size_t start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    Tag tag = 0;
    auto [end, error] = std::from_chars(text.data() + start, text.data() + pos, tag);
    if (start == pos || error != std::errc() || end != text.data() + pos || tag < 1 || tag > 65535) return std::nullopt;
    return tag;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string recordDumpText(const Record& record) {
    std::string out;
    for (const Field& field : record.fields()) {
        std::string tag = std::to_string(field.tag);
        out += "<" + tag + ">" + field.value + "</" + tag + ">\r\n";
    }
    return out;
}

std::string_view takeLine(std::string_view& text) {
    std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

Status applyUpdateText(Record& record, std::string_view text) {
    Record changed = record;
    int lineNumber = 0;
    while (!text.empty()) {
        std::string_view line = takeLine(text);
        ++lineNumber;
        if (line.empty()) continue;
        auto fail = [&] {
            Error error{"Line " + std::to_string(lineNumber) + " of the update text is not of the form <tag>value</tag>"};
            error.line = lineNumber;
            return Status(error);
        };
        std::size_t pos = 1;
        if (line.front() != '<') return fail();
        auto tag = readTag(line, pos);
        if (!tag || pos >= line.size() || line[pos] != '>') return fail();
        std::string closing = "</" + std::to_string(*tag) + ">";
        if (line.size() < pos + 1 + closing.size() || !line.ends_with(closing)) return fail();
        changed.add(*tag, std::string(line.substr(pos + 1, line.size() - pos - 1 - closing.size())));
    }
    record = std::move(changed);
    return {};
}

Status applyFieldUpdate(Record& record, std::string_view commands) {
    Record changed = record;
    std::size_t pos = 0;
    auto fail = [&](const std::string& what) {
        return Status::failure("The field-update command at position " + std::to_string(pos + 1) + " " + what);
    };
    while (true) {
        while (pos < commands.size() && isBlank(commands[pos])) ++pos;
        if (pos == commands.size()) break;
        const char command = static_cast<char>(std::tolower(static_cast<unsigned char>(commands[pos])));
        const std::size_t start = pos++;
        auto tag = readTag(commands, pos);
        if (command != 'd' && command != 'a') {
            pos = start;
            return fail("is neither \"d\" (delete) nor \"a\" (add)");
        }
        if (!tag) {
            pos = start;
            return fail("needs a tag from 1 to 65535");
        }
        if (command == 'd') {
            changed.remove(*tag);
            continue;
        }
        if (commands.substr(pos, kUpdateDelimiter.size()) != kUpdateDelimiter) {
            pos = start;
            return fail("needs \"§\" after its tag");
        }
        pos += kUpdateDelimiter.size();
        std::size_t end = commands.find(kUpdateDelimiter, pos);
        if (end == std::string_view::npos) {
            pos = start;
            return fail("has no closing \"§\"");
        }
        changed.add(*tag, std::string(commands.substr(pos, end - pos)));
        pos = end + kUpdateDelimiter.size();
    }
    record = std::move(changed);
    return {};
}

std::optional<std::string_view> subFieldOf(std::string_view occurrence, char code) {
    const int wanted = std::tolower(static_cast<unsigned char>(code));
    for (std::size_t pos = occurrence.find('^'); pos != std::string_view::npos; pos = occurrence.find('^', pos + 1)) {
        if (pos + 1 >= occurrence.size() || std::tolower(static_cast<unsigned char>(occurrence[pos + 1])) != wanted) continue;
        std::size_t end = occurrence.find('^', pos + 2);
        return occurrence.substr(pos + 2, end == std::string_view::npos ? std::string_view::npos : end - pos - 2);
    }
    return std::nullopt;
}

}  // namespace vb::isis
