/*
 * Packs a QTextDocument into a DOCX zip archive held in memory. DocumentXml walks the root frame
 * once, writing paragraphs, runs, tables and inline pictures into word/document.xml. As it goes,
 * it collects the hyperlink and image relationships and the media bytes they point to, so build
 * must run before relationships() and media() are read. The fixed parts (content types, package
 * relationships, styles) are generated beside it. zipArchive stores every part in a libzip buffer
 * source and reads the finished archive back.
 */
#include "editing/ui/docx_writer.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QVariant>
#include <cmath>
#include <map>
#include <vector>
#include <zip.h>

#include "editing/ui/page_layout.h"
#include "editing/ui/units.h"

namespace vb::editing {
namespace {

constexpr char kWordNamespaces[] =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";
constexpr char kRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr char kHyperlinkType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";
constexpr char kImageType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr char kStylesType[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles";
// English Metric Units per twip: 914400 per inch divided by 1440 twips per inch. A picture 1440
// twips wide is therefore 914400 EMU.
constexpr int kEmuPerTwip = 635;

// Qt's HTML escaping covers &, <, > and the double quote, which is enough for XML text and
// double-quoted attributes.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// QColor's #RRGGBB name without the # and in upper case; red gives FF0000.
QString hexColour(const QColor& colour) { return colour.name(QColor::HexRgb).mid(1).toUpper(); }

int twips(double layout) { return layoutToTwips(layout); }

// id has the form rIdN. target is a URL, or a path relative to word/. external marks hyperlinks so
// that their entry gets TargetMode="External".
struct Relationship {
    QString id, type, target;
    bool external = false;
};

struct Media {
    QString name;  // inside word/media
    QByteArray bytes;
};

// Builds word/document.xml and collects the relationships and media it needs.
class DocumentXml {
public:
    // The page set-up is read once here. build appends to m_out and to the relationship and media
    // lists rather than resetting them.
    explicit DocumentXml(const QTextDocument& document) : m_document(document), m_setup(pageSetupOf(document)) {}

    // The body elements come first and the sectPr, holding page size and margins, is its last
    // child. Header and footer distances are fixed at 720 twips.
    QString build() {
        m_out += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document ") +
                 QLatin1String(kWordNamespaces) + QStringLiteral("><w:body>");
        writeFrame(m_document.rootFrame()->begin(), m_document.rootFrame()->end());
        m_out += QStringLiteral(
                     "<w:sectPr><w:pgSz w:w=\"%1\" w:h=\"%2\"/><w:pgMar w:top=\"%3\" w:right=\"%4\" w:bottom=\"%5\" "
                     "w:left=\"%6\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>")
                     .arg(m_setup.widthTwips)
                     .arg(m_setup.heightTwips)
                     .arg(m_setup.topMarginTwips)
                     .arg(m_setup.rightMarginTwips)
                     .arg(m_setup.bottomMarginTwips)
                     .arg(m_setup.leftMarginTwips);
        return m_out;
    }

    const std::vector<Relationship>& relationships() const { return m_relationships; }
    const std::vector<Media>& media() const { return m_media; }

private:
    // Tables go to writeTable. Other child frames are flattened into the surrounding sequence of
    // paragraphs, and each block becomes a paragraph.
    void writeFrame(QTextFrame::iterator it, const QTextFrame::iterator& end) {
        for (; it != end; ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* table = qobject_cast<QTextTable*>(child)) writeTable(*table);
                else writeFrame(child->begin(), child->end());
            } else if (it.currentBlock().isValid()) {
                writeParagraph(it.currentBlock());
            }
        }
    }

