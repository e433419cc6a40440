// The editing commands: case change and font-size steps keep formats and
// the cover-letter placeholders and undo in one step; bullets, symbols,
// backgrounds and the format painter's record.
#include "editing/ui/editing_commands.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "editing/ui/rich_text_editor.h"
#include "editing/ui/units.h"

namespace vb::editing {
namespace {

// "Dear " bold, a marked field "[@greeting]", ", see " and "Smith" red 10 pt.
QByteArray letterRtf() {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}"
           "\\pard\\f0\\fs24{\\b Dear }{\\field{\\*\\fldinst VBFIELD 1}{\\fldrslt [@greeting]}}, see "
           "{\\f1\\fs20\\cf1 Smith}.\\par}";
}

QTextCharFormat formatAt(const RichTextEditor& editor, int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

TEST(EditingCommands, CaseChangeKeepsFormatsAndPlaceholdersInOneUndoStep) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(letterRtf(), TextFormat::Rtf));
    const QString original = editor.plainText();
    const QByteArray originalRtf = editor.save(TextFormat::Rtf);
    editor.setSelection(0, -1);
    GTxText::ChangeCase(editor, true);

    EXPECT_EQ(editor.plainText(), QStringLiteral("DEAR [@greeting], SEE SMITH.\n").trimmed());
    EXPECT_TRUE(formatAt(editor, 0).fontWeight() >= QFont::Bold) << "\"DEAR\" stays bold";
    const int smith = static_cast<int>(editor.plainText().indexOf(QStringLiteral("SMITH")));
    EXPECT_EQ(formatAt(editor, smith).foreground().color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(formatAt(editor, smith).fontPointSize(), 10);
    ASSERT_EQ(editor.fields().size(), 1u);
    EXPECT_EQ(editor.fields()[0].text, QStringLiteral("[@greeting]"));
    EXPECT_EQ(editor.selectionLength(), static_cast<int>(editor.plainText().size())) << "the selection covers the result";

    editor.undo();
    EXPECT_EQ(editor.plainText(), original) << "one undo step brings the whole text back";
    EXPECT_EQ(editor.save(TextFormat::Rtf), originalRtf);

    // Lower case of a part, and a character whose upper form is longer.
    ASSERT_TRUE(editor.load("Straße und MEHR", TextFormat::PlainText));
    editor.setSelection(0, 6);
    GTxText::ChangeCase(editor, true);
    EXPECT_EQ(editor.plainText(), QStringLiteral("STRASSE und MEHR"));
    EXPECT_EQ(editor.selectionLength(), 7);
    editor.setSelection(12, 4);
    GTxText::ChangeCase(editor, false);
    EXPECT_EQ(editor.plainText(), QStringLiteral("STRASSE und mehr"));
}

TEST(EditingCommands, FontSizeSteps) {
    struct Case {
        double from;
        bool bigger;
        double to;
    };
    const Case cases[] = {
        {12, true, 14}, {12, false, 11}, {11.5, true, 12}, {11.5, false, 11}, {72, true, 80},
        {80, false, 72}, {95, false, 90}, {8, false, 7}, {1, false, 1}, {1638, true, 1638}, {7, true, 8},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(GTxText::steppedFontSize(c.from, c.bigger), c.to) << c.from << " " << c.bigger;
}

TEST(EditingCommands, SmallerWithoutSelectionShrinksEverythingAndKeepsTheCaret) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(letterRtf(), TextFormat::Rtf));
    editor.setSelection(7, 0);
    GTxText::StepFontSize(editor, false);
    EXPECT_EQ(editor.selectionStart(), 7);
    EXPECT_EQ(editor.selectionLength(), 0);
    EXPECT_DOUBLE_EQ(formatAt(editor, 0).fontPointSize(), 11);
    const int smith = static_cast<int>(editor.plainText().indexOf(QStringLiteral("Smith")));
    EXPECT_DOUBLE_EQ(formatAt(editor, smith).fontPointSize(), 9);
    EXPECT_EQ(editor.fields().size(), 1u);
    editor.undo();
    EXPECT_DOUBLE_EQ(formatAt(editor, 0).fontPointSize(), 12) << "one undo step";
    EXPECT_DOUBLE_EQ(formatAt(editor, smith).fontPointSize(), 10);

    // With a selection only the selection grows.
    editor.setSelection(smith, 5);
    GTxText::StepFontSize(editor, true);
    EXPECT_DOUBLE_EQ(formatAt(editor, smith).fontPointSize(), 11);
    EXPECT_DOUBLE_EQ(formatAt(editor, 0).fontPointSize(), 12);
    EXPECT_EQ(editor.selectionStart(), smith);
    EXPECT_EQ(editor.selectionLength(), 5);
}

