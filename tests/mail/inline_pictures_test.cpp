#include <gtest/gtest.h>

#include "mail/inline_pictures.h"

namespace vb::mail {

TEST(InlinePictures, DataPicturesBecomeNamedPartsAndOthersStay) {
    const std::string html = "<p><img src=\"data:image/png;base64,iVBORw0KGgo=\" width=\"3\"></p>"
                             "<img src=\"data:text/plain;base64,aGk=\"><img src=\"logo.png\">"
                             "<img src=\"data:image/gif;base64,R0lG\r\nODlh\">";
    const HtmlWithPictures split = inlinePictures(html, "vitabrook.local");
    EXPECT_EQ(split.html, "<p><img src=\"cid:picture1@vitabrook.local\" width=\"3\"></p>"
                          "<img src=\"data:text/plain;base64,aGk=\"><img src=\"logo.png\">"
                          "<img src=\"cid:picture2@vitabrook.local\">");
    ASSERT_EQ(split.pictures.size(), 2u);
    EXPECT_EQ(split.pictures[0].mimeType, "image/png");
    EXPECT_EQ(split.pictures[0].bytes, std::string("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(split.pictures[0].contentId, "picture1@vitabrook.local");
    EXPECT_EQ(split.pictures[1].mimeType, "image/gif");
    EXPECT_EQ(split.pictures[1].bytes, "GIF89a");
}

TEST(InlinePictures, APageWithoutPicturesIsUnchanged) {
    const std::string html = "<p>src=\"data: is just text here</p>";
    EXPECT_EQ(inlinePictures(html, "x").html, html);
    EXPECT_TRUE(inlinePictures(html, "x").pictures.empty());
}

}  // namespace vb::mail
