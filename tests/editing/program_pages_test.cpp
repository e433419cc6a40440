// The program's own RTF pages (shown in the main window) load in the editor
// and their links answer the numbers the main window interprets.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <set>

#include "editing/ui/document_formats.h"
#include "editing/ui/rich_text_editor.h"
#include "foundation/resources.h"

namespace vb::editing {
namespace {

// Collects the number of every anchor fragment. linkNumber answers 0 for a link it cannot read as
// a number, so a 0 in the set marks such a link.
std::set<int> linkNumbers(const QTextDocument& document) {
    std::set<int> numbers;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isAnchor()) numbers.insert(RichTextEditor::linkNumber(format.anchorHref()));
        }
    }
    return numbers;
}

TEST(ProgramPages, LoadWithTheirNumberedLinks) {
    const std::vector<std::string_view> pages = vb::resources::list("pages/");
    ASSERT_FALSE(pages.empty());
    for (std::string_view name : pages) {
        // Resources under "pages/" that are not RTF are skipped here.
        if (!name.ends_with(".rtf")) continue;
        const std::string_view bytes = *vb::resources::find(name);
        QTextDocument document;
        ASSERT_TRUE(loadDocument(document, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), TextFormat::Rtf)) << name;
        EXPECT_FALSE(document.toPlainText().trimmed().isEmpty()) << name;
        EXPECT_FALSE(linkNumbers(document).count(0)) << name << ": a link without a number";
        // For this one page, the exact set of link numbers is checked as well.
        if (name == "pages/304.rtf") {
            EXPECT_EQ(linkNumbers(document), (std::set<int>{4, 5, 7, 11, 19, 20, 21}));
        }
    }
}

}  // namespace
}  // namespace vb::editing
