#include "document/rtf_doc.h"

#include <cerrno>

#include "document/file_io.h"
#include "document/rtf_tables.h"
#include "document/rtf_text.h"
#include "document/text_helpers.h"
#include "foundation/file_system.h"
#include "foundation/like_pattern.h"

namespace vb::document {

namespace {

constexpr std::string_view kProductName = "Vitabrook";

// A system error number that says the file may not be written.
bool isAccessError(int number) {
    switch (number) {
        case EACCES:
        case EPERM:
        case EBUSY:
        case ETXTBSY:
        case EROFS:
            return true;
        default:
            return false;
    }
}

bool hasNonAscii(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    }
    return false;
}

}  // namespace

// ------------------------------------------------------------------ groups

int CRtfGrpFontTable::GetFontIndex(std::string_view pattern) const {
    if (foundation::MatchesPattern("\\fonttbl", pattern)) return -1;
    for (std::size_t i = 0; i < kRtfFonts.size(); ++i) {
        if (foundation::MatchesPattern(kRtfFonts[i].entry, pattern)) return static_cast<int>(i);
    }
    return -1;
}

void CRtfGrpFontTable::appendRtf(std::string& out) const {
    out += kCrLf;
    out += "{\\fonttbl";
    for (const RtfFont& font : kRtfFonts) {
        out += kCrLf;
        out += font.entry;
    }
    out += '}';
}

void CRtfGrpColorTable::appendRtf(std::string& out) const {
    out += kCrLf;
    out += "{\\colortbl;";
    for (const RtfColour& colour : kRtfColours) {
        out += kCrLf;
        out += "\\red" + std::to_string(colour.red) + "\\green" + std::to_string(colour.green) + "\\blue" +
               std::to_string(colour.blue) + ";";
    }
    out += '}';
}

bool CRtfGrpDocumentFormat::setMargin(int& margin, int value, int paper, int opposite) {
    if (value == margin) return true;
    if (!(value > 0 && value < 0.9 * paper - opposite)) return false;
    margin = value;
    m_doc->markChanged();
    return true;
}

bool CRtfGrpDocumentFormat::SetBottomMargin(int value) { return setMargin(m_bottom, value, m_paperHeight, m_top); }
bool CRtfGrpDocumentFormat::SetTopMargin(int value) { return setMargin(m_top, value, m_paperHeight, m_bottom); }
bool CRtfGrpDocumentFormat::SetLeftMargin(int value) { return setMargin(m_left, value, m_paperWidth, m_right); }
bool CRtfGrpDocumentFormat::SetRightMargin(int value) { return setMargin(m_right, value, m_paperWidth, m_left); }

void CRtfGrpDocumentFormat::SetPaperWidth(int value) {
    if (value == m_paperWidth) return;
    m_paperWidth = value;
    m_doc->markChanged();
}

void CRtfGrpDocumentFormat::SetPaperHeight(int value) {
    if (value == m_paperHeight) return;
    m_paperHeight = value;
    m_doc->markChanged();
}

void CRtfGrpDocumentFormat::SetPageNumberStart(int value) {
    if (value <= 0) value = 2;
    if (value == m_pageNumberStart) return;
    m_pageNumberStart = value;
    m_doc->markChanged();
}

void CRtfGrpDocumentFormat::appendRtf(std::string& out) const {
    out += kCrLf;
    out += "\\deftab360\\defformat";
    out += "\\margb" + std::to_string(m_bottom);
    out += "\\margl" + std::to_string(m_left);
    out += "\\margt" + std::to_string(m_top);
    out += "\\margr" + std::to_string(m_right);
    out += "\\paperw" + std::to_string(m_paperWidth);
    out += "\\paperh" + std::to_string(m_paperHeight);
    out += "\\pgnstart" + std::to_string(m_pageNumberStart);
    out += "\\widowctrl";
    out += kCrLf;
}

void CRtfGrpBody::appendRtf(std::string& out) {
    for (CRtfTableRow& row : m_rows) row.appendRtf(out);
}

// ---------------------------------------------------------------- document

CRtfDoc::CRtfDoc()
    : m_format(std::make_unique<CRtfGrpDocumentFormat>(*this)), m_body(std::make_unique<CRtfGrpBody>(*this)) {}

CRtfDoc::~CRtfDoc() = default;

int CRtfDoc::TextWidth() const {
    return m_format->PaperWidth() - m_format->RightMargin() - m_format->LeftMargin();
}

void CRtfDoc::ClearStructure() {
    m_body.reset();
    m_format = std::make_unique<CRtfGrpDocumentFormat>(*this);
    m_body = std::make_unique<CRtfGrpBody>(*this);
    markChanged();
}

Status CRtfDoc::SetStyleSheetFile(const std::filesystem::path& path) {
    Status status = m_styleSheet.SetStyleSheetFile(path);
    markChanged();
    return status;
}

Status CRtfDoc::LoadStyleSheetFromMemmory(std::string_view text) {
    Status status = m_styleSheet.loadStyleSheetFromMemory(text);
    markChanged();
    return status;
}

const std::string& CRtfDoc::Contents() {
    if (m_changed) Refresh();
    return m_contents;
}

void CRtfDoc::Refresh() {
    std::string rtf;
    rtf.reserve(m_contents.size() + 8192);
    rtf += '{';
    m_header.appendRtf(rtf);
    m_fonts.appendRtf(rtf);
    m_colours.appendRtf(rtf);
    m_styleSheet.appendRtf(rtf);
    m_format->appendRtf(rtf);
    m_body->appendRtf(rtf);
    rtf += '}';
    // A NUL from stored text would end the document for many readers.
    std::erase(rtf, '\0');
    if (hasNonAscii(rtf)) {
        std::string ascii;
        ascii.reserve(rtf.size() + rtf.size() / 4);
        appendRtfUnicode(ascii, rtf);
        rtf.swap(ascii);
    }
    m_contents.swap(rtf);
    m_changed = false;
    ++m_refreshCount;
}

Status CRtfDoc::Commit(const std::filesystem::path& path) {
    const Status written = foundation::GFileSystem::WriteTextFile(path, Contents());
    if (written) return {};
    if (isAccessError(written.error().code)) {
        return designError(kErrFileAccess, "CRtfDoc.Commit",
                           "Error accessing " + path.string() +
                               ". The file seems to be opened with exclusive rights by some other application "
                               "(maybe MS Word) and " +
                               std::string(kProductName) + " can't modify it.  Use a diferent file name or close it.");
    }
    return designError(kErrDeviceIo, "CRtfDoc.Commit", "Error writing " + path.string() + ": " + written.message());
}

}  // namespace vb::document
