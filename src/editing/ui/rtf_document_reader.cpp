/*
 * Implements readRtf: parseRtf reports the file as events to a DocumentBuilder, which turns them
 * into blocks, formatted runs, images, tables and fields at a cursor. The builder inserts blocks
 * lazily: a paragraph end only sets m_blockPending, and the next content or cell inserts the new
 * block, so the last paragraph leaves no empty block behind. Open fields sit on a stack, and their
 * link, marked-field or instruction properties are stamped onto every run read inside them. Table
 * state (current table, row, column, row format, vertical-merge starts) lives across calls that
 * must come as rowBegin, one cellEnd per cell, then rowEnd. Any text, paragraph or picture outside
 * a row ends the run of rows that may continue one table.
 */
#include "editing/ui/rtf_document_reader.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <map>
#include <set>
#include <unordered_map>

#include "editing/ui/document_properties.h"
#include "editing/ui/page_layout.h"
#include "editing/rtf/rtf_parser.h"
#include "editing/ui/text_fields.h"
#include "editing/ui/units.h"

namespace vb::editing {
namespace {

using namespace rtf;

QColor toColor(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Sets weight, italic, underline, strike-out and vertical alignment on every run, even when off,
// so a run never picks up these attributes from the text it is inserted next to. The font family
// is set only when the run names one, so unnamed runs fall back to the document's default font.
QTextCharFormat charFormat(const RunFormat& run) {
    QTextCharFormat format;
    if (!run.fontName.empty()) format.setFontFamilies({QString::fromStdString(run.fontName)});
    // Sizes come in half points: 21 becomes 10.5 points.
    format.setFontPointSize(run.fontSizeHalfPoints / 2.0);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setFontStrikeOut(run.strike);
    switch (run.position) {
    case VerticalPosition::Normal: format.setVerticalAlignment(QTextCharFormat::AlignNormal); break;
    case VerticalPosition::Superscript: format.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
    case VerticalPosition::Subscript: format.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
    }
    // Only All and Small set a capitalization; any other value leaves the property unset.
    if (run.capitals == Capitals::All) format.setFontCapitalization(QFont::AllUppercase);
    if (run.capitals == Capitals::Small) format.setFontCapitalization(QFont::SmallCaps);
    if (run.foreground) format.setForeground(toColor(*run.foreground));
    if (run.background) format.setBackground(toColor(*run.background));
    // Kept as a property only, so the writer can emit the style name again; it changes nothing in
    // the layout.
    if (!run.styleName.empty()) format.setProperty(kCharStyleName, QString::fromStdString(run.styleName));
    return format;
}

QTextBlockFormat blockFormat(const ParagraphFormat& para) {
    QTextBlockFormat format;
    switch (para.alignment) {
    case Alignment::Left: format.setAlignment(Qt::AlignLeft); break;
    case Alignment::Center: format.setAlignment(Qt::AlignHCenter); break;
    case Alignment::Right: format.setAlignment(Qt::AlignRight); break;
    case Alignment::Justify: format.setAlignment(Qt::AlignJustify); break;
    }
    // Indents and spacing are converted from twips to layout units; the first-line indent becomes
    // the text indent and may be negative for a hanging indent.
    format.setLeftMargin(twipsToLayout(para.leftIndentTwips));
    format.setRightMargin(twipsToLayout(para.rightIndentTwips));
    format.setTextIndent(twipsToLayout(para.firstLineIndentTwips));
    format.setTopMargin(twipsToLayout(para.spaceBeforeTwips));
    format.setBottomMargin(twipsToLayout(para.spaceAfterTwips));
    if (!para.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        for (const TabStop& tab : para.tabs) {
            QTextOption::TabType type = QTextOption::LeftTab;
            if (tab.kind == TabStop::Kind::Center) type = QTextOption::CenterTab;
            if (tab.kind == TabStop::Kind::Right) type = QTextOption::RightTab;
            // Decimal tabs become delimiter tabs; the '.' passed for every tab matters only to
            // these, and the writer maps DelimiterTab back to a decimal tab.
            if (tab.kind == TabStop::Kind::Decimal) type = QTextOption::DelimiterTab;
            tabs.append(QTextOption::Tab(twipsToLayout(tab.positionTwips), type, QChar('.')));
        }
        format.setTabPositions(tabs);
    }
    // Set only when the paragraph asks for it, so other paragraphs keep the default break policy.
    if (para.pageBreakBefore) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (!para.styleName.empty()) format.setProperty(kParagraphStyleName, QString::fromStdString(para.styleName));
    return format;
}

// side is 0 top, 1 left, 2 bottom, and any other value right. A zero or negative width gives width
// 0 and style None, which the writer skips; a border without a colour is black.
void setBorder(QTextTableCellFormat& format, const Border& border, int side) {
    const double width = border.widthTwips > 0 ? twipsToLayout(border.widthTwips) : 0;
    const QBrush brush(border.color ? toColor(*border.color) : QColor(Qt::black));
    const auto style = border.widthTwips > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
    switch (side) {
    case 0: format.setTopBorder(width); format.setTopBorderBrush(brush); format.setTopBorderStyle(style); break;
    case 1: format.setLeftBorder(width); format.setLeftBorderBrush(brush); format.setLeftBorderStyle(style); break;
    case 2: format.setBottomBorder(width); format.setBottomBorderBrush(brush); format.setBottomBorderStyle(style); break;
    default: format.setRightBorder(width); format.setRightBorderBrush(brush); format.setRightBorderStyle(style); break;
    }
}

// What a field does to the text of its result.
struct FieldContext {
    // Link carries the target in value, Marked the renumbered identifier in id, Other the whole
    // instruction in value.
    enum class Kind { Link, Marked, Other } kind = Kind::Other;
    QString value;  // link target or instruction
    int id = 0;     // marked fields
};

// "HYPERLINK "target" \o "tip"" -> target (with a \l bookmark as "#name").
QString hyperlinkTarget(const QString& instruction) {
    // mid(9) drops the keyword "HYPERLINK". For HYPERLINK "a.htm" \l "sec" the parts are "",
    // "a.htm", " \l ", "sec", "", so the target is "a.htm" and the result "a.htm#sec"; a \o tip is
    // skipped because its switch is neither empty nor \l.
    const QString rest = instruction.trimmed().mid(9).trimmed();
    QString target;
    QString bookmark;
    const QStringList parts = rest.split(QChar('"'));
    // Quoted arguments sit at odd indexes; switches in between.
    for (int i = 0; i < parts.size(); ++i) {
        if (i % 2 == 1) {
            const QString before = parts[i - 1].trimmed();
            if (before.endsWith(QLatin1String("\\l"))) bookmark = parts[i];
            else if (before.isEmpty() && target.isEmpty()) target = parts[i];
        }
    }
    // An unquoted target is taken as the first space-separated word.
    if (target.isEmpty() && !rest.contains(QChar('"'))) target = rest.section(QChar(' '), 0, 0);
    // With only a bookmark the result is "#name", with an empty target before it.
    if (!bookmark.isEmpty()) target += QChar('#') + bookmark;
    return target;
}

// Receives the parser's events and builds the document at m_cursor, which it moves into table
// cells and past tables as rows arrive.
class DocumentBuilder : public RtfSink {
public:
    DocumentBuilder(QTextCursor& cursor, const RtfReadOptions& options)
        : m_cursor(cursor), m_document(*cursor.document()), m_options(options) {
        // When inserting into an existing document, the identifiers already in use are collected
        // so markedFieldId can give colliding fields new ones.
        if (!options.wholeDocument) {
            for (const TextField& field : textFields(m_document)) m_usedFieldIds.insert(field.id);
        }
    }

    void text(std::u16string_view text, const RunFormat& run) override {
        m_untouched = false;
        leaveTable();
        startBlockIfPending();
        // The run's own format plus the properties of every open field.
        m_cursor.insertText(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())), withFields(charFormat(run)));
    }

