// Every font of the document model's font table is drawn with an installed
// text face that stands in for it (or, for the three symbol fonts, with a
// face that holds the characters their glyphs are mapped to).
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include "editing/ui/rich_text_editor.h"
#include "editing/rtf/font_map.h"

namespace vb::editing {
namespace {

// A family name without the foundry Qt adds when two foundries install the
// same family ("P052 [UKWN]").
QString withoutFoundry(QString family) {
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket < 0 ? family : family.left(bracket);
}

TEST(FontSubstitution, EveryDocumentFontHasAnInstalledLookAlike) {
    RichTextEditor editor;  // installs the substitutions
    QStringList installed;
    for (const QString& family : QFontDatabase::families()) installed.append(withoutFoundry(family));
    const char* documentFonts[] = {"Arial", "Book Antiqua", "Bookman Old Style", "Courier New", "Garamond",
                                   "Georgia", "Lucida Sans", "Symbol", "Tahoma", "Times New Roman", "Trebuchet MS",
                                   "Verdana", "Webdings", "Wingdings", "Arial Black", "Impact", "Comic Sans MS",
                                   "Century Gothic"};
    for (const char* name : documentFonts) {
        QString substitute;
        for (const auto& [windowsName, freeName] : rtf::fontSubstitutions())
            if (windowsName == name) substitute = QString::fromStdString(freeName);
        ASSERT_FALSE(substitute.isEmpty()) << name << " has no substitute";
        EXPECT_TRUE(installed.contains(substitute)) << name << " -> " << substitute.toStdString() << " is not installed";
        const QFontInfo drawn(QFont(QString::fromLatin1(name)));
        EXPECT_EQ(withoutFoundry(drawn.family()).toStdString(), substitute.toStdString()) << name;
        // A text face draws letters, not dingbats.
        EXPECT_FALSE(drawn.family().startsWith(QLatin1String("D050000L"))) << name;
    }
}

}  // namespace
}  // namespace vb::editing
