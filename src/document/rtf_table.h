// The body of a document: table rows, each a list of cells, each a list of
// paragraphs. Every member is owned by its collection (std::unique_ptr) and
// knows its parent (a cell's parent is its row, a paragraph's its cell) and
// the CRtfDoc it belongs to; every change marks that document changed, so
// CRtfDoc::Contents rebuilds its RTF only when needed.
//
// Collections keep their members in order, with optional keys (unique within
// one collection, compared without regard to ASCII case). Positions are
// 1-based. Lookups of a missing key or position give nullptr; adding under a
// key that is taken, or before/after a member that is not there, adds nothing
// and gives nullptr.
//
// Cell widths: a cell's RightEdge is its right boundary in twips from the
// left margin (the RTF \cellx value); its width is RightEdge minus the
// previous cell's RightEdge. Adding a cell spreads the text width evenly
// over all cells; setting a width moves one boundary (the last cell moves
// the boundary before it, so the row keeps its right edge), keeping each
// neighbour at least 200 twips wide; removing a cell lets the cell before it
// absorb the width.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace vb::document {

class CRtfDoc;
class CRtfGrpBody;
class CRtfTableCell;
class CRtfTableRow;

inline constexpr int kNoBorder = -1;
inline constexpr int kMinCellWidth = 200;

// Paragraph and cell alignment codes.
enum RtfAlign : int { kAlignNone = 0, kAlignCentered = 1, kAlignLeft = 2, kAlignRight = 3, kAlignJustified = 4 };

enum class WidthUnit { Percent = 0, Twips = 1 };

// Where Add inserts: before or after a member given by position or key.
class RtfMemberRef {
public:
    RtfMemberRef() = default;
    RtfMemberRef(int position) : m_ref(position) {}            // NOLINT: implicit by design
    RtfMemberRef(std::string_view key) : m_ref(std::string(key)) {}  // NOLINT
    RtfMemberRef(const char* key) : m_ref(std::string(key)) {}       // NOLINT

    bool empty() const { return std::holds_alternative<std::monostate>(m_ref); }
    const std::variant<std::monostate, int, std::string>& value() const { return m_ref; }

private:
    std::variant<std::monostate, int, std::string> m_ref;
};

template <class T, class ParentT>
class RtfCollection {
    struct Entry {
        std::unique_ptr<T> member;
        std::string key;
    };

public:
    RtfCollection(CRtfDoc& doc, ParentT* parent) : m_doc(&doc), m_parent(parent) {}
    virtual ~RtfCollection();
    RtfCollection(const RtfCollection&) = delete;
    RtfCollection& operator=(const RtfCollection&) = delete;

    int Count() const { return static_cast<int>(m_entries.size()); }
    T* Item(int position) const;
    T* Item(std::string_view key) const;
    T* PeekHead() const { return m_entries.empty() ? nullptr : m_entries.front().member.get(); }
    T* PeekTail() const { return m_entries.empty() ? nullptr : m_entries.back().member.get(); }
    // The member's key, empty when it has none.
    const std::string& Key(int position) const { return m_entries[position - 1].key; }
    // 1-based position of member, 0 when it is not in this collection.
    virtual int IndexOf(const T& member) const;
    ParentT* Parent() const { return m_parent; }

    T* Add(std::string_view key = {}, const RtfMemberRef& before = {}, const RtfMemberRef& after = {});
    T* AddHead(std::string_view key = {});
    T* AddTail(std::string_view key = {});
    bool Remove(int position);
    bool Remove(std::string_view key);
    bool RemoveHead();
    bool removeTail();

    // Gives a member another key (empty: none); false when the key is taken,
    // also by the member itself.
    bool Rekey(const T& member, std::string_view key);
    // Moves every member, with its key, to the end of target (re-keying).
    void handOverTo(RtfCollection& target);

    class iterator {
    public:
        using Inner = typename std::vector<Entry>::const_iterator;
        explicit iterator(Inner it) : m_it(it) {}
        T& operator*() const { return *m_it->member; }
        T* operator->() const { return m_it->member.get(); }
        iterator& operator++() {
            ++m_it;
            return *this;
        }
        bool operator==(const iterator& other) const { return m_it == other.m_it; }

    private:
        Inner m_it;
    };
    iterator begin() const { return iterator(m_entries.begin()); }
    iterator end() const { return iterator(m_entries.end()); }

protected:
    enum class RemoveKind { Position, Head, Tail };
    // Hooks for collections with side effects (cell widths).
    virtual void afterAdd() {}
    virtual void afterRemove(int /*position*/, const T& /*removed*/, RemoveKind) {}
    virtual void positionsChanged() {}
    CRtfDoc& doc() const { return *m_doc; }

private:
    T* insertAt(std::size_t index, std::string_view key);
    bool removeAt(int position, RemoveKind kind);
    int positionOfRef(const RtfMemberRef& ref) const;

    CRtfDoc* m_doc;
    ParentT* m_parent;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, T*> m_byKey;  // lower-case key
};

class CRtfParagraph {
public:
    CRtfParagraph(CRtfDoc& doc, CRtfTableCell* parent) : m_doc(&doc), m_parent(parent) {}

