// CTextConverter: whole-document properties, joining a cover letter in
// front of a résumé as e-mail does, trimming, and refused loads.
#include "editing/ui/text_converter.h"

#include <gtest/gtest.h>

#include "editing/ui/rich_text_editor.h"
#include "editing_test_support.h"

namespace vb::editing {
namespace {

// A two-paragraph résumé with a bold name.
QByteArray resumeRtf() { return "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard{\\b Jane Doe}\\par Engineer\\par}"; }

// The letter is loaded through RichTextEditor, so its field is saved in the editor's own format.
QByteArray coverLetterNative() {
    RichTextEditor letter;
    letter.load("{\\rtf1\\pard Dear {\\field{\\*\\fldinst VBFIELD 1}{\\fldrslt [@greeting]}},\\par I apply.\\par}", TextFormat::Rtf);
    return letter.save(TextFormat::Native);
}

TEST(TextConverter, JoinsTheCoverLetterInFrontOfTheResume) {
    CTextConverter converter;
    converter.setAsRTF(resumeRtf());
    // The added text goes in front of the existing content, with the separator between them.
    ASSERT_TRUE(converter.addAsTxText(coverLetterNative(), QStringLiteral("\r\n\r\n\r\n")));
    // The letter, three line breaks, the résumé.
    EXPECT_EQ(converter.AsAnsi(), QByteArray("Dear [@greeting],\nI apply.\n\n\nJane Doe\nEngineer"));
    const QByteArray html = converter.AsHTML();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE")) << "trimmed";
    // The letter still comes before the résumé in the HTML.
    EXPECT_LT(html.indexOf("I apply."), html.indexOf("Jane Doe"));
    EXPECT_TRUE(html.contains("font-weight:700")) << "the résumé's bold name stays bold";

    // Reading the text and setting it back leaves plain text.
    converter.setAsAnsi(converter.AsAnsi());
    // AsAnsi keeps only the text, so setting it back loses the bold.
    EXPECT_FALSE(converter.AsRTF().contains("\\b "));
    EXPECT_TRUE(converter.AsRTF().contains("Jane Doe"));
}

TEST(TextConverter, AddingToAnEmptyConverterInsertsNoSeparator) {
    CTextConverter converter;
    ASSERT_TRUE(converter.addAsRtf(resumeRtf(), QStringLiteral("SEPARATOR")));
    // On an empty converter the separator is left out.
    EXPECT_EQ(converter.AsAnsi(), QByteArray("Jane Doe\nEngineer"));
    ASSERT_TRUE(converter.addAsAnsi("Cover", QStringLiteral("--")));
    // New content goes in front, joined by the separator.
    EXPECT_EQ(converter.AsAnsi(), QByteArray("Cover--Jane Doe\nEngineer"));
}

TEST(TextConverter, TrimsAllButTheOwnFormatAndReportsRefusedLoads) {
    CTextConverter converter;
    converter.setAsAnsi("   indented text  \n");
    // AsAnsi trims the blanks at both ends.
    EXPECT_EQ(converter.AsAnsi(), QByteArray("indented text"));
    const QByteArray own = converter.AsTxText();
    CTextConverter copy;
    copy.setAsTxText(own);
    EXPECT_EQ(copy.txWorker().plainText(), QStringLiteral("   indented text  \n")) << "the own format keeps the blanks";

    EXPECT_FALSE(converter.addAsRtf("not rtf", QStringLiteral("|")));
    // A refused RTF load still leaves its separator at the start.
    EXPECT_TRUE(converter.txWorker().plainText().startsWith(QStringLiteral("|"))) << "the separator stays";
    EXPECT_FALSE(converter.addAsTxText("not ours", QString()));
}

TEST(TextConverter, ClearAllSetsTheDefaultCharacterFormat) {
    CTextConverter converter;
    converter.setAsRTF(test::handMadeRtf());
    converter.clearAll();
    EXPECT_TRUE(converter.txWorker().plainText().isEmpty());
    // A character is typed and selected so that its format can be read back.
    converter.txWorker().setSelectedText(QStringLiteral("x"));
    converter.txWorker().setSelection(0, 1);
    EXPECT_EQ(converter.txWorker().fontName(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(converter.txWorker().fontSize(), 12);
    EXPECT_FALSE(converter.txWorker().bold());
}

}  // namespace
}  // namespace vb::editing
