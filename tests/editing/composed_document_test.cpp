// Documents composed by our own design-spec writer (src/document) load into
// the editor and survive its RTF round trip, placeholders marked as fields.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <vector>

#include "document/builtin_designs.h"
#include "document/rtf_driver.h"
#include "editing/ui/document_formats.h"
#include "editing/ui/page_layout.h"
#include "editing/ui/rich_text_editor.h"
#include "editing/ui/rtf_document_writer.h"
#include "editing_test_support.h"

namespace vb::editing {
namespace {

QByteArray composedLetter() {
    document::CRtfDriver driver;
    EXPECT_TRUE(driver.LoadStyleSheetFromMemmory(document::dispatchInfoStyleSheet()));
    driver.ParseFromMemmory(
        "(doc\n(paper-width=11906)\n(left-margin=1300)\n"
        "(r\n(rb=dark-gray)\n(c\n(cw=4)\n(p\n(ps=name)\n(pa=centered)\n(pt=Jane Applicant)\np)\nc)\n"
        "(c\n(p\n(pt=Dear [@greeting],)\np)\n(p\n(pt=We at [@company_name] & co {braces})\np)\nc)\nr)\n"
        "(r\n(c\n(p\n(pt=Second row)\np)\nc)\n(c\n(cb=red)\n(p\n(pa=right)\n(pt=[@company_name])\np)\nc)\nr)\ndoc)");
    EXPECT_TRUE(driver.Errors().empty());
    return QByteArray::fromStdString(driver.Contents());
}

TEST(ComposedDocument, LoadsWithTablesStylesAndPageSetUp) {
    const QByteArray rtf = composedLetter();
    QTextDocument document;
    ASSERT_TRUE(loadDocument(document, rtf, TextFormat::Rtf));
    const QString text = document.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Jane Applicant"))) << rtf.toStdString();
    // Design text is RTF: its braces group, they are not characters.
    EXPECT_TRUE(text.contains(QStringLiteral("We at [@company_name] & co braces")));
    EXPECT_EQ(pageSetupOf(document).widthTwips, 11906);
    EXPECT_EQ(pageSetupOf(document).leftMarginTwips, 1300);

    // The rows have columns of their own widths, so each is a table of its own.
    std::vector<QTextTable*> tables;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextTable* table = QTextCursor(block).currentTable();
        if (table && (tables.empty() || tables.back() != table)) tables.push_back(table);
    }
    ASSERT_EQ(tables.size(), 2u);
    QTextTable* table = tables.front();
    EXPECT_EQ(table->rows(), 1);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_NE(table->cellAt(0, 0).format().background().style(), Qt::NoBrush);
    EXPECT_EQ(tables.back()->cellAt(0, 1).format().background().color(), QColor(Qt::red));
    const QTextBlock name = table->cellAt(0, 0).firstCursorPosition().block();
    EXPECT_EQ(name.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Saved back and loaded again, nothing changes.
    QTextDocument second;
    ASSERT_TRUE(loadDocument(second, writeRtf(document), TextFormat::Rtf));
    EXPECT_EQ(test::describe(second).toStdString(), test::describe(document).toStdString());
}

TEST(ComposedDocument, PlaceholdersBecomeFieldsThatSurviveTheOwnFormat) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(composedLetter(), TextFormat::Rtf));
    for (int at = editor.find(QStringLiteral("[@company_name]"), 0); at >= 0;
         at = editor.find(QStringLiteral("[@company_name]"), -1))
        editor.createField();
    ASSERT_EQ(editor.fields().size(), 2u);
    RichTextEditor hidden;
    ASSERT_TRUE(hidden.load(editor.save(TextFormat::Native), TextFormat::Native));
    for (const TextField& field : hidden.fields()) hidden.setFieldText(field.id, QStringLiteral("Initech"));
    EXPECT_TRUE(hidden.plainText().contains(QStringLiteral("We at Initech & co")));
    EXPECT_EQ(hidden.plainText().count(QStringLiteral("Initech")), 2);
    EXPECT_EQ(hidden.pageCount(), 1);
}

}  // namespace
}  // namespace vb::editing
