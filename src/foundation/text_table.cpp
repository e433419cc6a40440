#include "foundation/text_table.h"

#include "foundation/resources.h"

#include <charconv>
#include <vector>

namespace vb::foundation {

namespace {

std::optional<std::string> Unescape(std::string_view raw) {
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text += raw[i];
            continue;
        }
        if (++i == raw.size()) return std::nullopt;
        switch (raw[i]) {
        case 'n': text += '\n'; break;
        case 't': text += '\t'; break;
        case '\\': text += '\\'; break;
        default: return std::nullopt;
        }
    }
    return text;
}

}  // namespace

Result<StringTable> StringTable::Parse(std::string_view content) {
    StringTable table;
    int lineNumber = 0;
    while (!content.empty()) {
        ++lineNumber;
        auto end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        auto fail = [&](const std::string& why) {
            Error error{"String table line " + std::to_string(lineNumber) + ": " + why};
            error.line = lineNumber;
            return error;
        };
        auto tab = line.find('\t');
        int number = 0;
        auto [numberEnd, parseError] = std::from_chars(line.data(), line.data() + (tab == std::string_view::npos ? line.size() : tab), number);
        if (tab == std::string_view::npos || parseError != std::errc() || numberEnd != line.data() + tab)
            return fail("expected a number, a tab and the text.");
        auto text = Unescape(line.substr(tab + 1));
        if (!text) return fail("unknown escape; use \\n, \\t or \\\\.");
        if (!table.m_texts.emplace(number, std::move(*text)).second)
            return fail("number " + std::to_string(number) + " appears twice.");
    }
    return table;
}

Result<StringTable> StringTable::FromResource(std::string_view name) {
    auto content = resources::find(name);
    if (!content) return Result<StringTable>::failure("The string table " + std::string(name) + " is not built in.");
    return Parse(*content);
}

std::string StringTable::Text(int number) const {
    auto found = m_texts.find(number);
    return found == m_texts.end() ? std::string() : found->second;
}

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> args(arguments);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < args.size()) {
                out.append(args[index]);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace vb::foundation
