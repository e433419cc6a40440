/*
 * Turns style-sheet text into three RtfStyleLists and writes them back out as RTF. blocks cuts the
 * text into brace blocks. parseBlock splits each block into lower-cased keyword/value items and
 * files one entry per listed name into the paragraph, character or cell list of a scratch
 * ParsedSheet. loadStyleSheetFromMemory commits that sheet only when every block parsed. The
 * lookups and appendRtf derive style numbers from 1-based list positions, with character entries
 * numbered after all paragraph entries.
 */
#include "document/rtf_style_sheet.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "document/file_io.h"
#include "document/rtf_tables.h"
#include "document/text_helpers.h"
#include "foundation/text_util.h"

namespace vb::document {

namespace {

constexpr const char* kLoadSource = "CRtfGrpStyleSheetTable.loadStyleSheetFromMemory";

Error styleSheetError(std::string description) {
    return designError(kErrStyleSheet, kLoadSource, std::move(description));
}

Error invalidKeyword(std::string_view keyword) {
    return styleSheetError("Error while processing stylesheet." + std::string(kCrLf) + std::string(keyword) +
                           " is not a valid keyword.");
}

// The text of every block: the k-th "{" paired with the k-th "}".
std::vector<std::string_view> blocks(std::string_view text) {
    // Positions are collected separately rather than matched by nesting, so in "{a}{b}" the pairs
    // are 0–2 and 3–5, and surplus braces of either kind are dropped by the loop bound below.
    std::vector<std::size_t> openers;
    std::vector<std::size_t> closers;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') openers.push_back(i);
        if (text[i] == '}') closers.push_back(i);
    }
    std::vector<std::string_view> result;
    for (std::size_t k = 0; k < openers.size() && k < closers.size(); ++k) {
        // A pair whose "}" comes before its "{" yields no block; the braces themselves are left
        // out of the view.
        if (closers[k] > openers[k]) result.push_back(text.substr(openers[k] + 1, closers[k] - openers[k] - 1));
    }
    return result;
}

// A format in sub-field form (^p, ^f, ^v) is its ^v, ^f and ^p parts joined.
std::string formatValue(std::string_view value) {
    if (!foundation::IsIsisFormated(value)) return std::string(value);
    using foundation::GetSubField;
    return GetSubField(value, 'v') + GetSubField(value, 'f') + GetSubField(value, 'p');
}

// The control words of a format without the text some formats carry (the
// "icon" style writes its glyph "l"): in a style-sheet entry that text would
// become part of the style's name.
std::string controlWords(std::string_view format) {
    std::string words;
    for (std::size_t i = 0; i < format.size();) {
        // Anything that is not a backslash, and a backslash as the last character, is skipped, so
        // plain text such as the glyph never reaches the result.
        if (format[i] != '\\' || i + 1 >= format.size()) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // A control word is letters, an optional "-" and digits: in "\fi-360\b l" the words
        // "\fi-360" and "\b" are kept and " l" is dropped.
        if (std::isalpha(static_cast<unsigned char>(format[end]))) {
            while (end < format.size() && std::isalpha(static_cast<unsigned char>(format[end]))) ++end;
            if (end < format.size() && format[end] == '-') ++end;
            while (end < format.size() && std::isdigit(static_cast<unsigned char>(format[end]))) ++end;
        } else {
            ++end;  // a control symbol such as \'80 is text, not formatting
            // \' takes its two hex digits along, clamped at the end of the text.
            if (format[i + 1] == '\'') end = std::min(format.size(), end + 2);
            i = end;
            continue;
        }
        words.append(format.substr(i, end - i));
        i = end;
    }
    return words;
}

struct ParsedSheet {
    RtfStyleList paragraph, character, cell;
};

Status parseBlock(std::string_view block, ParsedSheet& sheet) {
    // Keywords and values are lower-cased here, so names and the based-on and next references all
    // end up in lower case.
    std::vector<std::pair<std::string, std::string>> items;
    for (const std::string& raw : foundation::Parse(text::trim(block), ";")) {
        if (foundation::TrimEx(raw).empty()) continue;
        const auto colon = raw.find(':');
        const std::string_view item = raw;
        const std::string_view keyword = item.substr(0, colon);
        const std::string_view value = colon == std::string::npos ? std::string_view{} : item.substr(colon + 1);
        items.emplace_back(text::toLower(foundation::TrimEx(keyword)), text::toLower(foundation::TrimEx(value)));
    }
    if (items.empty()) return {};
    // The name list must come first; any other first keyword fails the whole load.
    if (items.front().first != "name") return invalidKeyword(items.front().first);

    RtfStyleEntry style;
    for (std::size_t i = 1; i < items.size(); ++i) {
        const auto& [keyword, value] = items[i];
        if (keyword == "style-def") {
            if (value != "s" && value != "cs" && value != "cell") {
                return styleSheetError(value + " is not a valid value for " + "style-def");
            }
            style.kind = value;
        } else if (keyword == "format") {
            style.format = formatValue(value);
        } else if (keyword == "additive") {
            if (value != "yes" && value != "no") {
                return styleSheetError("Error while processing stylesheet." + std::string(kCrLf) + value +
                                       " is not a valid value for " + "additive");
            }
            style.additive = value == "yes";
        } else if (keyword == "based-on") {
            style.basedOn = value;
        } else if (keyword == "next") {
            style.next = value;
        } else {
            return invalidKeyword(keyword);
        }
    }
    // An empty kind (no style-def) and "cell" both land in the cell list.
    RtfStyleList& list = style.kind == "s" ? sheet.paragraph : style.kind == "cs" ? sheet.character : sheet.cell;
    // Each name gets a copy of the same settings: "a, b" adds two entries one position apart, and
    // an empty name between commas adds none.
    for (const std::string& raw : foundation::Parse(items.front().second, ",")) {
        const std::string name = foundation::TrimEx(raw);
        if (name.empty()) continue;
        RtfStyleEntry entry = style;
        entry.name = name;
        list.add(std::move(entry));
    }
    return {};
}

}  // namespace

