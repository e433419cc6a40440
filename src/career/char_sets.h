// Character tests for names and addresses typed by the user. The allowed
// characters are listed as Windows-1252 codes; the text itself is UTF-8, so
// each code is matched against the Unicode character it stands for. A
// character that code page 1252 cannot represent (for example "ł") is
// outside every set: it makes the text look unusual but is kept intact.
#pragma once

#include <string_view>

namespace vb::career {

// True when every character of the text is allowed in a person's name.
bool isNameText(std::string_view text);
// True when every character of the text is allowed in a postal address.
bool isAddressText(std::string_view text);

}  // namespace vb::career