    void writeParagraph(const QTextBlock& block) {
        const QTextBlockFormat format = block.blockFormat();
        // The pPr children are appended in the order the WordprocessingML schema requires
        // (pageBreakBefore, spacing, ind, jc); keep that order when adding one.
        m_out += QStringLiteral("<w:p><w:pPr>");
        // The page-break policy is tested as a flag, so a policy that combines it with other bits
        // still breaks.
        if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) m_out += QStringLiteral("<w:pageBreakBefore/>");
        const int before = twips(format.topMargin()), after = twips(format.bottomMargin());
        // Spacing is written for every paragraph, with 0 when the margin is 0.
        m_out += QStringLiteral("<w:spacing w:before=\"%1\" w:after=\"%2\"/>").arg(before).arg(after);
        const int left = twips(format.leftMargin()), right = twips(format.rightMargin()), first = twips(format.textIndent());
        // Indentation is written only when some value is non-zero. A negative text indent becomes
        // a hanging indent of its size: an indent that converts to -360 twips gives
        // w:hanging="360".
        if (left || right || first) {
            m_out += QStringLiteral("<w:ind w:left=\"%1\" w:right=\"%2\" ").arg(left).arg(right);
            m_out += first < 0 ? QStringLiteral("w:hanging=\"%1\"/>").arg(-first) : QStringLiteral("w:firstLine=\"%1\"/>").arg(first);
        }
        const Qt::Alignment align = format.alignment();
        // Left alignment writes no w:jc. Centre is tested first, so a value carrying both the
        // centre and right bits is centred.
        if (align & Qt::AlignHCenter) m_out += QStringLiteral("<w:jc w:val=\"center\"/>");
        else if (align & Qt::AlignRight) m_out += QStringLiteral("<w:jc w:val=\"right\"/>");
        else if (align & Qt::AlignJustify) m_out += QStringLiteral("<w:jc w:val=\"both\"/>");
        m_out += QStringLiteral("</w:pPr>");
        for (auto it = block.begin(); !it.atEnd(); ++it) writeFragment(it.fragment());
        m_out += QStringLiteral("</w:p>");
    }