void RtfStyleList::add(RtfStyleEntry entry) {
    // count() + 1 is taken before the push, so the first entry gets position 1; try_emplace keeps
    // the first position of a repeated name, though the repeat still takes a place.
    m_positions.try_emplace(text::toLower(entry.name), count() + 1);
    m_entries.push_back(std::move(entry));
}

int RtfStyleList::positionOf(std::string_view name) const {
    const auto it = m_positions.find(text::toLower(name));
    return it == m_positions.end() ? -1 : it->second;
}

Status CRtfGrpStyleSheetTable::SetStyleSheetFile(const std::filesystem::path& path) {
    const auto content = readTextFile(path);
    if (!content) {
        m_paragraph = {};
        m_character = {};
        m_cell = {};
        m_defined = false;
        m_file = path.string();
        std::error_code error;
        // "File not found" is used only when the path is known to be absent; any other failure
        // reports the reader's message.
        const bool missing = !std::filesystem::exists(path, error) && !error;
        return designError(kErrFileNotFound, "CRtfGrpStyleSheetTable.StyleSheetFile",
                           missing ? "File not found: " + path.string() : "Cannot load the style sheet: " + content.message());
    }
    // m_file is set only after a successful load, because loadStyleSheetFromMemory clears it; on a
    // parse error the old sheet and file name both stay.
    Status status = loadStyleSheetFromMemory(*content);
    if (status) m_file = path.string();
    return status;
}

Status CRtfGrpStyleSheetTable::loadStyleSheetFromMemory(std::string_view text) {
    // All blocks go into a scratch sheet first, so the first failing block returns before any
    // member is touched.
    ParsedSheet sheet;
    for (std::string_view block : blocks(text)) {
        if (Status status = parseBlock(block, sheet); !status) return status;
    }
    m_paragraph = std::move(sheet.paragraph);
    m_character = std::move(sheet.character);
    m_cell = std::move(sheet.cell);
    m_file.clear();
    m_defined = true;
    return {};
}

std::string CRtfGrpStyleSheetTable::GetParagraphStyle(std::string_view name) const {
    if (!m_defined) return " ";
    const int position = m_paragraph.positionOf(name);
    // An unknown name falls back to number 0 with the first paragraph entry's format, or no format
    // when the list is empty.
    if (position < 0) {
        const std::string first = m_paragraph.count() > 0 ? m_paragraph.at(1).format : std::string();
        return "\\s0" + first + " ";
    }
    // Position 3 with format "\fs24" gives "\s102\fs24 ".
    return "\\s" + std::to_string(99 + position) + m_paragraph.at(position).format + " ";
}

int CRtfGrpStyleSheetTable::CharacterStyleNumber(int position) const {
    // With 4 paragraph styles, character entry 1 is 104 and entry 2 is 105.
    return 99 + m_paragraph.count() + position;
}

std::string CRtfGrpStyleSheetTable::GetCharacterStyle(std::string_view name) const {
    if (!m_defined) return {};
    const int position = m_character.positionOf(name);
    if (position < 0) return {};
    return "\\cs" + std::to_string(CharacterStyleNumber(position)) + m_character.at(position).format + " ";
}

int CRtfGrpStyleSheetTable::getCellStyleBackColor(std::string_view name) const {
    if (!m_defined) return 0;
    const int position = m_cell.positionOf(name);
    if (position < 0) return 0;
    // The cell style's format goes to cellStyleColourNumber; when that yields no number the result
    // is 0.
    return cellStyleColourNumber(m_cell.at(position).format).value_or(0);
}

void CRtfGrpStyleSheetTable::appendRtf(std::string& out) const {
    if (!m_defined) return;
    out += kCrLf;
    out += "{\\stylesheet";
    for (int i = 1; i <= m_paragraph.count(); ++i) {
        const RtfStyleEntry& style = m_paragraph.at(i);
        std::string line;
        // The entry named "normal" gets no \s number; the trim below removes the leading blank
        // this leaves.
        if (style.name != "normal") line += "\\s" + std::to_string(99 + i);
        line += " " + controlWords(style.format);
        if (style.additive) line += " \\additive";
        // An unknown based-on or next name has position -1 and so writes 98.
        if (!style.basedOn.empty()) line += " \\sbasedon" + std::to_string(99 + m_paragraph.positionOf(style.basedOn));
        if (!style.next.empty()) line += " \\snext" + std::to_string(99 + m_paragraph.positionOf(style.next));
        line += " " + style.name;
        out += kCrLf;
        out += '{';
        out += text::trim(line);
        out += ";}";
    }
    for (int i = 1; i <= m_character.count(); ++i) {
        const RtfStyleEntry& style = m_character.at(i);
        out += kCrLf;
        out += "{\\*\\cs" + std::to_string(CharacterStyleNumber(i));
        if (style.additive) out += " \\additive";
        if (!style.basedOn.empty()) {
            const int basedOn = m_character.positionOf(style.basedOn);
            // For character styles the unknown case is written as 98 explicitly; a known one uses
            // the shifted character number.
            out += " \\sbasedon" + std::to_string(basedOn < 0 ? 98 : CharacterStyleNumber(basedOn));
        }
        out += " " + controlWords(style.format) + " " + style.name + ";}";
    }
    out += '}';
}

}  // namespace vb::document
