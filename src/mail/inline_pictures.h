// The editor's HTML carries its pictures inside the page as data: addresses,
// which many mail readers do not show. Before sending, each of them becomes
// an inline part of the message that the page names by "cid:".
#pragma once

#include <string>

#include "mail/mime_message.h"

namespace vb::mail {

struct HtmlWithPictures {
    std::string html;
    std::vector<InlinePicture> pictures;
};

// Every src="data:image/...;base64,..." becomes src="cid:pictureN@<domain>";
// a data: address that is not base64 picture data is left as it is.
HtmlWithPictures inlinePictures(const std::string& html, const std::string& domain);

}  // namespace vb::mail
