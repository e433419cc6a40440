// The editor component: selection and find, fields (the cover-letter
// placeholders), copying between editors in the own format, links, page
// view geometry at several zooms, and printing single pages to PDF.
#include "editing/ui/rich_text_editor.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include "editing/ui/units.h"
#include "editing_test_support.h"
#include "support/program_texts.h"

namespace vb::editing {
namespace {

// Holds one greeting placeholder and two company placeholders, which is where the three fields in
// the tests below come from.
QByteArray letterRtf() {
    return "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\pard Dear [@greeting],\\par "
           "We at [@company_name] write to [@company_name] again.\\par}";
}

TEST(RichTextEditor, SelectionFindAndReplace) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("One cat, a Catalog and the cat.", TextFormat::PlainText));
    // In "One cat, a Catalog and the cat." the matches sit at 4, 11 and 27. Start 0 searches from
    // the beginning, -1 continues after the current selection, and without options the match
    // ignores case.
    EXPECT_EQ(editor.find(QStringLiteral("cat"), 0), 4);
    EXPECT_EQ(editor.selectedText(), QStringLiteral("cat"));
    EXPECT_EQ(editor.find(QStringLiteral("cat"), -1), 11);  // "Cat" of Catalog, case-insensitive
    // With both flags set, the search finds only the lowercase word at 27 and then nothing, since
    // it does not wrap around. "Cat" finds nothing though "Catalog" begins with it.
    EXPECT_EQ(editor.find(QStringLiteral("cat"), -1, {true, true}), 27);
    EXPECT_EQ(editor.find(QStringLiteral("cat"), -1, {true, true}), -1);
    EXPECT_EQ(editor.find(QStringLiteral("Cat"), 0, {true, true}), -1);

    editor.setSelection(4, 3);
    editor.setSelectedText(QStringLiteral("dog"));
    EXPECT_EQ(editor.plainText(), QStringLiteral("One dog, a Catalog and the cat."));
    EXPECT_TRUE(editor.canUndo());
    editor.undo();
    EXPECT_EQ(editor.plainText(), QStringLiteral("One cat, a Catalog and the cat."));

    // A length of -1 selects to the end: the text has 31 characters, so from 10 that is 21.
    editor.setSelection(10, -1);
    EXPECT_EQ(editor.selectionLength(), 21);
    editor.setSelection(0, 0);
    const int pagesBefore = editor.pageCount();
    // A form feed typed into the text is a page break and adds one page.
    editor.setSelectedText(QStringLiteral("\f"));
    EXPECT_EQ(editor.pageCount(), pagesBefore + 1);
}

TEST(RichTextEditor, CharacterAndParagraphAttributes) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("Hello world", TextFormat::PlainText));
    editor.setSelection(0, 5);
    editor.setFontName(QStringLiteral("Arial"));
    editor.setFontSize(18);
    editor.setBold(true);
    editor.setTextColor(Qt::red);
    editor.setBackgroundColor(Qt::yellow);
    // Indents are in twips, where 720 is half an inch; a first-line indent of -300 starts the
    // first line left of the others.
    editor.setLeftIndent(720);
    editor.setFirstLineIndent(-300);
    QByteArray rtf = editor.save(TextFormat::Rtf);
    RichTextEditor other;
    ASSERT_TRUE(other.load(rtf, TextFormat::Rtf));
    other.setSelection(1, 2);
    EXPECT_EQ(other.fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(other.fontSize(), 18);
    EXPECT_TRUE(other.bold());
    EXPECT_EQ(other.textColor(), QColor(Qt::red));
    EXPECT_EQ(other.backgroundColor(), QColor(Qt::yellow));
    EXPECT_EQ(other.leftIndent(), 720);
    EXPECT_EQ(other.firstLineIndent(), -300);
    // Characters 7 and 8 lie outside the first five, so the bold set on the selection must not
    // have spread to them.
    other.setSelection(7, 2);
    EXPECT_FALSE(other.bold());
}

