// Splitting helpers the career code needs beyond foundation's text
// primitives: words at a set of delimiter characters, lines at CR LF, a lone
// LF (text typed on Linux has no CR) or a lone CR (old Mac text), and joining.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb::career {

// Words separated by any of the delimiter characters; empty words are dropped.
std::vector<std::string> splitWords(std::string_view text, std::string_view delimiters = " \t\r\n");

// Lines of a text, split at CR LF, a lone LF or a lone CR. An empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// Items joined with a separator.
std::string join(const std::vector<std::string>& items, std::string_view separator);

}  // namespace vb::career
