// RTF in and out through the document model: what the reader builds from a
// hand-made file and from LibreOffice's RTF, and that save -> load keeps
// every feature (compared as a full feature summary of the document).
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include "editing/ui/document_formats.h"
#include "editing/ui/document_properties.h"
#include "editing/ui/page_layout.h"
#include "editing/ui/rtf_document_writer.h"
#include "editing/ui/text_fields.h"
#include "editing_test_support.h"

namespace vb::editing {
namespace {

using test::describe;

// Walks the blocks from the start and returns the table that holds the first block lying in one,
// or nullptr when there is none.
QTextTable* firstTable(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextTable* table = QTextCursor(block).currentTable()) return table;
    }
    return nullptr;
}

// Saves, reloads and compares the feature summary and the plain text. A failed ASSERT here returns
// from this helper only, and the calling test carries on.
void expectStableRoundTrip(QTextDocument& first) {
    const QByteArray saved = writeRtf(first);
    QTextDocument second;
    ASSERT_TRUE(loadDocument(second, saved, TextFormat::Rtf));
    // Both summaries are compared as std::string, so a failure prints the two texts.
    EXPECT_EQ(describe(second).toStdString(), describe(first).toStdString());
    EXPECT_EQ(second.toPlainText(), first.toPlainText());
    // And the writer is deterministic: the second save is byte-identical.
    EXPECT_EQ(writeRtf(second), saved);
}

TEST(RtfRoundTrip, HandMadeDocumentLoadsEveryFeature) {
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, test::handMadeRtf(), TextFormat::Rtf));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Jane Doe\n\u2022\tZürich €100 italic red\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dear [@greeting], write to [@company_name] or see page four.")));
    EXPECT_TRUE(text.contains(QStringLiteral("2019\u20132024 Engineer\nSecond line")));

    const PageSetup page = pageSetupOf(document);
    // The fields run paper width, paper height, then left, right, top and bottom margins.
    EXPECT_EQ(page, (PageSetup{11906, 16838, 1134, 1134, 1000, 1200}));

    const std::vector<TextField> fields = textFields(document);
    // Exactly two fields are expected, with ids 1 and 2 in document order, each keeping its result
    // text.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].id, 1);
    EXPECT_EQ(fields[0].text, QStringLiteral("[@greeting]"));
    EXPECT_EQ(fields[1].id, 2);
    EXPECT_EQ(fields[1].text, QStringLiteral("[@company_name]"));

    const QString summary = describe(document);
    // One summary line holds a run's font, size, style flags, colour and link together, so all of
    // them are checked in a single match.
    EXPECT_TRUE(summary.contains(QStringLiteral("run \"page four\" font=Times New Roman size=12 b=0 i=0 u=1 s=0 va=0 fg=#0000ff href=4")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("run \"Jane Doe\" font=Arial size=16 b=1")));

    QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    // The cell format is read as a QTextTableCellFormat to reach its border widths as well as its
    // shading.
    const QTextTableCellFormat shaded = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(shaded.background().color(), QColor(255, 204, 0));
    EXPECT_GT(shaded.topBorder(), 0);
    // The second row's first cell has its own background, so shading is held per cell.
    EXPECT_EQ(table->cellAt(1, 0).format().background().color(), QColor(0, 0, 255));

    EXPECT_TRUE(summary.contains(QStringLiteral("image=vbimg:"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral(" 1440x720")));
    EXPECT_TRUE(summary.contains(QStringLiteral("pb=%1").arg(static_cast<int>(QTextFormat::PageBreak_AlwaysBefore))));
}

TEST(RtfRoundTrip, HandMadeDocumentSurvivesSaveAndLoad) {
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, test::handMadeRtf(), TextFormat::Rtf));
    expectStableRoundTrip(document);
}

TEST(RtfRoundTrip, LibreOfficeDocumentLoadsAndSurvives) {
    // An empty result stops the test before any parsing.
    const QByteArray rtf = test::dataFile(QStringLiteral("libreoffice_table.rtf"));
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, rtf, TextFormat::Rtf));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Jane Doe \u2014 Résumé with ümlauts and € sign"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2019\u20132024 Senior Engineer")));
    EXPECT_TRUE(text.contains(QStringLiteral("After the table.")));
    EXPECT_FALSE(text.contains(QStringLiteral("Default Page Style")));  // starred tables stay out
    EXPECT_EQ(pageSetupOf(document), (PageSetup{11906, 16838, 1134, 567, 567, 567}));

    QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(table->cellAt(0, 0).format().background().color(), QColor(255, 204, 0));
    // The second row's colour differs from the first, so each row's shading is read separately.
    EXPECT_EQ(table->cellAt(1, 0).format().background().color(), QColor(153, 204, 255));
    const QString summary = describe(document);
    EXPECT_TRUE(summary.contains(QStringLiteral("href=https://example.org/jobs"))) << summary.toStdString();
    // The same save-load-save check runs on a file from another writer.
    expectStableRoundTrip(document);
}

