// CRtfDoc: a document of one table (rows of cells of paragraphs) with the
// fixed font and colour tables, a style sheet and a page format, written
// out as RTF. Designs fill it through CRtfDriver; callers then find rows,
// cells and paragraphs by key and change them. Contents gives the RTF and
// rebuilds it only when something changed since the last build.
//
// The RTF is "{" header, font table, colour table, style sheet, document
// format, rows "}": every text outside ASCII is written as "\uN " (the
// header declares "\uc0"), so the output is plain ASCII.
//
// The document owns its six groups; ClearStructure recreates all of them
// except the style sheet, so one document can be reused for many builds with
// the same style sheet.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "document/rtf_error.h"
#include "document/rtf_style_sheet.h"
#include "document/rtf_table.h"

namespace vb::document {

class CRtfDoc;

class CRtfGrpHeader {
public:
    static constexpr std::string_view kHeader = "\\rtf1\\ansicpg1252\\uc0\\deff0";
    void appendRtf(std::string& out) const { out += kHeader; }
};

class CRtfGrpFontTable {
public:
    // Position of the first entry matching the wildcard pattern ("?", "*",
    // "#", "[list]", "[!list]") minus 2 (so Arial is 0), or -1.
    int GetFontIndex(std::string_view pattern) const;
    void appendRtf(std::string& out) const;
};

class CRtfGrpColorTable {
public:
    void appendRtf(std::string& out) const;
};

// Paper size, margins and the first page number, in twips.
class CRtfGrpDocumentFormat {
public:
    explicit CRtfGrpDocumentFormat(CRtfDoc& doc) : m_doc(&doc) {}

    int BottomMargin() const { return m_bottom; }
    int LeftMargin() const { return m_left; }
    int TopMargin() const { return m_top; }
    int RightMargin() const { return m_right; }
    int PaperWidth() const { return m_paperWidth; }
    int PaperHeight() const { return m_paperHeight; }
    int PageNumberStart() const { return m_pageNumberStart; }

    // A margin is taken only when 0 < value < 0.9 x the paper dimension minus
    // the opposite margin; otherwise the old margin stays and false is returned.
    bool SetBottomMargin(int value);
    bool SetLeftMargin(int value);
    bool SetTopMargin(int value);
    bool SetRightMargin(int value);
    void SetPaperWidth(int value);
    void SetPaperHeight(int value);
    // A value of 0 or less becomes 2.
    void SetPageNumberStart(int value);

    void appendRtf(std::string& out) const;

private:
    bool setMargin(int& margin, int value, int paper, int opposite);

    CRtfDoc* m_doc;
    int m_bottom = 1418, m_left = 1701, m_top = 1418, m_right = 1701;
    int m_paperWidth = 12242, m_paperHeight = 15842;
    int m_pageNumberStart = 2;
};

class CRtfGrpBody {
public:
    explicit CRtfGrpBody(CRtfDoc& doc) : m_rows(doc, this) {}
    CRtfTableRows& TableRows() { return m_rows; }
    const CRtfTableRows& TableRows() const { return m_rows; }
    void appendRtf(std::string& out);

private:
    CRtfTableRows m_rows;
};

class CRtfDoc {
public:
    CRtfDoc();
    ~CRtfDoc();
    CRtfDoc(const CRtfDoc&) = delete;
    CRtfDoc& operator=(const CRtfDoc&) = delete;

    int BottomMargin() const { return m_format->BottomMargin(); }
    int TopMargin() const { return m_format->TopMargin(); }
    int LeftMargin() const { return m_format->LeftMargin(); }
    int RightMargin() const { return m_format->RightMargin(); }
    int PageNumberStart() const { return m_format->PageNumberStart(); }
    int PageHeight() const { return m_format->PaperHeight(); }
    int PageWidth() const { return m_format->PaperWidth(); }
    bool SetBottomMargin(int value) { return m_format->SetBottomMargin(value); }
    bool SetTopMargin(int value) { return m_format->SetTopMargin(value); }
    bool SetLeftMargin(int value) { return m_format->SetLeftMargin(value); }
    bool SetRightMargin(int value) { return m_format->SetRightMargin(value); }
    void SetPageNumberStart(int value) { m_format->SetPageNumberStart(value); }
    void SetPageHeight(int value) { m_format->SetPaperHeight(value); }
    void SetPageWidth(int value) { m_format->SetPaperWidth(value); }
    // PaperWidth - RightMargin - LeftMargin.
    int TextWidth() const;

    CRtfTableRows& TableRows() { return m_body->TableRows(); }
    const CRtfTableRows& TableRows() const { return m_body->TableRows(); }

    // Empty body, default paper and margins; the style sheet stays.
    void ClearStructure();

    const std::string& StyleSheetFile() const { return m_styleSheet.StyleSheetFile(); }
    Status SetStyleSheetFile(const std::filesystem::path& path);
    Status LoadStyleSheetFromMemmory(std::string_view text);
    bool StyleSheetOk() const { return m_styleSheet.IsStyleDefined(); }
    const CRtfGrpStyleSheetTable& StyleSheetTable() const { return m_styleSheet; }
    const CRtfGrpFontTable& FontTable() const { return m_fonts; }
    int getCellStyleBackColor(std::string_view name) const { return m_styleSheet.getCellStyleBackColor(name); }

    // The whole RTF, rebuilt first when something changed.
    const std::string& Contents();
    void Refresh();
    // Writes Contents over the file (crash-safe). A file that may not be
    // written gives error 75 with the text users know; other failures 57.
    Status Commit(const std::filesystem::path& path);

    bool Changed() const { return m_changed; }
    void markChanged() { m_changed = true; }
    // How often the RTF was rebuilt (Contents without changes reuses it).
    std::size_t RefreshCount() const { return m_refreshCount; }

private:
    CRtfGrpHeader m_header;
    CRtfGrpFontTable m_fonts;
    CRtfGrpColorTable m_colours;
    CRtfGrpStyleSheetTable m_styleSheet;
    std::unique_ptr<CRtfGrpDocumentFormat> m_format;
    std::unique_ptr<CRtfGrpBody> m_body;
    std::string m_contents;
    bool m_changed = true;
    std::size_t m_refreshCount = 0;
};

}  // namespace vb::document