TEST(EditingCommands, BulletGoesToTheParagraphStartWithAHangingIndent) {
    struct Case {
        GTxText::Bullet kind;
        const char* font;
        int code;
    };
    const Case cases[] = {{GTxText::Bullet::Dot, "Symbol", 183},       {GTxText::Bullet::Diamond, "Wingdings", 119},
                          {GTxText::Bullet::FourDiamonds, "Wingdings", 118}, {GTxText::Bullet::Arrow, "Wingdings", 196},
                          {GTxText::Bullet::Pin, "Webdings", 235},     {GTxText::Bullet::Wedge, "Webdings", 52}};
    for (const Case& c : cases) {
        RichTextEditor editor;
        ASSERT_TRUE(editor.load("First line\nSecond line", TextFormat::PlainText));
        editor.setSelection(3, 2);  // inside the first paragraph
        GTxText::InsertBullet(c.kind, editor);
        const QString bullet = GTxText::symbolCharacter(QString::fromLatin1(c.font), c.code);
        EXPECT_EQ(editor.plainText(), bullet + QStringLiteral("\tFirst line\nSecond line")) << c.font << c.code;
        EXPECT_EQ(editor.selectionStart(), 0);
        EXPECT_EQ(editor.selectionLength(), 2);
        EXPECT_EQ(formatAt(editor, 0).fontFamilies().toStringList().value(0), QLatin1String(c.font));
        EXPECT_DOUBLE_EQ(formatAt(editor, 0).fontPointSize(), 12);
        EXPECT_EQ(editor.leftIndent(), 500);
        EXPECT_EQ(editor.firstLineIndent(), -300);
        editor.undo();
        EXPECT_EQ(editor.plainText(), QStringLiteral("First line\nSecond line")) << "one undo step";
    }
    // In the second paragraph the bullet goes to that paragraph's start.
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("First line\nSecond line", TextFormat::PlainText));
    editor.setSelection(15, 0);
    GTxText::InsertBullet(GTxText::Bullet::Dot, editor);
    EXPECT_EQ(editor.selectionStart(), 11);
    EXPECT_EQ(editor.document()->findBlockByNumber(0).blockFormat().leftMargin(), 0);
}

TEST(EditingCommands, SymbolsInsertTheGlyphUnderTheirFont) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("ab", TextFormat::PlainText));
    editor.setSelection(1, 0);
    GTxText::InsertSymbol(editor, QStringLiteral("Symbol"), 0xB7);
    EXPECT_EQ(editor.plainText(), QStringLiteral("a\u2022b"));
    EXPECT_EQ(formatAt(editor, 1).fontFamilies().toStringList().value(0), QStringLiteral("Symbol"));
    EXPECT_TRUE(editor.save(TextFormat::Rtf).contains("\\'b7")) << "the file keeps Symbol's own byte";

    editor.setSelection(0, 1);  // replaces the selection
    GTxText::InsertSymbol(editor, QStringLiteral("Arial"), 0x80);
    EXPECT_EQ(editor.plainText(), QStringLiteral("\u20AC\u2022b")) << "other fonts read the code as Windows-1252";
}

TEST(EditingCommands, NoneBackgroundRemovesTheBackground) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load("Highlighted words", TextFormat::PlainText));
    editor.setSelection(0, 11);
    GTxText::SetTextBackground(editor, QColor(Qt::yellow));
    EXPECT_EQ(formatAt(editor, 2).background().color(), QColor(Qt::yellow));
    GTxText::SetTextBackground(editor, std::nullopt);
    EXPECT_FALSE(formatAt(editor, 2).hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_FALSE(editor.save(TextFormat::Rtf).contains("\\highlight"));
    EXPECT_FALSE(editor.save(TextFormat::Rtf).contains("\\cb"));
}

TEST(EditingCommands, FormatPainterCarriesTheCharacterFormat) {
    RichTextEditor editor;
    ASSERT_TRUE(editor.load(letterRtf(), TextFormat::Rtf));
    const int smith = static_cast<int>(editor.plainText().indexOf(QStringLiteral("Smith")));
    editor.setSelection(smith, 5);
    const GTxText::CharFormatRecord record = GTxText::CaptureCharFormat(editor);
    EXPECT_EQ(record.fontName, QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(record.size, 10);
    ASSERT_TRUE(record.foreground);
    EXPECT_FALSE(record.background) << "no background is carried as none";

    editor.setSelection(0, 4);  // "Dear", bold Arial 12
    GTxText::ApplyCharFormat(editor, record);
    const QTextCharFormat painted = formatAt(editor, 1);
    EXPECT_EQ(painted.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    EXPECT_DOUBLE_EQ(painted.fontPointSize(), 10);
    EXPECT_LT(painted.fontWeight(), QFont::DemiBold);
    EXPECT_EQ(painted.foreground().color(), QColor(255, 0, 0));
    editor.undo();
    EXPECT_GE(formatAt(editor, 1).fontWeight(), QFont::Bold);
}

}  // namespace
}  // namespace vb::editing