TEST(RtfRoundTrip, OwnFormatAndPlainText) {
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, test::handMadeRtf(), TextFormat::Rtf));
    // The native save is recognised by its leading kNativeMagic bytes.
    const QByteArray own = saveDocument(document, TextFormat::Native);
    EXPECT_TRUE(own.startsWith(kNativeMagic));
    QTextDocument copy;
    ASSERT_TRUE(loadDocument(copy, own, TextFormat::Native));
    EXPECT_EQ(describe(copy), describe(document));
    // RTF bytes are not the own format, and garbage is not RTF.
    EXPECT_FALSE(loadDocument(copy, writeRtf(document), TextFormat::Native));
    EXPECT_FALSE(loadDocument(copy, QByteArray("\x01\x02junk"), TextFormat::Rtf));
    // After the two refused loads, the document that held the native copy is empty, so no earlier
    // content is left behind.
    EXPECT_TRUE(copy.isEmpty());

    // The byte \xe9 is read in that code page, and CR LF becomes a single line break.
    ASSERT_TRUE(loadDocument(copy, QByteArray("caf\xe9\r\nline two"), TextFormat::PlainText));  // Windows-1252
    EXPECT_EQ(copy.toPlainText(), QStringLiteral("café\nline two"));
    // UTF-8 input is read as UTF-8 and saved back to the same bytes.
    ASSERT_TRUE(loadDocument(copy, QStringLiteral("Zürich").toUtf8(), TextFormat::PlainText));
    EXPECT_EQ(saveDocument(copy, TextFormat::PlainText), QStringLiteral("Zürich").toUtf8());
}

TEST(RtfRoundTrip, JpegPicturesKeepTheirBytes) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPG"));
    // No goal sizes are given, so the size comes from the pixels: at 1440/96, that is 15 twips per
    // pixel, 16x8 becomes 240x120.
    const QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}} {\\pict\\jpegblip\\picw16\\pich8 " + jpeg.toHex() + "}\\par}";
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, rtf, TextFormat::Rtf));
    const QByteArray saved = writeRtf(document);
    EXPECT_TRUE(saved.contains("\\jpegblip"));
    // The first 64 hex digits appear in the output, so at least the first 32 JPEG bytes are
    // written unchanged.
    EXPECT_TRUE(saved.contains(jpeg.toHex().left(64)));
    QTextDocument back;
    ASSERT_TRUE(loadDocument(back, saved, TextFormat::Rtf));
    EXPECT_EQ(describe(back).toStdString(), describe(document).toStdString());
    EXPECT_TRUE(describe(back).contains(QStringLiteral(".jpg 240x120")));  // 16x8 px at 96 dpi
}

// Word writes merged cells as flagged cells of the full grid.
TEST(RtfRoundTrip, MergedCellsAcrossAndDown) {
    // \clmgf starts a horizontal merge that \clmrg continues. \clvmgf starts a vertical merge that
    // the next row's \clvmrg continues. Every flagged cell still has its own \cell in the 3-column
    // grid.
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\trowd\\trgaph108\\trleft-108\\clmgf\\cellx2000\\clmrg\\cellx4000\\clvmgf\\cellx6000\n"
        "\\pard\\intbl wide\\cell\\cell tall\\cell\\row\n"
        "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000\\clvmrg\\cellx6000\n"
        "\\pard\\intbl a\\cell b\\cell\\cell\\row\n"
        "\\pard after\\par}";
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, rtf, TextFormat::Rtf));
    QTextTable* table = firstTable(document);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 3);
    // Row 0, column 0 spans two columns, and column 2 spans both rows.
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
    // The covered cell in row 1 reports the spanning cell, which starts in row 0.
    EXPECT_EQ(table->cellAt(1, 2).row(), 0);
    // The text begins with an empty block before the table, and the merged-away cells add no text.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("\nwide\ntall\na\nb\nafter"));
    expectStableRoundTrip(document);
    QTextDocument back;
    ASSERT_TRUE(loadDocument(back, writeRtf(document), TextFormat::Rtf));
    EXPECT_EQ(firstTable(back)->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(firstTable(back)->cellAt(0, 2).rowSpan(), 2);
    // The left margin that \trleft-108 sets survives the writer.
    EXPECT_EQ(firstTable(back)->format().leftMargin(), table->format().leftMargin());
}

