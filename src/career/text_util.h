// Small text helpers the career code needs: trimming, splitting into words
// and lines, case-insensitive comparison and sub-field access on ISIS
// occurrences ("^" + code + value ...). Sub-field codes match exactly.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb::career {

// The text without leading and trailing blanks, tabs, CR and LF.
std::string trim(std::string_view text);

// Words separated by any of the delimiter characters; empty words are dropped.
std::vector<std::string> splitWords(std::string_view text, std::string_view delimiters = " \t\r\n");

// Lines of a text, split at CR LF or a lone LF. An empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

// Items joined with a separator.
std::string join(const std::vector<std::string>& items, std::string_view separator);

// Every occurrence of from replaced by to, left to right, in one pass.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// Case-insensitive (ASCII letters) three-way comparison: -1, 0 or 1.
int compareNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);

// True when the text is in sub-field form: it starts with "^" and a code.
bool isSubFieldForm(std::string_view occurrence);
// Value of the first sub-field with that code, empty when absent.
std::string subField(std::string_view occurrence, char code);
// True when the sub-field code occurs in the text.
bool hasSubField(std::string_view occurrence, char code);
// Replaces the value of every sub-field with that code, or appends
// "^" + code + value when there is none.
void setSubField(std::string& occurrence, char code, std::string_view value);
// Removes every sub-field with that code, value included.
void removeSubField(std::string& occurrence, char code);
// True when every sub-field of the text has an empty value.
bool allSubFieldsEmpty(std::string_view occurrence);

}  // namespace vb::career