TEST(RichTextEditor, MarkedFieldsCreateFindSetAndSurvive) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(letterRtf(), TextFormat::Rtf));
    // Mark every placeholder occurrence, as the cover-letter merge does.
    std::vector<int> companyIds;
    for (const QString& placeholder : {QStringLiteral("[@greeting]"), QStringLiteral("[@company_name]")}) {
        // Each successful find selects the occurrence, and createField marks that selection. The
        // loop goes on with -1 until find answers -1, giving one field per occurrence.
        for (int at = editor.find(placeholder, 0, {false, true}); at >= 0; at = editor.find(placeholder, -1, {false, true})) {
            const int id = editor.createField();
            ASSERT_GT(id, 0);
            if (placeholder.contains(QStringLiteral("company"))) companyIds.push_back(id);
        }
    }
    ASSERT_EQ(editor.fields().size(), 3u);
    EXPECT_EQ(editor.fieldsContaining(QStringLiteral("[@company_name]")), companyIds);

    // Fields are listed in text order, so index 1 is the first company placeholder, and a
    // selection two characters into it lies within the field.
    editor.setSelection(editor.fields()[1].start + 2, 3);
    EXPECT_TRUE(editor.selectionInField());
    ASSERT_TRUE(editor.currentField().has_value());
    EXPECT_EQ(editor.currentField()->id, companyIds[0]);
    editor.setSelection(0, 3);
    EXPECT_FALSE(editor.selectionInField());

    // Own format keeps the fields across editors; then merge two companies in turn.
    RichTextEditor hidden;
    ASSERT_TRUE(hidden.load(editor.save(TextFormat::Native), TextFormat::Native));
    ASSERT_EQ(hidden.fields().size(), 3u);
    // Every company field is set twice and the last text wins. The earlier text, which holds a
    // line break, must not split or lose any field.
    for (const QString& company : {QStringLiteral("Acme\r\nWest"), QStringLiteral("Globex")}) {
        for (int id : companyIds) ASSERT_TRUE(hidden.setFieldText(id, company));
    }
    EXPECT_EQ(hidden.plainText(), QStringLiteral("Dear [@greeting],\nWe at Globex write to Globex again."));
    ASSERT_EQ(hidden.fields().size(), 3u);
    EXPECT_FALSE(hidden.setFieldText(999, QStringLiteral("x")));

    // And an RTF round trip keeps fields, identifiers and texts.
    RichTextEditor back;
    ASSERT_TRUE(back.load(hidden.save(TextFormat::Rtf), TextFormat::Rtf));
    ASSERT_EQ(back.fields().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.fields()[i].id, hidden.fields()[i].id);
        EXPECT_EQ(back.fields()[i].text, hidden.fields()[i].text);
    }
}

// Both editors number fields alike, so the target's own field gets the same identifier as the
// copied one. Pasting at position 0 puts the copied field first, and the two fields must then
// carry different identifiers.
TEST(RichTextEditor, CopyBetweenEditorsKeepsFieldsAndRenumbersCollisions) {
    RichTextEditor source;
    ASSERT_TRUE(source.load(letterRtf(), TextFormat::Rtf));
    source.find(QStringLiteral("[@greeting]"), 0);
    const int id = source.createField();
    source.setSelection(0, -1);
    source.clipboardAction(ClipboardAction::Copy);
    // The copy must put the editor's own format on the clipboard, which is what carries fields
    // between editors.
    ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x-vitabrook-document")));

    RichTextEditor target;
    ASSERT_TRUE(target.load(letterRtf(), TextFormat::Rtf));
    target.find(QStringLiteral("[@company_name]"), 0);
    ASSERT_EQ(target.createField(), id);  // the same identifier as the source's field
    target.setSelection(0, 0);
    target.clipboardAction(ClipboardAction::Paste);
    const std::vector<TextField> fields = target.fields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].text, QStringLiteral("[@greeting]"));
    EXPECT_NE(fields[0].id, fields[1].id);
}

TEST(RichTextEditor, LinksAnswerTheirNumbers) {
    // linkNumber reads a bare number, or one after "#" or after "link:", and answers 0 for
    // anything else, such as a web address.
    EXPECT_EQ(RichTextEditor::linkNumber(QStringLiteral("4")), 4);
    EXPECT_EQ(RichTextEditor::linkNumber(QStringLiteral("#21")), 21);
    EXPECT_EQ(RichTextEditor::linkNumber(QStringLiteral("link:7")), 7);
    EXPECT_EQ(RichTextEditor::linkNumber(QStringLiteral("https://example.org/")), 0);

    RichTextEditor editor;
    editor.resize(600, 400);
    editor.show();
    ASSERT_TRUE(editor.load("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"11\"}{\\fldrslt Check it out}}\\par}", TextFormat::Rtf));
    editor.setReadOnly(true);
    QSignalSpy spy(&editor, &RichTextEditor::linkClicked);
    PageView* view = editor.view();
    const QRectF line = editor.document()->documentLayout()->blockBoundingRect(editor.document()->begin());
    // The point 20 by 8 from the top left of the first block, inside the link text, goes from item
    // to scene to view coordinates before the click.
    const QPoint inLink = view->mapFromScene(view->item()->mapToScene(line.topLeft() + QPointF(20, 8)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inLink);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 11);
}