TEST(RtfRoundTrip, InsertsAtTheCursor) {
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, "Before after.", TextFormat::PlainText));
    QTextCursor cursor(&document);
    // Position 7 is just after "Before ", so the inserted content lands between the two words.
    cursor.setPosition(7);
    ASSERT_TRUE(insertDocument(cursor, "{\\rtf1 {\\b bold} \\u8364?\\par second }", TextFormat::Rtf));
    // The inserted \par splits the line, and the space before the closing brace stays in front of
    // "after.".
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Before bold €\nsecond after."));
    // Input without an RTF header is refused with false.
    EXPECT_FALSE(insertDocument(cursor, "no rtf", TextFormat::Rtf));
}

TEST(RtfRoundTrip, SymbolFontGlyphsAreWrittenAsTheFontsCodes) {
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, test::handMadeRtf(), TextFormat::Rtf));
    EXPECT_TRUE(document.toPlainText().contains(QChar(0x2022)));
    const QByteArray rtf = writeRtf(document);
    EXPECT_TRUE(rtf.contains("\\fcharset2 Symbol;"));
    EXPECT_TRUE(rtf.contains("\\'b7}")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\u8226?"));
}

TEST(RtfRoundTrip, WriterEscapesUserText) {
    QTextDocument document;
    document.setPlainText(QStringLiteral("a\\b{c}d \u0142 \U0001F600"));
    const QByteArray rtf = writeRtf(document);
    EXPECT_TRUE(rtf.contains("a\\\\b\\{c\\}d \\u322?"));
    // Every output byte is below 0x80, so all non-ASCII text, the emoji included, leaves only as
    // escapes.
    for (const char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    QTextDocument back;
    ASSERT_TRUE(loadDocument(back, rtf, TextFormat::Rtf));
    EXPECT_EQ(back.toPlainText(), document.toPlainText());
}

}  // namespace
}  // namespace vb::editing

namespace vb::editing {
namespace {

// Damaged files through the whole reader (parser and document builder):
// every prefix and many corrupted copies load as a best-effort document.
TEST(RtfRoundTrip, DamagedFilesLoadBestEffort) {
    // Both the hand-made file and the LibreOffice file go through the same damage.
    for (const QByteArray& original : {test::handMadeRtf(), test::dataFile(QStringLiteral("libreoffice_table.rtf"))}) {
        // Prefixes from 5 bytes up, in steps of 13, cut the file in many places. Writing each
        // result must not crash either.
        for (qsizetype length = 5; length < original.size(); length += 13) {
            QTextDocument document;
            EXPECT_TRUE(loadDocument(document, original.left(length), TextFormat::Rtf)) << length;
            writeRtf(document);
        }
        // A fixed seed makes every run damage the same positions.
        std::uint32_t seed = 12345;
        for (int round = 0; round < 200; ++round) {
            QByteArray damaged = original;
            for (int flip = 0; flip < 8; ++flip) {
                // A linear congruential step; unsigned overflow wraps modulo 2^32.
                seed = seed * 1664525u + 1013904223u;
                // Positions start at 6, so the first six bytes, "{\rtf1", stay intact and the
                // input is still taken as RTF.
                const qsizetype at = 6 + static_cast<qsizetype>(seed % static_cast<std::uint32_t>(damaged.size() - 6));
                // Bits from 16 upward pick one of the string's 11 characters; its terminating zero
                // is never chosen.
                damaged[at] = "{}\\'0a9 x\x80\xff"[(seed >> 16) % 11];
            }
            QTextDocument document;
            EXPECT_TRUE(loadDocument(document, damaged, TextFormat::Rtf));
            QTextDocument again;
            // Whatever was recovered must save and load again to the same plain text.
            EXPECT_TRUE(loadDocument(again, writeRtf(document), TextFormat::Rtf));
            EXPECT_EQ(again.toPlainText().toStdString(), document.toPlainText().toStdString()) << round;
        }
    }
}

}  // namespace
}  // namespace vb::editing
