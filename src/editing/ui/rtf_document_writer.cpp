/*
 * Implements writeRtf: Writer walks the document's frames, tables and blocks, appending paragraph
 * text to m_body, and registers fonts, colours and styles in lists the first time a run uses them.
 * write() assembles the header only after the body is done, because the font table, colour table
 * and stylesheet are complete only then, and the indexes written in the body refer to their
 * positions. It mirrors the reader: tables come back as \trowd rows with \cellx edges, link,
 * marked and other fields as \field groups with a \fldrslt, and images as hex pictures.
 * Table-boundary blocks the reader marked are left out, so a read and a write do not add empty
 * paragraphs around tables.
 */
#include "editing/ui/rtf_document_writer.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <cmath>

#include "editing/ui/document_properties.h"
#include "editing/ui/page_layout.h"
#include "editing/rtf/font_map.h"
#include "editing/ui/units.h"

namespace vb::editing {
namespace {

QByteArray number(int value) { return QByteArray::number(value); }

// Identity of the field or link a run belongs to, so runs of one field are
// written inside one \field group.
struct FieldKey {
    enum class Kind { None, Link, Marked, Other } kind = Kind::None;
    QString value;
    int id = 0;
    // Equal only when kind, value and id all match, so two different links next to each other get
    // separate field groups.
    bool operator==(const FieldKey&) const = default;
};

FieldKey fieldKeyOf(const QTextCharFormat& format) {
    // A marked field wins over a link, and a link over any other field; an anchor with an empty
    // target counts as no field.
    if (format.hasProperty(kFieldId)) return {FieldKey::Kind::Marked, {}, format.intProperty(kFieldId)};
    if (format.isAnchor() && !format.anchorHref().isEmpty()) return {FieldKey::Kind::Link, format.anchorHref(), 0};
    if (format.hasProperty(kFieldInstruction)) return {FieldKey::Kind::Other, format.stringProperty(kFieldInstruction), 0};
    return {};
}

class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(document) {}