// Typing and selecting with mouse and keyboard work at any zoom, and the
// editor reports the changes.
TEST(RichTextEditor, TypingAndSelectingAtEveryZoom) {
    RichTextEditor editor;
    editor.resize(700, 500);
    editor.show();
    editor.setViewMode(ViewMode::Page);
    QSignalSpy changed(&editor, &RichTextEditor::contentChanged);
    QSignalSpy undoState(&editor, &RichTextEditor::undoStateChanged);
    QSignalSpy released(&editor, &RichTextEditor::mouseReleased);
    QSignalSpy escape(&editor, &RichTextEditor::escapePressed);
    for (int zoom : {25, 100, 300}) {
        ASSERT_TRUE(editor.load("alpha beta", TextFormat::PlainText));
        editor.setZoom(zoom);
        QApplication::processEvents();
        PageView* view = editor.view();
        view->setFocus();
        // Click right after "alpha" (the 5th character) and type there.
        QTextCursor probe(editor.document());
        // A cursor at position 5 gives the x of the spot right after "alpha" and the middle of its
        // first line in document coordinates. ensureVisible scrolls that point into view so it can
        // be clicked at every zoom.
        probe.setPosition(5);
        const QTextBlock block = probe.block();
        const QTextLine line = block.layout()->lineAt(0);
        const QPointF inItem = editor.document()->documentLayout()->blockBoundingRect(block).topLeft() +
                               QPointF(line.cursorToX(5), line.y() + line.height() / 2);
        view->ensureVisible(QRectF(view->item()->mapToScene(inItem), QSizeF(1, 1)));
        const QPoint inView = view->mapFromScene(view->item()->mapToScene(inItem));
        // Spaced out so that Qt does not take two clicks for a double click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inView, QApplication::doubleClickInterval() + 20);
        EXPECT_EQ(editor.selectionStart(), 5) << zoom;
        QTest::keyClicks(view->viewport(), QStringLiteral("!"));
        EXPECT_EQ(editor.plainText(), QStringLiteral("alpha! beta")) << zoom;
        QTest::keyClick(view->viewport(), Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(editor.selectedText(), QStringLiteral("!")) << zoom;
        // Tab replaces the selected "!" with a tab character.
        QTest::keyClick(view->viewport(), Qt::Key_Tab);
        EXPECT_EQ(editor.plainText(), QStringLiteral("alpha\t beta")) << zoom;
        QTest::keyClick(view->viewport(), Qt::Key_Escape);
    }
    EXPECT_GT(changed.count(), 0);
    EXPECT_GT(undoState.count(), 0);
    // One release and one Escape come per zoom, three zooms in all.
    EXPECT_EQ(released.count(), 3);
    EXPECT_EQ(escape.count(), 3);
}

TEST(RichTextEditor, ZoomAndFitComputations) {
    RichTextEditor editor;
    editor.setPageSetup(defaultPageSetup());
    // Zoom is clamped to the range 10 to 400.
    editor.setZoom(1000);
    EXPECT_EQ(editor.zoom(), 400);
    editor.setZoom(5);
    EXPECT_EQ(editor.zoom(), 10);
    editor.resize(800, 600);
    editor.show();
    editor.setViewMode(ViewMode::Page);
    const int viewportTwips = layoutToTwips(editor.view()->viewport()->width());
    // The fit zooms divide the viewport size in twips by a fixed page extent, then round and
    // clamp. For a viewport 10000 twips wide in page view, 10000 * 100 / 12612 = 79.3 gives 79.
    EXPECT_EQ(editor.fitWidthZoom(), std::clamp(static_cast<int>(std::lround(viewportTwips * 100.0 / (12242 + 370))), 10, 400));
    editor.setViewMode(ViewMode::Normal);
    EXPECT_EQ(editor.fitWidthZoom(),
              std::clamp(static_cast<int>(std::lround(viewportTwips * 100.0 / (12242 - 2 * 1701 + 370))), 10, 400));
    EXPECT_EQ(editor.fitPageZoom(),
              std::clamp(static_cast<int>(std::lround(layoutToTwips(editor.view()->viewport()->height()) * 100.0 / 15842)), 10, 400));
}

// The page view shows white pages of the paper's size on grey: grab it at
// several zooms and measure the first page in the picture.
TEST(RichTextEditor, PageViewRendersPagesAtEveryZoom) {
    RichTextEditor editor;
    editor.resize(1000, 900);
    editor.show();
    ASSERT_TRUE(editor.load(test::handMadeRtf(), TextFormat::Rtf));
    editor.setViewMode(ViewMode::CenteredPage);
    editor.setGridLinesShown(true);
    editor.setControlCharactersShown(true);
    QTemporaryDir dir;
    for (int zoom : {50, 100, 200}) {
        editor.setZoom(zoom);
        QApplication::processEvents();
        const QImage shot = editor.view()->viewport()->grab().toImage();
        ASSERT_TRUE(shot.save(dir.filePath(QStringLiteral("page-%1.png").arg(zoom))));
        // The view's own rectangle for page 1 is compared with the width expected from the zoom,
        // then checked against what was actually painted.
        const QRect page = editor.view()->pageRectInView(1);
        const double expectedWidth = twipsToLayout(11906) * zoom / 100.0;
        EXPECT_NEAR(page.width(), expectedWidth, 2.0) << zoom;
        // Measure in the picture: along a row inside the top margin, the page is
        // the white run between grey background.
        const int y = std::clamp(page.top() + 3, 0, shot.height() - 1);
        int left = -1, right = -1;
        for (int x = 0; x < shot.width(); ++x) {
            // Only pure white counts, so the first and last white pixels of the row bound the page
            // as long as nothing else on that row is white.
            if (shot.pixelColor(x, y) == QColor(Qt::white)) {
                if (left < 0) left = x;
                right = x;
            }
        }
        ASSERT_GE(left, 0) << zoom;
        EXPECT_NEAR(left, std::max(page.left(), 0), 2) << zoom;
        // The width is checked only when the page's right edge lies inside the grab.
        if (page.right() < shot.width()) {
            EXPECT_NEAR(right - left + 1, expectedWidth, 3) << zoom;
        }
        // Centred: grey on both sides when the page is narrower than the view.
        if (expectedWidth < shot.width() - 40) {
            EXPECT_EQ(shot.pixelColor(left - 5, y), QColor(128, 128, 128)) << zoom;
            EXPECT_NEAR(left, shot.width() - 1 - right, 20) << zoom;  // allow for the scroll bar and shadow
        }
    }
}

TEST(RichTextEditor, PrintsSinglePagesToPdf) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("First page words\fSecond page words\fThird page words", TextFormat::PlainText));
    ASSERT_EQ(editor.pageCount(), 3);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page2.pdf"));
    {
        // The writer and painter live in this block, so the PDF is finished when they are
        // destroyed, before pdftotext reads it.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(300);
        QPainter painter(&writer);
        // Page 4 is beyond the three pages and is refused.
        EXPECT_FALSE(editor.printPage(4, painter));
        ASSERT_TRUE(editor.printPage(2, painter));
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Second page words"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("First page")));
    EXPECT_FALSE(text.contains(QStringLiteral("Third page")));
    // Printing left the editor as it was: normal view, nothing to undo.
    EXPECT_EQ(editor.viewMode(), ViewMode::Normal);
    EXPECT_FALSE(editor.canUndo());
}