    // Image fragments become drawings. Every other fragment becomes one or more runs sharing the
    // same rPr, wrapped in a hyperlink element when its format carries an anchor href.
    void writeFragment(const QTextFragment& fragment) {
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            writeImage(format.toImageFormat());
            return;
        }
        const QString href = format.isAnchor() ? format.anchorHref() : QString();
        if (!href.isEmpty()) {
            // Each linked fragment adds its own relationship, so two fragments with the same href
            // get two ids.
            m_out += QStringLiteral("<w:hyperlink r:id=\"%1\">").arg(relationship(kHyperlinkType, href, true));
        }
        const QString properties = runProperties(format);
        QString text;
        // Collected characters are written as one run whenever a tab, line separator or object
        // replacement character interrupts them, and once more at the end.
        const auto flushText = [&] {
            if (text.isEmpty()) return;
            m_out += QStringLiteral("<w:r>") + properties + QStringLiteral("<w:t xml:space=\"preserve\">") + escaped(text) +
                     QStringLiteral("</w:t></w:r>");
            text.clear();
        };
        for (const QChar c : fragment.text()) {
            // A tab and a line separator each become a run of their own. An object replacement
            // character in a non-image fragment ends the pending run and writes nothing.
            if (c == u'\t' || c == QChar::LineSeparator || c == QChar::ObjectReplacementCharacter) {
                flushText();
                if (c == u'\t') m_out += QStringLiteral("<w:r>") + properties + QStringLiteral("<w:tab/></w:r>");
                else if (c == QChar::LineSeparator) m_out += QStringLiteral("<w:r>") + properties + QStringLiteral("<w:br/></w:r>");
            } else if (c == QChar(0x200B) || c.unicode() < 0x20) {
                continue;  // zero-width placeholders and control characters are not text in XML
            } else {
                text += c;
            }
        }
        flushText();
        if (!href.isEmpty()) m_out += QStringLiteral("</w:hyperlink>");
    }

    // Only the first font family is written, into the ASCII, high-ANSI and complex-script slots.
    // Bold means weight DemiBold or heavier. Children follow the schema's rPr order (fonts, bold,
    // italic, strike, colour, size, underline, shading, vertical alignment).
    QString runProperties(const QTextCharFormat& format) const {
        QString p = QStringLiteral("<w:rPr>");
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty()) {
            const QString font = escaped(families.first());
            p += QStringLiteral("<w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\"/>").arg(font);
        }
        if (format.fontWeight() >= QFont::DemiBold) p += QStringLiteral("<w:b/>");
        if (format.fontItalic()) p += QStringLiteral("<w:i/>");
        if (format.fontStrikeOut()) p += QStringLiteral("<w:strike/>");
        if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
            p += QStringLiteral("<w:color w:val=\"%1\"/>").arg(hexColour(format.foreground().color()));
        // The size falls back to the document's default font. w:sz counts half-points, so 10.5 pt
        // gives 21; a size that is not positive is left out.
        const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize() : m_document.defaultFont().pointSizeF();
        if (size > 0) p += QStringLiteral("<w:sz w:val=\"%1\"/>").arg(std::lround(size * 2));
        if (format.fontUnderline()) p += QStringLiteral("<w:u w:val=\"single\"/>");
        if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush)
            p += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>").arg(hexColour(format.background().color()));
        if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript) p += QStringLiteral("<w:vertAlign w:val=\"superscript\"/>");
        else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript) p += QStringLiteral("<w:vertAlign w:val=\"subscript\"/>");
        return p + QStringLiteral("</w:rPr>");
    }

    // The resource may hold encoded bytes or a QImage. The QImage is used only when there are no
    // bytes; otherwise the bytes are decoded to check them and to learn the pixel size. A picture
    // that cannot be decoded is skipped and leaves no run.
    void writeImage(const QTextImageFormat& format) {
        const QVariant resource = m_document.resource(QTextDocument::ImageResource, QUrl(format.name()));
        QByteArray bytes = resource.toByteArray();
        QImage image;
        if (resource.canConvert<QImage>() && bytes.isEmpty()) image = resource.value<QImage>();
        else image.loadFromData(bytes);
        if (image.isNull()) return;
        // Bytes that already start with the JPEG or PNG signature tested here are stored
        // unchanged. Anything else, including a picture that came as a QImage, is re-encoded as
        // PNG, so media parts are only ever .jpeg or .png, the two extensions the content types
        // declare.
        const bool jpeg = bytes.startsWith("\xFF\xD8");
        if (!jpeg && !bytes.startsWith("\x89PNG")) {
            bytes.clear();
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        // Media names are numbered from 1 in order of appearance: the third picture is image3.png
        // or image3.jpeg, and its docPr and cNvPr ids are 3.
        const QString name = QStringLiteral("image%1.%2").arg(m_media.size() + 1).arg(jpeg ? QStringLiteral("jpeg") : QStringLiteral("png"));
        m_media.push_back({name, bytes});
        const QString id = relationship(kImageType, QStringLiteral("media/") + name, false);
        // A width or height set in the format wins over the image's own pixel size, each on its
        // own.
        const double width = format.width() > 0 ? format.width() : image.width();
        const double height = format.height() > 0 ? format.height() : image.height();
        // The value is widened before multiplying by 635, because the product passes the int range
        // above about 3.38 million twips.
        const long long cx = static_cast<long long>(twips(width)) * kEmuPerTwip;
        const long long cy = static_cast<long long>(twips(height)) * kEmuPerTwip;
        const int n = static_cast<int>(m_media.size());
        m_out += QStringLiteral(
                     "<w:r><w:drawing><wp:inline><wp:extent cx=\"%1\" cy=\"%2\"/><wp:docPr id=\"%3\" name=\"Picture %3\"/>"
                     "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
                     "<pic:pic><pic:nvPicPr><pic:cNvPr id=\"%3\" name=\"%4\"/><pic:cNvPicPr/></pic:nvPicPr>"
                     "<pic:blipFill><a:blip r:embed=\"%5\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
                     "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" cy=\"%2\"/></a:xfrm>"
                     "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
                     "</wp:inline></w:drawing></w:r>")
                     .arg(cx)
                     .arg(cy)
                     .arg(n)
                     .arg(name, id);
    }

    // Column widths in twips: fixed widths as they are, percentages of the
    // text width, the rest sharing what is left.
    std::vector<int> columnWidths(const QTextTable& table) const {
        // The text width is the page width minus the left and right margins. Example: text width
        // 9000, three columns, one fixed at 3000 and two unconstrained. Then used = 3000 and open
        // = 2, and each open column gets (9000 - 3000) / 2 = 3000.
        const int textWidth = m_setup.widthTwips - m_setup.leftMarginTwips - m_setup.rightMarginTwips;
        const QTextTableFormat format = table.format();
        int tableWidth = textWidth;
        if (format.width().type() == QTextLength::FixedLength) tableWidth = twips(format.width().rawValue());
        else if (format.width().type() == QTextLength::PercentageLength) tableWidth = static_cast<int>(textWidth * format.width().rawValue() / 100);
        const QList<QTextLength> constraints = format.columnWidthConstraints();
        std::vector<int> widths(static_cast<size_t>(table.columns()), 0);
        int used = 0, open = 0;
        for (int c = 0; c < table.columns(); ++c) {
            // Columns beyond the end of the constraint list count as unconstrained.
            const QTextLength length = c < constraints.size() ? constraints[c] : QTextLength();
            if (length.type() == QTextLength::FixedLength) widths[c] = twips(length.rawValue());
            else if (length.type() == QTextLength::PercentageLength) widths[c] = static_cast<int>(tableWidth * length.rawValue() / 100);
            else ++open;
            used += widths[c];
        }
        for (int& width : widths) {
            // Any column whose width is still 0 takes an equal share of what is left, including
            // fixed or percentage columns that rounded to 0. The share is at least 1 twip, even
            // when the other columns already use more than the table width; the max with 1 also
            // avoids dividing by zero when no column is open.
            if (width == 0) width = std::max(1, (tableWidth - used) / std::max(open, 1));
        }
        return widths;
    }

    static QString border(const char* side, double width, const QColor& colour) {
        // Border sizes are in eighths of a point, and a twip is a twentieth of a point, so twips /
        // 2.5 gives eighths: 1 pt (20 twips) gives 8. Thinner borders are raised to 2, and an
        // invalid colour is written as black.
        const int eighths = std::max(2, static_cast<int>(std::lround(twips(width) / 2.5)));
        return QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"%2\" w:space=\"0\" w:color=\"%3\"/>")
            .arg(QLatin1String(side))
            .arg(eighths)
            .arg(colour.isValid() ? hexColour(colour) : QStringLiteral("000000"));
    }

    void writeTable(const QTextTable& table) {
        const std::vector<int> widths = columnWidths(table);
        int total = 0;
        for (const int width : widths) total += width;
        // The table width is the sum of the column widths and the layout is fixed, so the grid
        // columns decide the widths. Cell padding is written as left and right cell margins only.
        m_out += QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"%1\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>").arg(total);
        const double padding = table.format().cellPadding();
        if (padding > 0) {
            const int p = twips(padding);
            m_out += QStringLiteral("<w:tblCellMar><w:left w:w=\"%1\" w:type=\"dxa\"/><w:right w:w=\"%1\" w:type=\"dxa\"/></w:tblCellMar>").arg(p);
        }
        m_out += QStringLiteral("</w:tblPr><w:tblGrid>");
        for (const int width : widths) m_out += QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(width);
        m_out += QStringLiteral("</w:tblGrid>");
        // Each row steps through the columns by span. A cell spanning columns 1 and 2 is written
        // once with their summed width, and the loop moves on to column 3.
        for (int r = 0; r < table.rows(); ++r) {
            m_out += QStringLiteral("<w:tr>");
            for (int c = 0; c < table.columns();) {
                // For a cell spanning several rows, cellAt returns the same cell on the later
                // rows. The row being written is therefore passed on, so writeCell can tell the
                // first row from the covered ones.
                const QTextTableCell cell = table.cellAt(r, c);
                const int span = std::max(1, cell.columnSpan());
                int width = 0;
                // The bound on widths.size() keeps a span that reaches past the grid inside the
                // widths array.
                for (int k = c; k < c + span && k < static_cast<int>(widths.size()); ++k) width += widths[static_cast<size_t>(k)];
                writeCell(cell, r, width, span);
                c += span;
            }
            m_out += QStringLiteral("</w:tr>");
        }
        m_out += QStringLiteral("</w:tbl>");
    }

    void writeCell(const QTextTableCell& cell, int row, int width, int span) {
        // The tcPr children follow the schema order (tcW, gridSpan, vMerge, tcBorders, shd), and
        // the border sides follow top, left, bottom, right.
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        m_out += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(width);
        if (span > 1) m_out += QStringLiteral("<w:gridSpan w:val=\"%1\"/>").arg(span);
        // covered is true on every row of a vertical merge after its first. Those rows get a bare
        // vMerge and an empty paragraph; the first row gets vMerge restart and the content.
        const bool covered = cell.row() != row;
        if (cell.rowSpan() > 1) m_out += covered ? QStringLiteral("<w:vMerge/>") : QStringLiteral("<w:vMerge w:val=\"restart\"/>");
        // A side gets a border element only when its width is positive and its style is not none.
        const auto side = [&](const char* name, double sideWidth, QTextFrameFormat::BorderStyle style, const QBrush& brush) {
            return sideWidth > 0 && style != QTextFrameFormat::BorderStyle_None ? border(name, sideWidth, brush.color()) : QString();
        };
        const QString borders = side("top", format.topBorder(), format.topBorderStyle(), format.topBorderBrush()) +
                                side("left", format.leftBorder(), format.leftBorderStyle(), format.leftBorderBrush()) +
                                side("bottom", format.bottomBorder(), format.bottomBorderStyle(), format.bottomBorderBrush()) +
                                side("right", format.rightBorder(), format.rightBorderStyle(), format.rightBorderBrush());
        if (!borders.isEmpty()) m_out += QStringLiteral("<w:tcBorders>") + borders + QStringLiteral("</w:tcBorders>");
        if (format.background().style() != Qt::NoBrush)
            m_out += QStringLiteral("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"%1\"/>").arg(hexColour(format.background().color()));
        m_out += QStringLiteral("</w:tcPr>");
        // The length is recorded so that a cell that wrote nothing can be detected. A cell whose
        // content ends in a nested table also gets an empty paragraph after it.
        const qsizetype before = m_out.size();
        if (!covered) writeCellContents(cell);
        // Every cell ends with a paragraph.
        if (covered || m_out.size() == before || !m_out.endsWith(QLatin1String("</w:p>"))) m_out += QStringLiteral("<w:p/>");
        m_out += QStringLiteral("</w:tc>");
    }

    // The same walk as writeFrame, but over the cell's own iterator, so nested tables recurse
    // through writeTable.
    void writeCellContents(const QTextTableCell& cell) {
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* nested = qobject_cast<QTextTable*>(child)) writeTable(*nested);
                else writeFrame(child->begin(), child->end());
            } else if (it.currentBlock().isValid()) {
                writeParagraph(it.currentBlock());
            }
        }
    }

    QString relationship(const char* type, const QString& target, bool external) {
        // Ids are numbered from the list size plus two: the first relationship is rId2 and the
        // fifth is rId6.
        const QString id = QStringLiteral("rId%1").arg(m_relationships.size() + 2);  // rId1 is the styles part
        m_relationships.push_back({id, QLatin1String(type), target, external});
        return id;
    }

    const QTextDocument& m_document;
    const PageSetup m_setup;
    QString m_out;
    std::vector<Relationship> m_relationships;
    std::vector<Media> m_media;
};