    QByteArray write() {
        // Reserves about four bytes per character as a rough size for the body.
        m_body.reserve(m_document.characterCount() * 4);
        fontIndex(m_document.defaultFont().family());  // \deff0: what runs without a font of their own use
        writeFrame(m_document.rootFrame());
        QByteArray out;
        out.reserve(m_body.size() + 1024);
        out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i) {
            // Symbol, Wingdings and Webdings, compared by exact name, get charset 2; every other
            // font gets charset 0.
            const bool symbol = m_fonts[i] == QLatin1String("Symbol") || m_fonts[i] == QLatin1String("Wingdings") ||
                                m_fonts[i] == QLatin1String("Webdings");
            out += "{\\f" + number(i) + "\\fnil\\fcharset" + (symbol ? "2 " : "0 ") + escapeText(m_fonts[i]) + ";}";
        }
        // The empty first entry makes colour index 0 the automatic colour, which is why colorIndex
        // answers positions from 1.
        out += "}\n{\\colortbl;";
        for (const QColor& color : m_colors) {
            out += "\\red" + number(color.red()) + "\\green" + number(color.green()) + "\\blue" + number(color.blue()) + ";";
        }
        out += "}\n";
        // The stylesheet appears only when some run or paragraph named a style. Character and
        // paragraph styles share one numbering by position plus 1: a paragraph style "Body" seen
        // first becomes \s1, then a character style "Em" becomes \*\cs2.
        if (!m_styles.isEmpty()) {
            out += "{\\stylesheet";
            for (int i = 0; i < m_styles.size(); ++i) {
                const bool isChar = m_styleIsChar[i];
                out += isChar ? "{\\*\\cs" : "{\\s";
                out += number(i + 1) + " " + escapeText(m_styles[i]) + ";}";
            }
            out += "}\n";
        }
        const PageSetup page = pageSetupOf(m_document);
        out += "\\paperw" + number(page.widthTwips) + "\\paperh" + number(page.heightTwips) + "\\margl" +
               number(page.leftMarginTwips) + "\\margr" + number(page.rightMarginTwips) + "\\margt" +
               number(page.topMarginTwips) + "\\margb" + number(page.bottomMarginTwips) + "\n";
        // The body goes after the page set-up.
        out += m_body;
        out += "}\n";
        return out;
    }

private:
    void writeFrame(const QTextFrame* frame) {
        // Tables go to writeTable; any other child frame is written through recursively, so its
        // blocks become ordinary paragraphs.
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child)) writeTable(table);
                else writeFrame(child);
            } else if (!isTableBoundary(it.currentBlock())) {
                writeBlock(it.currentBlock(), false, false);
            }
        }
    }

    // The block the reader left beside a table where the file had no
    // paragraph: writing it would put an empty line between rows.
    static bool isTableBoundary(const QTextBlock& block) {
        return block.length() == 1 && block.blockFormat().boolProperty(kTableBoundary);
    }

    void writeTable(const QTextTable* table) {
        const QTextTableFormat format = table->format();
        // The gap comes from the cell padding, and the left edge is the left margin minus that
        // gap, which reverses how the reader built the table format.
        const int gap = layoutToTwips(format.cellPadding());
        const int left = layoutToTwips(format.leftMargin()) - gap;
        const std::vector<int> edges = columnEdges(table, left);
        for (int row = 0; row < table->rows(); ++row) {
            // Each row repeats the full row definition, since RTF has no table-wide one.
            m_body += "\\trowd\\trgaph" + number(gap) + "\\trleft" + number(left);
            // Every column is written; merged cells as Word writes them
            // (\clmgf/\clmrg across, \clvmgf/\clvmrg down), so each row keeps
            // the table's column count.
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                writeCellFormat(cell.format().toTableCellFormat());
                // A cell whose row is not this row is covered from above and gets \clvmrg; the
                // first row of a cell spanning several rows gets \clvmgf.
                if (cell.row() != row) m_body += "\\clvmrg";
                else if (cell.rowSpan() > 1) m_body += "\\clvmgf";
                // The leftmost column of a horizontally merged cell gets \clmgf, the columns it
                // covers \clmrg.
                if (cell.columnSpan() > 1) m_body += cell.column() == column ? "\\clmgf" : "\\clmrg";
                // edges[0] is the left edge, so the right edge of column c is edges[c + 1].
                m_body += "\\cellx" + number(edges[static_cast<std::size_t>(column + 1)]);
            }
            m_body += "\n";
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row, column);
                // Covered positions still get an empty cell, so each row has as many \cell as
                // \cellx.
                if (cell.row() == row && cell.column() == column) writeCellContents(cell);
                else m_body += "\\pard\\plain\\intbl\\cell\n";
            }
            m_body += "\\row\n";
        }
    }

    void writeCellContents(const QTextTableCell& cell) {
        std::vector<QTextBlock> blocks;
        // Nested tables are written as the blocks from their first to their last position, which
        // loses their structure but keeps their text.
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                // Tables inside cells are written flat, paragraph by paragraph.
                for (QTextBlock block = child->firstCursorPosition().block();
                     block.isValid() && block.position() <= child->lastPosition(); block = block.next())
                    blocks.push_back(block);
            } else {
                blocks.push_back(it.currentBlock());
            }
        }
        // Only the last block ends with \cell; the ones before it end with \par.
        for (std::size_t i = 0; i < blocks.size(); ++i) writeBlock(blocks[i], true, i + 1 == blocks.size());
        // A cell without blocks still writes one empty cell so the count stays right.
        if (blocks.empty()) m_body += "\\pard\\plain\\intbl\\cell\n";
    }

    std::vector<int> columnEdges(const QTextTable* table, int left) const {
        const PageSetup page = pageSetupOf(m_document);
        // The text width of the page minus the left edge, never less than 1440 twips.
        const int available = std::max(1440, page.widthTwips - page.leftMarginTwips - page.rightMarginTwips - left);
        const QList<QTextLength> constraints = table->format().columnWidthConstraints();
        const int columns = table->columns();
        std::vector<int> widths(static_cast<std::size_t>(columns), 0);
        int fixedTotal = 0;
        int variable = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
            int width = 0;
            // Fixed widths convert to twips, and percentages are taken of the available width; any
            // other constraint, or a missing one, counts as variable and gets a share below.
            if (length.type() == QTextLength::FixedLength) width = layoutToTwips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength)
                width = static_cast<int>(std::lround(available * length.rawValue() / 100.0));
            widths[static_cast<std::size_t>(c)] = width;
            if (width > 0) fixedTotal += width;
            else ++variable;
        }
        // Variable columns split what the fixed ones leave, at least 360 twips each. Example: 9000
        // available, one fixed column of 2000 and two variable columns gives edges left,
        // left+2000, left+5500, left+9000.
        const int share = variable > 0 ? std::max(360, (available - fixedTotal) / variable) : 0;
        std::vector<int> edges{left};
        for (int c = 0; c < columns; ++c) {
            const int width = widths[static_cast<std::size_t>(c)] > 0 ? widths[static_cast<std::size_t>(c)] : share;
            edges.push_back(edges.back() + width);
        }
        return edges;
    }

    void writeCellFormat(const QTextTableCellFormat& format) {
        // Shading is written only when the cell has a background with a visible brush style.
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            m_body += "\\clcbpat" + number(colorIndex(format.background().color()));
        writeBorder("\\clbrdrt", format.topBorder(), format.topBorderStyle(), format.topBorderBrush());
        writeBorder("\\clbrdrl", format.leftBorder(), format.leftBorderStyle(), format.leftBorderBrush());
        writeBorder("\\clbrdrb", format.bottomBorder(), format.bottomBorderStyle(), format.bottomBorderBrush());
        writeBorder("\\clbrdrr", format.rightBorder(), format.rightBorderStyle(), format.rightBorderBrush());
    }

    void writeBorder(const char* side, double width, QTextFrameFormat::BorderStyle style, const QBrush& brush) {
        // No border is written when the width is zero or the style is None, which is how the
        // reader stores a missing border.
        if (width <= 0 || style == QTextFrameFormat::BorderStyle_None) return;
        m_body += side;
        // A thin border that rounds to 0 twips is still written as 1.
        m_body += "\\brdrs\\brdrw" + number(std::max(1, layoutToTwips(width)));
        // The colour is left out when the brush has no style, so readers use their default.
        if (brush.style() != Qt::NoBrush) m_body += "\\brdrcf" + number(colorIndex(brush.color()));
    }

    void writeBlock(const QTextBlock& block, bool inTable, bool endsCell) {
        const QTextBlockFormat format = block.blockFormat();
        // \pard\plain resets paragraph and character formatting, so nothing from the previous
        // paragraph carries over.
        m_body += "\\pard\\plain";
        if (inTable) m_body += "\\intbl";
        const QString style = format.stringProperty(kParagraphStyleName);
        if (!style.isEmpty()) m_body += "\\s" + number(styleIndex(style, false));
        const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
        // Centre is checked before justify and right; leading and left alignments all end as \ql.
        if (alignment & Qt::AlignHCenter) m_body += "\\qc";
        else if (alignment & Qt::AlignJustify) m_body += "\\qj";
        else if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) m_body += "\\qr";
        else m_body += "\\ql";
        // Zero values are left out, as writeTwips writes only non-zero twips.
        writeTwips("\\li", format.leftMargin());
        writeTwips("\\ri", format.rightMargin());
        writeTwips("\\fi", format.textIndent());
        writeTwips("\\sb", format.topMargin());
        writeTwips("\\sa", format.bottomMargin());
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) m_body += "\\pagebb";
        for (const QTextOption::Tab& tab : format.tabPositions()) {
            if (tab.type == QTextOption::CenterTab) m_body += "\\tqc";
            else if (tab.type == QTextOption::RightTab) m_body += "\\tqr";
            else if (tab.type == QTextOption::DelimiterTab) m_body += "\\tqdec";
            // Each tab writes its type word, if it is not a left tab, followed by its position.
            m_body += "\\tx" + number(layoutToTwips(tab.position));
        }
        if (block.length() == 1) {
            // The mark sizes the empty line. A background shows nothing on an
            // empty line, and in a table cell's first block it is the cell's.
            QTextCharFormat mark = block.charFormat();
            mark.clearBackground();
            writeCharFormat(mark);
        }
        // The space ends the last control word, so following text is not read as part of it.
        m_body += ' ';

        // Consecutive fragments with equal keys stay in one field group. Fields are closed at the
        // end of each paragraph, so a field spanning paragraphs is written as one group per
        // paragraph.
        FieldKey open;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat charFormat = fragment.charFormat();
            const FieldKey key = fieldKeyOf(charFormat);
            if (!(key == open)) {
                closeField(open);
                openField(key);
                open = key;
            }
            if (charFormat.isImageFormat()) {
                m_body += '{';
                if (writeCharFormat(charFormat)) m_body += ' ';
                // A fragment can hold several image characters with the same format, and each one
                // writes its own picture.
                for (int i = 0; i < fragment.length(); ++i) writeImage(charFormat.toImageFormat());
                m_body += '}';
                continue;
            }
            m_body += '{';
            if (writeCharFormat(charFormat)) m_body += ' ';
            const QStringList families = charFormat.fontFamilies().toStringList();
            // Only the first font family decides whether text goes out as symbol-font codes.
            const rtf::SymbolFont symbol = families.isEmpty() ? rtf::SymbolFont::None : rtf::symbolFontOf(families.first().toStdString());
            m_body += escapeText(fragment.text(), symbol);
            m_body += '}';
        }
        closeField(open);
        // A block that ends a table cell ends with \cell instead of \par.
        m_body += endsCell ? "\\cell\n" : "\\par\n";
    }

    void openField(const FieldKey& key) {
        switch (key.kind) {
        case FieldKey::Kind::None: return;
        case FieldKey::Kind::Link: {
            QString target = key.value;
            // Quotes are written as %22 so the target cannot end the quoted argument that the
            // reader splits on.
            target.replace(QChar('"'), QStringLiteral("%22"));
            m_body += "{\\field{\\*\\fldinst HYPERLINK \"" + escapeText(target) + "\"}{\\fldrslt ";
            return;
        }
        case FieldKey::Kind::Marked:
            // The marked field's identifier is written after the keyword, which is the form the
            // reader parses back.
            m_body += "{\\field{\\*\\fldinst " + QByteArray(kMarkedFieldKeyword) + " " + number(key.id) + "}{\\fldrslt ";
            return;
        // Other fields write their stored instruction back as escaped text.
        case FieldKey::Kind::Other: m_body += "{\\field{\\*\\fldinst " + escapeText(key.value) + "}{\\fldrslt "; return;
        }
    }

    void closeField(const FieldKey& key) {
        if (key.kind != FieldKey::Kind::None) m_body += "}}";
    }

    void writeTwips(const char* word, double layoutValue) {
        // Zero values are skipped, because RTF defaults these paragraph attributes to 0.
        const int twips = layoutToTwips(layoutValue);
        if (twips != 0) m_body += word + number(twips);
    }

    // Returns whether anything was written (then a delimiter must follow).
    bool writeCharFormat(const QTextCharFormat& format) {
        const qsizetype before = m_body.size();
        // The character style first: readers apply a style and then the
        // run's own formatting on top of it.
        const QString style = format.stringProperty(kCharStyleName);
        if (!style.isEmpty()) m_body += "\\cs" + number(styleIndex(style, true));
        const QStringList families = format.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? QString() : families.first();
        if (!family.isEmpty()) m_body += "\\f" + number(fontIndex(family));
        // Written only when the size is set explicitly, in half points and rounded: 10.5 points
        // gives \fs21.
        if (format.hasProperty(QTextFormat::FontPointSize))
            m_body += "\\fs" + number(static_cast<int>(std::lround(format.fontPointSize() * 2)));
        // Weights from DemiBold up count as bold.
        if (format.fontWeight() >= QFont::DemiBold) m_body += "\\b";
        if (format.fontItalic()) m_body += "\\i";
        if (format.fontUnderline()) m_body += "\\ul";
        if (format.fontStrikeOut()) m_body += "\\strike";
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) m_body += "\\super";
        if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) m_body += "\\sub";
        if (format.fontCapitalization() == QFont::AllUppercase) m_body += "\\caps";
        if (format.fontCapitalization() == QFont::SmallCaps) m_body += "\\scaps";
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            m_body += "\\cf" + number(colorIndex(format.foreground().color()));
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush) {
            const QByteArray index = number(colorIndex(format.background().color()));
            // The same colour index goes out as both \chcbpat and \cb.
            m_body += "\\chcbpat" + index + "\\cb" + index;
        }
        return m_body.size() != before;
    }

    void writeImage(const QTextImageFormat& format) {
        // Images the reader loaded are byte-array resources under the hashed name; QImage and
        // QPixmap resources are also accepted.
        const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QByteArray bytes;
        bool jpeg = false;
        QImage image;
        if (resource.userType() == QMetaType::QByteArray) {
            bytes = resource.toByteArray();
            // The original bytes are kept only when they start with the JPEG or PNG signature; any
            // other format is cleared here and re-encoded as PNG below.
            jpeg = bytes.startsWith("\xFF\xD8");
            image.loadFromData(bytes);
            if (!jpeg && !bytes.startsWith("\x89PNG")) bytes.clear();
        } else if (resource.userType() == QMetaType::QImage) {
            image = resource.value<QImage>();
        } else if (resource.userType() == QMetaType::QPixmap) {
            image = resource.value<QPixmap>().toImage();
        }
        // An image that cannot be decoded writes nothing at all.
        if (image.isNull()) return;
        if (bytes.isEmpty()) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // Without a set size the pixel size scaled by layoutDpi()/96 is used, the same fallback
        // the reader uses.
        const double width = format.width() > 0 ? format.width() : image.width() * layoutDpi() / 96.0;
        const double height = format.height() > 0 ? format.height() : image.height() * layoutDpi() / 96.0;
        m_body += "{\\pict";
        m_body += jpeg ? "\\jpegblip" : "\\pngblip";
        // \picw and \pich give pixels; the goal sizes give the shown size in twips.
        m_body += "\\picw" + number(image.width()) + "\\pich" + number(image.height());
        m_body += "\\picwgoal" + number(layoutToTwips(width)) + "\\pichgoal" + number(layoutToTwips(height)) + "\n";
        const QByteArray hex = bytes.toHex();
        // The hex text is split into lines of 128 characters, which is 64 bytes each.
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            m_body += hex.mid(i, 128);
            m_body += '\n';
        }
        m_body += '}';
    }

    // In a symbol font, characters that stand for one of its glyphs are
    // written as that glyph's code, as the font's own users expect.
    static QByteArray escapeText(const QString& text, rtf::SymbolFont symbol = rtf::SymbolFont::None) {
        QByteArray out;
        out.reserve(text.size() + 8);
        for (const QChar qc : text) {
            const char16_t c = qc.unicode();
            if (symbol != rtf::SymbolFont::None && c >= 0x80) {
                // A code of 0 means the font has no glyph for the character, which then falls
                // through to the general escapes.
                if (const unsigned char code = rtf::symbolCodeOf(symbol, c)) {
                    static constexpr char kHex[] = "0123456789abcdef";
                    out += "\\'";
                    // The high four bits give the first hex digit, the low four bits the second,
                    // in lower case.
                    out += kHex[code >> 4];
                    out += kHex[code & 15];
                    continue;
                }
            }
            switch (c) {
            case '\\': out += "\\\\"; continue;
            case '{': out += "\\{"; continue;
            case '}': out += "\\}"; continue;
            case '\t': out += "\\tab "; continue;
            // Unicode line and paragraph separators become \line and \par.
            case 0x2028: out += "\\line "; continue;
            case 0x2029: out += "\\par "; continue;
            case 0x00A0: out += "\\~"; continue;
            case 0x00AD: out += "\\-"; continue;
            case 0x2011: out += "\\_"; continue;
            default: break;
            }
            // Control characters other than the tab handled above are dropped.
            if (c < 0x20) continue;
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                out += "\\u" + number(c > 32767 ? static_cast<int>(c) - 65536 : static_cast<int>(c)) + "?";
            }
        }
        return out;
    }

    int fontIndex(const QString& family) {
        // Fonts keep the order they are first seen in; the default font registered first in
        // write() is index 0.
        int index = static_cast<int>(m_fonts.indexOf(family));
        if (index < 0) {
            index = static_cast<int>(m_fonts.size());
            m_fonts.append(family);
        }
        return index;
    }

    int colorIndex(const QColor& color) {
        // Colours are compared by their rgb() value, so colours differing only in alpha share one
        // entry; the answer counts from 1 after the empty first entry.
        const QColor rgb = color.toRgb();
        for (int i = 0; i < m_colors.size(); ++i) {
            if (m_colors[i].rgb() == rgb.rgb()) return i + 1;
        }
        m_colors.append(rgb);
        return static_cast<int>(m_colors.size());
    }

    int styleIndex(const QString& name, bool isChar) {
        for (int i = 0; i < m_styles.size(); ++i) {
            // A character style and a paragraph style with the same name get separate entries.
            if (m_styles[i] == name && m_styleIsChar[i] == isChar) return i + 1;
        }
        m_styles.append(name);
        m_styleIsChar.append(isChar);
        return static_cast<int>(m_styles.size());
    }

    const QTextDocument& m_document;
    // Only the body is collected during the walk; the header is built in write().
    QByteArray m_body;
    QStringList m_fonts;
    QList<QColor> m_colors;
    QStringList m_styles;
    // Parallel to m_styles: entry i says whether style i is a character style.
    QList<bool> m_styleIsChar;
};

}  // namespace

// A fresh Writer per call, so the tables and indexes of one document never leak into another.
QByteArray writeRtf(const QTextDocument& document) { return Writer(document).write(); }

}  // namespace vb::editing