    void paragraphEnd(const ParagraphFormat& format) override {
        m_untouched = false;
        leaveTable();
        startBlockIfPending();
        // The paragraph's format goes onto the block that just ended; the next block is only
        // inserted when more content follows.
        finishBlock(format);
        m_blockPending = true;
    }

    void picture(const Picture& picture, const RunFormat& run) override {
        QImage image;
        const QByteArray bytes(picture.bytes.data(), static_cast<qsizetype>(picture.bytes.size()));
        // A picture Qt cannot decode is dropped before any state changes, so it neither ends a
        // table nor starts a block.
        if (!image.loadFromData(bytes)) return;
        m_untouched = false;
        leaveTable();
        startBlockIfPending();
        const QString suffix = picture.type == Picture::Type::Jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png");
        // The name comes from the SHA-1 of the bytes, so identical pictures share one resource,
        // and the writer later fetches the original bytes under this name.
        const QString name = QStringLiteral("vbimg:") +
                             QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()) + suffix;
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
        QTextImageFormat format;
        format.merge(withFields(charFormat(run)));
        format.setName(name);
        // A goal size in twips wins; otherwise the pixel size is scaled by layoutDpi()/96. The
        // scale percentages apply after that: a 1440-twip goal width at 50 percent gives half of
        // twipsToLayout(1440).
        const double width = picture.goalWidthTwips > 0 ? twipsToLayout(picture.goalWidthTwips)
                                                         : image.width() * layoutDpi() / 96.0;
        const double height = picture.goalHeightTwips > 0 ? twipsToLayout(picture.goalHeightTwips)
                                                           : image.height() * layoutDpi() / 96.0;
        format.setWidth(width * picture.scaleXPercent / 100.0);
        format.setHeight(height * picture.scaleYPercent / 100.0);
        m_cursor.insertImage(format);
    }