// The default entries cover every part name the archive gets: .rels, .xml, and the png and jpeg
// media names that writeImage produces. The two overrides give the main document and the styles
// part their types.
QByteArray contentTypes() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>"
           "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
           "<Override PartName=\"/word/styles.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
           "</Types>";
}

// The package-level relationship pointing at the main document part.
QByteArray packageRelationships() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"") +
           kRelationshipsNamespace +
           "\"><Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"word/document.xml\"/></Relationships>";
}

QByteArray documentRelationships(const std::vector<Relationship>& relationships) {
    // rId1 is written first for styles.xml, which matches the numbering in
    // DocumentXml::relationship. Targets are escaped because hyperlink URLs can contain & and
    // quotes.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"") +
                  QLatin1String(kRelationshipsNamespace) + QStringLiteral("\"><Relationship Id=\"rId1\" Type=\"") +
                  QLatin1String(kStylesType) + QStringLiteral("\" Target=\"styles.xml\"/>");
    for (const Relationship& r : relationships) {
        xml += QStringLiteral("<Relationship Id=\"%1\" Type=\"%2\" Target=\"%3\"%4/>")
                   .arg(r.id, r.type, escaped(r.target), r.external ? QStringLiteral(" TargetMode=\"External\"") : QString());
    }
    return (xml + QStringLiteral("</Relationships>")).toUtf8();
}

