/*
 * Builds the table part of a document: rows hold cells and cells hold paragraphs, each in an
 * RtfCollection that owns its members in order and finds them by 1-based position or by a key of
 * any case. Every setter that changes a value, and every insert, remove or rekey, calls
 * markChanged on the shared CRtfDoc. A cell stores only its right edge, and its width is that edge
 * minus the previous cell's edge, so sizing and removal move neighbouring edges to keep the row's
 * total. CRtfTableRow::appendRtf writes all cell definitions and then all cell contents, and each
 * paragraph resolves its style and marks through the document's style sheet.
 */
#include "document/rtf_table.h"

#include <algorithm>

#include "document/rtf_doc.h"
#include "document/rtf_tables.h"
#include "document/rtf_text.h"
#include "document/symbol_glyphs.h"
#include "document/text_helpers.h"
#include "foundation/text_util.h"

namespace vb::document {

// ---------------------------------------------------------------- collections

template <class T, class P>
RtfCollection<T, P>::~RtfCollection() = default;

template <class T, class P>
T* RtfCollection<T, P>::Item(int position) const {
    // Positions are 1-based; 0, negatives and anything past Count give nullptr.
    if (position < 1 || position > Count()) return nullptr;
    return m_entries[position - 1].member.get();
}

template <class T, class P>
T* RtfCollection<T, P>::Item(std::string_view key) const {
    const auto it = m_byKey.find(text::toLower(key));
    return it == m_byKey.end() ? nullptr : it->second;
}

template <class T, class P>
int RtfCollection<T, P>::IndexOf(const T& member) const {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].member.get() == &member) return static_cast<int>(i) + 1;
    }
    return 0;
}

template <class T, class P>
int RtfCollection<T, P>::positionOfRef(const RtfMemberRef& ref) const {
    // A reference holds either a position or a key; a position out of range or an unknown key both
    // give -1.
    if (const int* position = std::get_if<int>(&ref.value())) {
        return *position >= 1 && *position <= Count() ? *position : -1;
    }
    const T* member = Item(std::get<std::string>(ref.value()));
    return member ? IndexOf(*member) : -1;
}

template <class T, class P>
T* RtfCollection<T, P>::Add(std::string_view key, const RtfMemberRef& before, const RtfMemberRef& after) {
    // Naming both a before and an after member is refused with nullptr, as is a reference that
    // resolves to no member.
    if (!before.empty() && !after.empty()) return nullptr;
    std::size_t index = m_entries.size();
    if (!before.empty() || !after.empty()) {
        const int position = positionOfRef(before.empty() ? after : before);
        if (position < 1) return nullptr;
        // before p inserts at index p - 1, ahead of it; after p inserts at index p, so after 2
        // makes the new member position 3.
        index = before.empty() ? static_cast<std::size_t>(position) : static_cast<std::size_t>(position - 1);
    }
    return insertAt(index, key);
}

template <class T, class P>
T* RtfCollection<T, P>::AddHead(std::string_view key) {
    return insertAt(0, key);
}

template <class T, class P>
T* RtfCollection<T, P>::AddTail(std::string_view key) {
    return insertAt(m_entries.size(), key);
}

template <class T, class P>
T* RtfCollection<T, P>::insertAt(std::size_t index, std::string_view key) {
    std::string lowerKey = text::toLower(key);
    // An empty key is allowed any number of times and is never indexed; a non-empty key already
    // taken in any case refuses the insert before anything is built.
    if (!key.empty() && m_byKey.contains(lowerKey)) return nullptr;
    auto member = std::make_unique<T>(*m_doc, m_parent);
    T* added = member.get();
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(index), Entry{std::move(member), std::string(key)});
    if (!key.empty()) m_byKey.emplace(std::move(lowerKey), added);
    positionsChanged();
    m_doc->markChanged();
    afterAdd();
    return added;
}

template <class T, class P>
bool RtfCollection<T, P>::Remove(int position) {
    return removeAt(position, RemoveKind::Position);
}

template <class T, class P>
bool RtfCollection<T, P>::Remove(std::string_view key) {
    const T* member = Item(key);
    return member != nullptr && removeAt(IndexOf(*member), RemoveKind::Position);
}

template <class T, class P>
bool RtfCollection<T, P>::RemoveHead() {
    return removeAt(1, RemoveKind::Head);
}

template <class T, class P>
bool RtfCollection<T, P>::removeTail() {
    return removeAt(Count(), RemoveKind::Tail);
}