// Inserting a missing image fails and emits errorOccurred once with ImageNotOpened, and tables of
// 0 rows or 41 columns are refused. The reloaded document must show the 2 by 3 table and the image
// at 450 by 300 twips: 30 px / 96 dpi * 1440 = 450, and 20 px gives 300.
TEST(RichTextEditor, InsertsImagesAndTables) {
    RichTextEditor editor;
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("dot.png"));
    {
        QFile file(png);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::pngBytes(30, 20));
    }
    QSignalSpy errors(&editor, &RichTextEditor::errorOccurred);
    EXPECT_FALSE(editor.insertImageFile(dir.filePath(QStringLiteral("missing.png"))));
    ASSERT_EQ(errors.count(), 1);
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    EXPECT_EQ(errors.at(0).at(0).value<RichTextEditor::Error>(), RichTextEditor::Error::ImageNotOpened);
    EXPECT_EQ(RichTextEditor::errorText(vb::test::programTexts(), RichTextEditor::Error::ImageNotOpened, missing),
              QStringLiteral("The image file %1 could not be opened.").arg(missing));
    ASSERT_TRUE(editor.insertImageFile(png));
    EXPECT_FALSE(editor.insertTable(0, 2));
    EXPECT_FALSE(editor.insertTable(2, 41));
    ASSERT_TRUE(editor.insertTable(2, 3));
    RichTextEditor back;
    ASSERT_TRUE(back.load(editor.save(TextFormat::Rtf), TextFormat::Rtf));
    const QString summary = test::describe(*back.document());
    EXPECT_TRUE(summary.contains(QStringLiteral("table 2x3")));
    EXPECT_TRUE(summary.contains(QStringLiteral(" 450x300"))) << summary.toStdString();  // 30x20 px at 96 dpi
}

}  // namespace
}  // namespace vb::editing