QByteArray styles(const QTextDocument& document) {
    const QFont font = document.defaultFont();
    // Document defaults: the default font's family and its size in half-points, 24 (12 pt) when
    // the point size is not positive (as with a pixel-sized font), no space after paragraphs and
    // single line spacing.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
               "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"%1\" w:hAnsi=\"%1\" w:cs=\"%1\"/>"
               "<w:sz w:val=\"%2\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" "
               "w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
               "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
               "</w:styles>")
        .arg(escaped(font.family()))
        .arg(std::lround(font.pointSizeF() > 0 ? font.pointSizeF() * 2 : 24))
        .toUtf8();
}

// The zip archive in memory; the entries' bytes must live until it is closed.
QByteArray zipArchive(const std::vector<std::pair<QString, QByteArray>>& entries, QString* error) {
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The archive is built on a growable memory buffer source, truncated on open.
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    zip_t* archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &zipError) : nullptr;
    const auto fail = [&](const char* what) {
        if (error) *error = QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(zip_error_strerror(&zipError)));
        zip_error_fini(&zipError);
        return QByteArray();
    };
    if (!archive) {
        if (buffer) zip_source_free(buffer);
        return fail("cannot create the archive");
    }
    // This adds a reference so the buffer outlives zip_close and zip_discard, which release the
    // archive's own reference. The extra reference is freed on every path below.
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : entries) {
        // Each entry's source points straight at the QByteArray's data without copying it. That is
        // why the entries must outlive zip_close, where the data is actually compressed.
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            zip_discard(archive);
            zip_source_free(buffer);
            return fail("cannot add to the archive");
        }
    }
    if (zip_close(archive) < 0) {
        // When zip_close fails the archive stays open. Its error is copied into zipError so fail
        // reports it, and the archive is then discarded.
        zip_error_set(&zipError, zip_error_code_zip(zip_get_error(archive)), 0);
        zip_discard(archive);
        zip_source_free(buffer);
        return fail("cannot write the archive");
    }
    QByteArray result;
    // The finished bytes are read back by opening the buffer source, seeking to the end for its
    // size and reading it whole. An empty size or a short read leaves the result empty and sets
    // the error message.
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        if (size > 0) {
            result.resize(static_cast<qsizetype>(size));
            if (zip_source_read(buffer, result.data(), static_cast<zip_uint64_t>(size)) != size) result.clear();
        }
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&zipError);
    if (result.isEmpty() && error) *error = QStringLiteral("cannot read the archive back");
    return result;
}

}  // namespace

QByteArray writeDocx(const QTextDocument& document, QString* error) {
    DocumentXml xml(document);
    // build runs before relationships() and media() are read, because it fills them. The entries
    // vector holds the bytes of every part until zipArchive returns; the result is empty with the
    // error set when the archive fails.
    const QByteArray body = xml.build().toUtf8();
    std::vector<std::pair<QString, QByteArray>> entries = {
        {QStringLiteral("[Content_Types].xml"), contentTypes()},
        {QStringLiteral("_rels/.rels"), packageRelationships()},
        {QStringLiteral("word/document.xml"), body},
        {QStringLiteral("word/styles.xml"), styles(document)},
        {QStringLiteral("word/_rels/document.xml.rels"), documentRelationships(xml.relationships())},
    };
    // Media parts go under word/media/, which matches the media/ targets that the relationships
    // give relative to word/.
    for (const Media& media : xml.media()) entries.emplace_back(QStringLiteral("word/media/") + media.name, media.bytes);
    return zipArchive(entries, error);
}

}  // namespace vb::editing