template <class T, class P>
bool RtfCollection<T, P>::removeAt(int position, RemoveKind kind) {
    if (position < 1 || position > Count()) return false;
    const auto at = m_entries.begin() + (position - 1);
    // The entry is moved out before the erase so the member outlives it and afterRemove can still
    // read it; the member is destroyed when this function returns.
    Entry removed = std::move(*at);
    m_entries.erase(at);
    if (!removed.key.empty()) m_byKey.erase(text::toLower(removed.key));
    positionsChanged();
    m_doc->markChanged();
    afterRemove(position, *removed.member, kind);
    return true;
}

template <class T, class P>
bool RtfCollection<T, P>::Rekey(const T& member, std::string_view key) {
    const int position = IndexOf(member);
    std::string lowerKey = text::toLower(key);
    if (position == 0 || (!key.empty() && m_byKey.contains(lowerKey))) return false;
    Entry& entry = m_entries[position - 1];
    if (!entry.key.empty()) m_byKey.erase(text::toLower(entry.key));
    entry.key = std::string(key);
    if (!key.empty()) m_byKey.emplace(std::move(lowerKey), entry.member.get());
    m_doc->markChanged();
    return true;
}

template <class T, class P>
void RtfCollection<T, P>::handOverTo(RtfCollection& target) {
    // Members move to the end of target, after its own, each one re-parented; emplace leaves a key
    // the target already holds bound to its existing member.
    for (Entry& entry : m_entries) {
        entry.member->setParent(target.m_parent);
        if (!entry.key.empty()) target.m_byKey.emplace(text::toLower(entry.key), entry.member.get());
        target.m_entries.push_back(std::move(entry));
    }
    m_entries.clear();
    m_byKey.clear();
    positionsChanged();
    target.positionsChanged();
    m_doc->markChanged();
}

template class RtfCollection<CRtfParagraph, CRtfTableCell>;
template class RtfCollection<CRtfTableCell, CRtfTableRow>;
template class RtfCollection<CRtfTableRow, CRtfGrpBody>;

// ----------------------------------------------------------------- paragraph

namespace {

// Indexed by the alignment value, which SetAlign keeps within kAlignNone..kAlignJustified.
constexpr std::string_view kAlignWords[] = {"", "\\qc ", "\\ql ", "\\qr ", "\\qj "};

bool validAlign(int align) { return align >= kAlignNone && align <= kAlignJustified; }

// "[A-z]*=*": a character of the range A..z (which takes in "_"), then "=".
bool isMark(std::string_view text) {
    // The "=" may be anywhere after the first character, so "b=" and "head=x=y" both qualify while
    // "=b" and "5=x" do not.
    return text.size() >= 2 && text[0] >= 'A' && text[0] <= 'z' && text.find('=', 1) != std::string_view::npos;
}

}  // namespace

void CRtfParagraph::SetText(std::string_view text) {
    // Empty text is ignored, so text once set cannot be cleared through this setter.
    if (text.empty() || text == m_text) return;
    m_text = std::string(text);
    m_doc->markChanged();
}

void CRtfParagraph::SetPlainText(std::string_view userText) { SetText(escapeRtfText(userText)); }

void CRtfParagraph::SetStyle(std::string_view style) {
    if (style == m_style) return;
    m_style = std::string(style);
    m_doc->markChanged();
}

void CRtfParagraph::SetAlign(int align) {
    if (!validAlign(align)) align = kAlignNone;
    // m_alignSet is updated even when the value does not change, and an out-of-range value clears
    // it.
    m_alignSet = align != kAlignNone;
    if (align == m_align) return;
    m_align = align;
    m_doc->markChanged();
}

void CRtfParagraph::SetForeColor(int colour) {
    if (colour == m_foreColor) return;
    m_foreColor = colour;
    m_doc->markChanged();
}

std::string CRtfParagraph::expandMarks(std::string body) const {
    const CRtfGrpStyleSheetTable& styles = m_doc->StyleSheetTable();
    // Each "<name=value>" becomes a group: with character style b giving "\cs104\b ", the mark
    // "<b=bold>" becomes "{\cs104\b bold}", "<b=>" becomes "{\cs104\b}", and an unknown style
    // leaves "{bold}".
    for (auto open = body.find('<'); open != std::string::npos; open = body.find('<', open + 1)) {
        const auto close = body.find('>', open + 1);
        if (close == std::string::npos) break;
        const std::string mark = body.substr(open + 1, close - open - 1);
        if (!isMark(mark)) continue;
        const auto equals = mark.find('=');
        const std::string_view name = std::string_view(mark).substr(0, equals);
        const std::string_view value = std::string_view(mark).substr(equals + 1);
        const std::string characterStyle = styles.GetCharacterStyle(name);
        std::string replacement = "{";
        if (value.empty()) {
            replacement += text::trim(characterStyle);
        } else {
            replacement += characterStyle;
            replacement += value;
        }
        replacement += '}';
        body = foundation::ReplaceString(body, "<" + mark + ">", replacement);
    }
    return body;
}