    // Fields nest, so each begin pushes onto m_fields and each end pops, and runs inside carry the
    // properties of every open level.
    void fieldBegin(std::string_view instruction) override {
        const QString text = QString::fromUtf8(instruction.data(), static_cast<qsizetype>(instruction.size())).trimmed();
        FieldContext field;
        field.value = text;
        // The HYPERLINK keyword is matched in any case; the marked-field keyword only as written.
        if (text.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive)) {
            field.kind = FieldContext::Kind::Link;
            field.value = hyperlinkTarget(text);
        } else if (text.startsWith(QLatin1String(kMarkedFieldKeyword))) {
            field.kind = FieldContext::Kind::Marked;
            // The number after the keyword goes through markedFieldId; text that is not a number
            // reads as 0, which markedFieldId treats as 1.
            field.id = markedFieldId(text.mid(static_cast<int>(std::char_traits<char>::length(kMarkedFieldKeyword))).trimmed().toInt());
        }
        m_fields.push_back(field);
    }

    void fieldEnd() override {
        // An end without a matching begin is ignored.
        if (!m_fields.empty()) m_fields.pop_back();
    }

    void rowBegin(const RowFormat& row) override {
        const int columns = static_cast<int>(row.cells.size());
        // A row continues the table only with the same columns: a table has
        // one set of column widths, and rows of other widths keep theirs.
        if (m_table && m_tableContinues && sameColumns(m_rowFormat, row)) {
            m_table->appendRows(1);
            ++m_row;
        } else {
            // At the end of a finished paragraph the table goes right after it
            // (Qt splits the block there); no empty paragraph in between.
            m_blockPending = false;
            // If nothing was read into the current block since the start or the last row, that
            // empty block is marked as standing for no paragraph of the file, so the writer leaves
            // it out.
            if (m_untouched) markTableBoundary();
            m_table = m_cursor.insertTable(1, columns, tableFormat(row));
            m_row = 0;
            // A new table starts with no vertical merges open.
            m_mergeDownFrom.clear();
        }
        m_rowFormat = row;
        // Every row sets the format of each of its cells, whether the row is new or appended.
        for (int column = 0; column < columns; ++column) {
            const CellFormat& cell = row.cells[static_cast<std::size_t>(column)];
            QTextTableCellFormat format;
            // The row's gap is space left and right of the text only.
            format.setTopPadding(0);
            format.setBottomPadding(0);
            format.setLeftPadding(twipsToLayout(row.cellGapTwips));
            format.setRightPadding(twipsToLayout(row.cellGapTwips));
            if (cell.shading) format.setBackground(toColor(*cell.shading));
            setBorder(format, cell.top, 0);
            setBorder(format, cell.left, 1);
            setBorder(format, cell.bottom, 2);
            setBorder(format, cell.right, 3);
            m_table->cellAt(m_row, column).setFormat(format);
        }
        m_column = 0;
        // Text of the first cell goes into the cell's existing first block.
        m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
        m_blockPending = false;
        m_inRow = true;
    }

    void cellEnd(const ParagraphFormat& format) override {
        // A cell end outside a row is handled as a plain paragraph end.
        if (!m_inRow) return paragraphEnd(format);
        startBlockIfPending();
        finishBlock(format);
        // Example: with 3 columns, the first two cell ends move to the next cell, while the third
        // and any later ones leave the cursor in the last cell and mark a block pending, so
        // surplus cells become further paragraphs of that cell.
        if (m_column + 1 < m_table->columns()) {
            ++m_column;
            m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
            m_blockPending = false;
        } else {
            m_blockPending = true;  // surplus cells go on in the last cell
        }
    }

    void rowEnd() override {
        // Merging runs only after all cells of the row hold their text.
        mergeCells();
        m_inRow = false;
        // Moves to the position right after the table's frame, where later content continues.
        m_cursor.setPosition(m_table->lastPosition() + 1);
        m_blockPending = false;
        m_tableContinues = true;
        // Set so that a following row, or the end of the file, can mark the block after the table
        // as a boundary if nothing is read into it.
        m_untouched = true;
    }

    void defaultFont(std::string_view fontName, int sizeHalfPoints) override {
        // Inserting into a document never changes its default font.
        if (!m_options.wholeDocument || fontName.empty()) return;
        QFont font(QString::fromUtf8(fontName.data(), static_cast<qsizetype>(fontName.size())));
        font.setPointSizeF(sizeHalfPoints / 2.0);
        m_document.setDefaultFont(font);
    }

    // Called once, at the end of the file.
    void pageSetup(const PageSetup& setup) override {
        // A file that ends right after a table leaves an empty block after it, which is marked so
        // the writer does not emit it.
        if (m_untouched && m_table && !m_inRow) markTableBoundary();
        // Only whole-document loads take the file's page set-up; inserts keep the document's.
        if (m_options.wholeDocument) setPageSetup(m_document, setup);
    }

