#include "editing_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include "editing/ui/document_properties.h"
#include "editing/ui/page_layout.h"
#include "editing/ui/units.h"

namespace vb::editing::test {

QByteArray pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray handMadeRtf() {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}{\\f2\\fcharset2 Symbol;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green204\\blue0;\\red0\\green0\\blue255;\\red200\\green0\\blue0;}"
        "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1000\\margb1200\n"
        "\\pard\\qc\\sa120{\\f1\\fs32\\b Jane Doe}\\par\n"
        "\\pard\\li720\\fi-360{\\f2\\'b7}\\tab Z\\u252?rich \\u8364?100 {\\i\\cf4 italic red}\\par\n"
        "\\pard Dear {\\field{\\*\\fldinst VBFIELD 1}{\\fldrslt [@greeting]}}, write to "
        "{\\field{\\*\\fldinst VBFIELD 2}{\\fldrslt {\\b [@company_name]}}} or see "
        "{\\field{\\*\\fldinst HYPERLINK \"4\"}{\\fldrslt {\\ul\\cf3 page four}}}.\\par\n"
        "\\trowd\\trgaph108\\trleft-108\\clcbpat2\\clbrdrt\\brdrs\\brdrw15\\brdrcf1\\clbrdrb\\brdrs\\brdrw15\\cellx2500"
        "\\clbrdrl\\brdrs\\brdrw10\\cellx9000\n"
        "\\pard\\intbl {\\b Experience}\\cell\\pard\\intbl 2019\\endash 2024 Engineer\\par Second line\\cell\\row\n"
        "\\trowd\\trgaph108\\trleft-108\\clcbpat3\\cellx2500\\cellx9000\n"
        "\\pard\\intbl Education\\cell\\pard\\intbl MSc\\cell\\row\n"
        "\\pard\\pagebb Picture: {\\pict\\pngblip\\picw4\\pich2\\picwgoal1440\\pichgoal720 ";
    rtf += pngBytes(4, 2).toHex();
    rtf += "}\\par\n}";
    return rtf;
}

QByteArray dataFile(const QString& name) {
    QFile file(QStringLiteral(VB_EDITING_TEST_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

namespace {

QString charLine(const QTextCharFormat& f) {
    const QStringList families = f.fontFamilies().toStringList();
    QString line = QStringLiteral("font=%1 size=%2 b=%3 i=%4 u=%5 s=%6 va=%7")
                       .arg(families.isEmpty() ? QString() : families.first())
                       .arg(f.fontPointSize())
                       .arg(f.fontWeight() >= QFont::DemiBold)
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontStrikeOut())
                       .arg(static_cast<int>(f.verticalAlignment()));
    if (f.hasProperty(QTextFormat::ForegroundBrush)) line += QStringLiteral(" fg=") + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush)) line += QStringLiteral(" bg=") + f.background().color().name();
    if (f.hasProperty(kFieldId)) line += QStringLiteral(" field=%1").arg(f.intProperty(kFieldId));
    if (f.isAnchor()) line += QStringLiteral(" href=") + f.anchorHref();
    if (f.isImageFormat()) {
        const QTextImageFormat image = f.toImageFormat();
        line += QStringLiteral(" image=%1 %2x%3").arg(image.name()).arg(layoutToTwips(image.width())).arg(layoutToTwips(image.height()));
    }
    return line;
}

void describeBlock(const QTextBlock& block, QString& out) {
    const QTextBlockFormat f = block.blockFormat();
    out += QStringLiteral("block align=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6 pb=%7\n")
               .arg(static_cast<int>(f.alignment() & Qt::AlignHorizontal_Mask))
               .arg(layoutToTwips(f.leftMargin()))
               .arg(layoutToTwips(f.rightMargin()))
               .arg(layoutToTwips(f.textIndent()))
               .arg(layoutToTwips(f.topMargin()))
               .arg(layoutToTwips(f.bottomMargin()))
               .arg(static_cast<int>(f.pageBreakPolicy()));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        out += QStringLiteral("  run \"") + it.fragment().text() + QStringLiteral("\" ") + charLine(it.fragment().charFormat()) + '\n';
    }
}

void describeFrame(const QTextFrame* frame, QString& out) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame())) {
            out += QStringLiteral("table %1x%2\n").arg(table->rows()).arg(table->columns());
            for (int r = 0; r < table->rows(); ++r) {
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    out += QStringLiteral(" cell %1,%2 bg=%3 borders=%4/%5/%6/%7\n")
                               .arg(r)
                               .arg(c)
                               .arg(cf.background().style() == Qt::NoBrush ? QStringLiteral("none") : cf.background().color().name())
                               .arg(layoutToTwips(cf.topBorder()))
                               .arg(layoutToTwips(cf.leftBorder()))
                               .arg(layoutToTwips(cf.bottomBorder()))
                               .arg(layoutToTwips(cf.rightBorder()));
                    for (auto cellIt = cell.begin(); !cellIt.atEnd(); ++cellIt) describeBlock(cellIt.currentBlock(), out);
                }
            }
        } else if (it.currentFrame()) {
            describeFrame(it.currentFrame(), out);
        } else {
            describeBlock(it.currentBlock(), out);
        }
    }
}

}  // namespace

QString describe(const QTextDocument& document) {
    const PageSetup page = pageSetupOf(document);
    QString out = QStringLiteral("page %1x%2 margins %3 %4 %5 %6\n")
                      .arg(page.widthTwips)
                      .arg(page.heightTwips)
                      .arg(page.leftMarginTwips)
                      .arg(page.rightMarginTwips)
                      .arg(page.topMarginTwips)
                      .arg(page.bottomMarginTwips);
    describeFrame(document.rootFrame(), out);
    return out;
}

}  // namespace vb::editing::test