    // RTF source: may hold control words and inline character-style marks
    // <name=value>. Setting an empty text keeps the old one.
    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);
    // Sets user text: "\", "{" and "}" are escaped so they print as typed.
    void SetPlainText(std::string_view userText);

    const std::string& Style() const { return m_style; }
    void SetStyle(std::string_view style);
    int Align() const { return m_align; }
    void SetAlign(int align);
    int ForeColor() const { return m_foreColor; }
    void SetForeColor(int colour);
    CRtfTableCell* Parent() const { return m_parent; }
    void setParent(CRtfTableCell* parent) { m_parent = parent; }

    // CRLF, the paragraph start and the styled text; nothing when Text is empty.
    void appendRtf(std::string& out, bool firstOfCell) const;

private:
    std::string expandMarks(std::string body) const;

    CRtfDoc* m_doc;
    CRtfTableCell* m_parent;
    std::string m_text;
    std::string m_style;
    int m_align = kAlignNone;
    bool m_alignSet = false;
    int m_foreColor = 0;
};

using CRtfParagraphs = RtfCollection<CRtfParagraph, CRtfTableCell>;

class CRtfTableCell {
public:
    CRtfTableCell(CRtfDoc& doc, CRtfTableRow* parent);

    CRtfParagraphs& Paragraphs() { return m_paragraphs; }
    const CRtfParagraphs& Paragraphs() const { return m_paragraphs; }

    int TopBorder() const { return m_top; }
    int BottomBorder() const { return m_bottom; }
    int LeftBorder() const { return m_left; }
    int RightBorder() const { return m_right; }
    void SetTopBorder(int width) { setBorder(m_top, width); }
    void SetBottomBorder(int width) { setBorder(m_bottom, width); }
    void SetLeftBorder(int width) { setBorder(m_left, width); }
    void SetRightBorder(int width) { setBorder(m_right, width); }

    // Setting a dark colour turns the text of every paragraph white.
    int BackColor() const { return m_backColor; }
    void SetBackColor(int colour);
    const std::string& Style() const { return m_style; }
    void SetStyle(std::string_view cellStyle);
    int Align() const { return m_align; }
    void SetAlign(int align);

    int Width(WidthUnit units) const;
    void SetWidth(WidthUnit units, double value);
    int RightEdge() const { return m_rightEdge; }
    void setRightEdge(int edge);

    CRtfTableRow* Parent() const { return m_parent; }
    void setParent(CRtfTableRow* parent) { m_parent = parent; }

    // " " & borders & shading & "\cellx" & RightEdge. Takes the back colour
    // of the cell style first when the cell has none of its own.
    void appendDefinition(std::string& out);
    // " " & CRLF & paragraphs & "\cell"; a set cell alignment is handed to
    // every paragraph first.
    void appendContents(std::string& out);

private:
    void setBorder(int& border, int width);
    int previousRightEdge() const;

    CRtfDoc* m_doc;
    CRtfTableRow* m_parent;
    CRtfParagraphs m_paragraphs;
    int m_top = kNoBorder, m_bottom = kNoBorder, m_left = kNoBorder, m_right = kNoBorder;
    std::string m_style;
    int m_backColor = 0;
    int m_align = kAlignNone;
    bool m_alignSet = false;
    int m_rightEdge = 0;
};

class CRtfTableCells : public RtfCollection<CRtfTableCell, CRtfTableRow> {
public:
    using RtfCollection::RtfCollection;
    ~CRtfTableCells() override = default;

    // Positions are cached until the collection next changes.
    int IndexOf(const CRtfTableCell& cell) const override;
    // Every cell gets the same share of the text width.
    void SetUniformWidths();

protected:
    void afterAdd() override { SetUniformWidths(); }
    void afterRemove(int position, const CRtfTableCell& removed, RemoveKind kind) override;
    void positionsChanged() override { m_positions.clear(); }

private:
    mutable std::unordered_map<const CRtfTableCell*, int> m_positions;
};

class CRtfTableRow {
public:
    CRtfTableRow(CRtfDoc& doc, CRtfGrpBody* parent);

    CRtfTableCells& TableCells() { return m_cells; }
    const CRtfTableCells& TableCells() const { return m_cells; }

    // Setting a colour or border different from the current one copies it to
    // every cell of the row.
    int BackColor() const { return m_backColor; }
    void SetBackColor(int colour);
    int TopBorder() const { return m_top; }
    int BottomBorder() const { return m_bottom; }
    int LeftBorder() const { return m_left; }
    int RightBorder() const { return m_right; }
    void SetTopBorder(int width);
    void SetBottomBorder(int width);
    void SetLeftBorder(int width);
    void SetRightBorder(int width);

    CRtfGrpBody* Parent() const { return m_parent; }
    void setParent(CRtfGrpBody* parent) { m_parent = parent; }

    void appendRtf(std::string& out);

private:
    void copyToCells(int& field, int value, void (CRtfTableCell::*setter)(int));

    CRtfDoc* m_doc;
    CRtfGrpBody* m_parent;
    CRtfTableCells m_cells;
    int m_backColor = 0;
    int m_top = kNoBorder, m_bottom = kNoBorder, m_left = kNoBorder, m_right = kNoBorder;
};

using CRtfTableRows = RtfCollection<CRtfTableRow, CRtfGrpBody>;

extern template class RtfCollection<CRtfParagraph, CRtfTableCell>;
extern template class RtfCollection<CRtfTableCell, CRtfTableRow>;
extern template class RtfCollection<CRtfTableRow, CRtfGrpBody>;

}  // namespace vb::document