private:
    // Whether two rows give a table the same columns (as tableFormat sets them).
    static bool sameColumns(const RowFormat& a, const RowFormat& b) {
        return a.leftEdgeTwips == b.leftEdgeTwips && a.cellGapTwips == b.cellGapTwips && columnWidths(a) == columnWidths(b);
    }

    // Widths come from consecutive right edges: a left edge 0 with edges 2000 and 5000 gives 2000
    // and 3000; an edge not past the previous one gives 1.
    static std::vector<int> columnWidths(const RowFormat& row) {
        std::vector<int> widths;
        int left = row.leftEdgeTwips;
        for (const CellFormat& cell : row.cells) {
            widths.push_back(std::max(cell.rightEdgeTwips - left, 1));
            left = cell.rightEdgeTwips;
        }
        return widths;
    }

    // Merged cells are joined once the row's text is in, so every cell's
    // text lands in its own cell first.
    void mergeCells() {
        const std::vector<CellFormat>& cells = m_rowFormat.cells;
        // Only columns that both the row format and the table have are looked at.
        const int columns = std::min(static_cast<int>(cells.size()), m_table->columns());
        for (int c = 0; c < columns;) {
            int span = 1;
            if (cells[static_cast<std::size_t>(c)].mergesRight) {
                while (c + span < columns && cells[static_cast<std::size_t>(c + span)].mergedFromLeft) ++span;
                if (span > 1) m_table->mergeCells(m_row, c, 1, span);
            }
            c += span;
        }
        // A mergesDown cell records its row as the start; each later mergedFromAbove cell merges
        // from that start down to the current row, growing the span row by row. Any other cell, or
        // a mergedFromAbove without a recorded start, clears the column's start.
        for (int c = 0; c < columns; ++c) {
            const CellFormat& cell = cells[static_cast<std::size_t>(c)];
            if (cell.mergesDown) {
                m_mergeDownFrom[c] = m_row;
            } else if (cell.mergedFromAbove && m_mergeDownFrom.count(c)) {
                const int first = m_mergeDownFrom[c];
                const QTextTableCell top = m_table->cellAt(first, c);
                // Only the leftmost column of a horizontally merged top cell does the merge, using
                // its column span, so a merged block grows downward as one piece.
                if (top.column() == c) m_table->mergeCells(first, c, m_row - first + 1, top.columnSpan());
            } else {
                m_mergeDownFrom.erase(c);
            }
        }
    }

    void finishBlock(const ParagraphFormat& format) {
        m_cursor.setBlockFormat(blockFormat(format));
        // Merged, not set: the first block of a table cell shares its
        // character format with the cell, whose shading and borders stay.
        if (format.mark && m_cursor.block().length() == 1) m_cursor.mergeBlockCharFormat(charFormat(*format.mark));
    }

    void startBlockIfPending() {
        if (!m_blockPending) return;
        // Inserting the block here, not at the paragraph end, keeps a trailing empty block off the
        // end of the read text.
        m_cursor.insertBlock();
        m_blockPending = false;
    }

    // The empty block before a table the file starts with, or between or
    // after tables, stands for no paragraph of the file.
    void markTableBoundary() {
        // A block with any content is never marked.
        if (m_cursor.block().length() != 1) return;
        QTextBlockFormat format = m_cursor.blockFormat();
        format.setProperty(kTableBoundary, true);
        m_cursor.setBlockFormat(format);
    }

    // Content outside a row ends the run of rows that form one table.
    void leaveTable() {
        // Inside a row the flag stays, so the next row may still continue the table.
        if (!m_inRow) m_tableContinues = false;
    }

    QTextTableFormat tableFormat(const RowFormat& row) const {
        QTextTableFormat format;
        format.setBorder(0);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        // Cell padding comes from the row's gap. The left margin is left edge plus gap, clamped at
        // 0, and the writer reverses it as margin minus padding: a left edge of -108 with gap 108
        // gives margin 0, and the writer writes -108 again.
        format.setCellPadding(twipsToLayout(row.cellGapTwips));
        format.setAlignment(Qt::AlignLeft);
        format.setLeftMargin(twipsToLayout(std::max(0, row.leftEdgeTwips + row.cellGapTwips)));
        QList<QTextLength> widths;
        for (int width : columnWidths(row)) widths.append(QTextLength(QTextLength::FixedLength, twipsToLayout(width)));
        format.setColumnWidthConstraints(widths);
        return format;
    }

    int markedFieldId(int fileId) {
        // A file identifier of 0 or less counts as 1. In a whole-document load an identifier not
        // yet used is kept as it is.
        int id = fileId > 0 ? fileId : 1;
        if (m_options.wholeDocument && !m_usedFieldIds.count(id)) {
            m_usedFieldIds.insert(id);
            return id;
        }
        // Any other identifier goes through m_renumbered, so repeated file identifiers get the
        // same new one. Example: with 1, 2 and 5 in use, file identifier 2 becomes 6, and later
        // occurrences of 2 also become 6.
        auto mapped = m_renumbered.find(fileId);
        if (mapped != m_renumbered.end()) return mapped->second;
        id = m_usedFieldIds.empty() ? 1 : *m_usedFieldIds.rbegin() + 1;
        m_usedFieldIds.insert(id);
        m_renumbered[fileId] = id;
        return id;
    }

    QTextCharFormat withFields(QTextCharFormat format) const {
        // Fields are applied from outermost to innermost, so an inner field of the same kind
        // overwrites the outer field's property, while a link and a marked field can both apply to
        // one run.
        for (const FieldContext& field : m_fields) {
            switch (field.kind) {
            case FieldContext::Kind::Link:
                format.setAnchor(true);
                format.setAnchorHref(field.value);
                break;
            case FieldContext::Kind::Marked: format.setProperty(kFieldId, field.id); break;
            case FieldContext::Kind::Other: format.setProperty(kFieldInstruction, field.value); break;
            }
        }
        return format;
    }

    // Refers to the copy of the caller's cursor that readRtf makes.
    QTextCursor& m_cursor;
    QTextDocument& m_document;
    RtfReadOptions m_options;
    bool m_blockPending = false;
    bool m_untouched = true;  // nothing read into the current block since the start or the last row
    std::vector<FieldContext> m_fields;
    // Sorted, so the last element is the highest identifier and a new one is that plus one.
    std::set<int> m_usedFieldIds;
    std::unordered_map<int, int> m_renumbered;
    // Points into the document, which owns the table.
    QTextTable* m_table = nullptr;
    bool m_tableContinues = false;
    bool m_inRow = false;
    int m_row = 0;
    int m_column = 0;
    RowFormat m_rowFormat;
    std::map<int, int> m_mergeDownFrom;  // column -> first row of a vertical merge
};

}  // namespace

// Everything inserted forms one edit block, so a single undo step removes the whole read. The
// builder moves its own copy of the cursor, not the caller's cursor object.
bool readRtf(const QByteArray& bytes, QTextCursor& cursor, const RtfReadOptions& options) {
    if (cursor.isNull()) return false;
    cursor.beginEditBlock();
    QTextCursor insertion = cursor;
    DocumentBuilder builder(insertion, options);
    const bool ok = parseRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), builder);
    cursor.endEditBlock();
    return ok;
}

}  // namespace vb::editing