void CRtfParagraph::appendRtf(std::string& out, bool firstOfCell) const {
    // A paragraph without text writes nothing at all, not even a paragraph break.
    if (m_text.empty()) return;
    std::string body;
    if (m_foreColor != 0) body += "\\cf" + std::to_string(m_foreColor) + " ";
    if (m_alignSet) body += kAlignWords[m_align];
    body += m_text;
    // The first paragraph of a cell starts a fresh paragraph; later ones first close the previous
    // one with \par.
    std::string paragraph = firstOfCell ? "\\pard\\plain\\intbl" : "\\par\\pard\\plain\\intbl";
    paragraph += m_doc->StyleSheetTable().GetParagraphStyle(m_style);
    paragraph += expandMarks(std::move(body));
    out += kCrLf;
    out += unicodeSymbolGlyphs(paragraph);
}

// ---------------------------------------------------------------------- cell

CRtfTableCell::CRtfTableCell(CRtfDoc& doc, CRtfTableRow* parent)
    : m_doc(&doc), m_parent(parent), m_paragraphs(doc, this) {}

void CRtfTableCell::setBorder(int& border, int width) {
    if (border == width) return;
    border = width;
    m_doc->markChanged();
}

void CRtfTableCell::SetBackColor(int colour) {
    if (colour != m_backColor) {
        m_backColor = colour;
        m_doc->markChanged();
    }
    // A dark colour turns every paragraph's text white, even when the colour was already set.
    if (isDarkColour(colour)) {
        for (CRtfParagraph& paragraph : m_paragraphs) paragraph.SetForeColor(kColourWhite);
    }
}

void CRtfTableCell::SetStyle(std::string_view cellStyle) {
    if (cellStyle == m_style) return;
    m_style = std::string(cellStyle);
    m_doc->markChanged();
}

void CRtfTableCell::SetAlign(int align) {
    if (!validAlign(align)) align = kAlignNone;
    m_alignSet = align != kAlignNone;
    if (align == m_align) return;
    m_align = align;
    m_doc->markChanged();
}

void CRtfTableCell::setRightEdge(int edge) {
    if (edge == m_rightEdge) return;
    m_rightEdge = edge;
    m_doc->markChanged();
}

int CRtfTableCell::previousRightEdge() const {
    const CRtfTableCells& cells = m_parent->TableCells();
    const int position = cells.IndexOf(*this);
    return position > 1 ? cells.Item(position - 1)->RightEdge() : 0;
}

int CRtfTableCell::Width(WidthUnit units) const {
    const int twips = m_rightEdge - previousRightEdge();
    if (units == WidthUnit::Twips) return twips;
    const int textWidth = m_doc->TextWidth();
    // With a text width of 9000 and edges 3000 and 7500, the second cell is 4500 twips, giving 50
    // percent; a text width of 0 gives 0.
    return textWidth > 0 ? static_cast<int>(text::roundHalfEven(twips * 100.0 / textWidth)) : 0;
}

void CRtfTableCell::SetWidth(WidthUnit units, double value) {
    const int textWidth = m_doc->TextWidth();
    const long width = text::roundHalfEven(units == WidthUnit::Percent ? value * textWidth / 100.0 : value);
    CRtfTableCells& cells = m_parent->TableCells();
    int b = cells.IndexOf(*this);
    // a is the right edge that would give this cell the wanted width, and b is the cell whose edge
    // will be moved.
    long a = width + previousRightEdge();
    if (cells.Count() == 1) {
        setRightEdge(static_cast<int>(std::min<long>(std::max<long>(a, kMinCellWidth), textWidth)));
        return;
    }
    auto edge = [&cells](int position) -> long { return position >= 1 ? cells.Item(position)->RightEdge() : 0; };
    if (b == cells.Count()) {
        // The last cell keeps the row's right edge and moves the edge before it instead: with
        // edges 3000, 6000, 9000 and a wanted last width of 2000, a = 8000 becomes 6000 + 9000 -
        // 8000 = 7000 on cell 2.
        a = edge(b - 1) + edge(b) - a;
        b -= 1;
    }
    // The moved edge is kept at least kMinCellWidth from both neighbouring edges, so neither cell
    // it divides is made narrower than the minimum.
    const long lower = edge(b - 1) + kMinCellWidth;
    const long upper = edge(b + 1) - kMinCellWidth;
    if (a < lower) {
        a = lower;
    } else if (a > upper) {
        a = upper;
    }
    cells.Item(b)->setRightEdge(static_cast<int>(a));
}

