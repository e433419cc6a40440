// CRtfGrpStyleSheetTable: the style sheet of a document, loaded from the
// style-sheet language (files of type "rtfss"), and the RTF it contributes.
//
// Style-sheet text: everything outside braces is commentary. Each "{...}"
// block is one style, the k-th "{" paired with the k-th "}". A block is split
// at ";" into items "keyword: value" (both trimmed and lower-cased). The
// first item is "name" with a comma-separated list of names; then, in any
// order, "style-def" (s | cs | cell), "format" (RTF control words, or for a
// cell style a colour name), "additive" (yes | no), "based-on", "next".
// A style gets one entry per name in the list of its kind: "s" paragraph
// styles, "cs" character styles, anything else (also no style-def) cell
// styles. Entry i (from 1) of the paragraph list has the style number
// 99 + i; the character styles are numbered on after the paragraph styles
// (99 + paragraph count + i), because RTF readers keep paragraph and
// character styles in one numbering and would confuse the two otherwise.
//
// The table is owned by its CRtfDoc and survives CRtfDoc::ClearStructure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/rtf_error.h"

namespace vb::document {

struct RtfStyleEntry {
    std::string name;     // lower case
    std::string kind;     // "s", "cs", "cell" or empty
    std::string format;
    bool additive = false;
    std::string basedOn;  // empty when none
    std::string next;     // empty when none
};

class RtfStyleList {
public:
    void add(RtfStyleEntry entry);
    int count() const { return static_cast<int>(m_entries.size()); }
    const RtfStyleEntry& at(int position) const { return m_entries[position - 1]; }  // 1-based
    // 1-based position of the first entry with that name (any case), -1 when none.
    int positionOf(std::string_view name) const;
    const std::vector<RtfStyleEntry>& entries() const { return m_entries; }

private:
    std::vector<RtfStyleEntry> m_entries;
    std::unordered_map<std::string, int> m_positions;
};

class CRtfGrpStyleSheetTable {
public:
    const std::string& StyleSheetFile() const { return m_file; }
    bool IsStyleDefined() const { return m_defined; }

    // Loads the style sheet of a file. A file that cannot be read leaves no
    // style sheet (IsStyleDefined false) and is reported (error 53); a file
    // with an error in its text keeps the previous style sheet (error 445).
    Status SetStyleSheetFile(const std::filesystem::path& path);

    // Loads a style sheet held in a string; StyleSheetFile becomes empty.
    // On an error (445) the previous style sheet stays as it was.
    Status loadStyleSheetFromMemory(std::string_view text);

    // "\s" & number & format & " " of a paragraph style; for an unknown name
    // "\s0" & the first paragraph style's format & " "; " " without a sheet.
    std::string GetParagraphStyle(std::string_view name) const;

    // "\cs" & number & format & " " of a character style; empty when unknown.
    std::string GetCharacterStyle(std::string_view name) const;
    // The style number of entry `position` (1-based) of the character list.
    int CharacterStyleNumber(int position) const;

    // The colour number a cell style names; 0 when unknown or without a sheet.
    int getCellStyleBackColor(std::string_view name) const;

    const RtfStyleList& ParagraphStyles() const { return m_paragraph; }
    const RtfStyleList& CharacterStyles() const { return m_character; }
    const RtfStyleList& CellStyles() const { return m_cell; }

    // The "\stylesheet" group (with a leading CRLF), empty without a sheet.
    void appendRtf(std::string& out) const;

private:
    std::string m_file;
    bool m_defined = false;
    RtfStyleList m_paragraph;
    RtfStyleList m_character;
    RtfStyleList m_cell;
};

}  // namespace vb::document