void CRtfTableCell::appendDefinition(std::string& out) {
    out += ' ';
    const auto border = [&out](const char* word, int width) {
        if (width == kNoBorder) return;
        out += word;
        out += "\\brdrs\\brdrw";
        out += std::to_string(width);
    };
    border("\\clbrdrb", m_bottom);
    border("\\clbrdrl", m_left);
    border("\\clbrdrr", m_right);
    border("\\clbrdrt", m_top);
    // A cell style supplies the back colour only while none is set, and it does so through
    // SetBackColor, so writing the definition can mark the document changed and whiten the text of
    // a dark cell.
    if (m_backColor == 0 && !m_style.empty()) SetBackColor(m_doc->getCellStyleBackColor(m_style));
    if (m_backColor != 0 || !m_style.empty()) out += "\\clcbpat" + std::to_string(m_backColor);
    out += "\\cellx" + std::to_string(m_rightEdge);
}

void CRtfTableCell::appendContents(std::string& out) {
    if (m_alignSet) {
        // The cell's alignment is pushed into each paragraph every time the cell is written,
        // overriding their own alignment.
        for (CRtfParagraph& paragraph : m_paragraphs) paragraph.SetAlign(m_align);
    }
    out += ' ';
    out += kCrLf;
    bool first = true;
    for (const CRtfParagraph& paragraph : m_paragraphs) {
        out += kCrLf;
        paragraph.appendRtf(out, first);
        first = false;
    }
    out += "\\cell";
}

// --------------------------------------------------------------------- cells

int CRtfTableCells::IndexOf(const CRtfTableCell& cell) const {
    // Positions are cached by address and built on first use while the cache is empty.
    if (m_positions.empty()) {
        int position = 0;
        for (const CRtfTableCell& member : *this) m_positions.emplace(&member, ++position);
    }
    const auto it = m_positions.find(&cell);
    return it == m_positions.end() ? 0 : it->second;
}

void CRtfTableCells::SetUniformWidths() {
    if (Count() == 0) return;
    // With a text width of 9000 and 4 cells, the edges become 2250, 4500, 6750 and 9000; when the
    // share falls below kMinCellWidth the minimum is used and the edges run past the text width.
    const long share = text::roundHalfEven(static_cast<double>(doc().TextWidth()) / Count());
    const long step = std::max<long>(share, kMinCellWidth);
    long edge = 0;
    for (CRtfTableCell& cell : *this) {
        edge += step;
        cell.setRightEdge(static_cast<int>(edge));
    }
}

void CRtfTableCells::afterRemove(int position, const CRtfTableCell& removed, RemoveKind kind) {
    switch (kind) {
        case RemoveKind::Head:
            // After the first cell is removed, the new first cell keeps its edge, so it widens to
            // start at 0.
            break;
        case RemoveKind::Tail:
            // The new last cell takes the removed cell's edge, so the row keeps its total width.
            if (Count() > 1) PeekTail()->setRightEdge(removed.RightEdge());
            break;
        case RemoveKind::Position:
            // The cell before the removed one takes over its edge and with it its width; nothing
            // moves when the first cell went or only one cell is left.
            if (Count() != 1 && position != 1) Item(position - 1)->setRightEdge(removed.RightEdge());
            break;
    }
}

// ----------------------------------------------------------------------- row

CRtfTableRow::CRtfTableRow(CRtfDoc& doc, CRtfGrpBody* parent) : m_doc(&doc), m_parent(parent), m_cells(doc, this) {}

void CRtfTableRow::copyToCells(int& field, int value, void (CRtfTableCell::*setter)(int)) {
    // Only a value different from the row's own field reaches the cells; each cell then gets it
    // through its own setter.
    if (value == field) return;
    field = value;
    m_doc->markChanged();
    for (CRtfTableCell& cell : m_cells) (cell.*setter)(value);
}

void CRtfTableRow::SetBackColor(int colour) { copyToCells(m_backColor, colour, &CRtfTableCell::SetBackColor); }
void CRtfTableRow::SetTopBorder(int width) { copyToCells(m_top, width, &CRtfTableCell::SetTopBorder); }
void CRtfTableRow::SetBottomBorder(int width) { copyToCells(m_bottom, width, &CRtfTableCell::SetBottomBorder); }
void CRtfTableRow::SetLeftBorder(int width) { copyToCells(m_left, width, &CRtfTableCell::SetLeftBorder); }
void CRtfTableRow::SetRightBorder(int width) { copyToCells(m_right, width, &CRtfTableCell::SetRightBorder); }

void CRtfTableRow::appendRtf(std::string& out) {
    out += kCrLf;
    out += "{\\intbl\\trowd\\trql\\trgaph70\\trleft0";
    // Every cell's definition goes out before any cell's contents, the order an RTF row needs.
    for (CRtfTableCell& cell : m_cells) cell.appendDefinition(out);
    for (CRtfTableCell& cell : m_cells) cell.appendContents(out);
    out += "\\row}";
}

}  // namespace vb::document
