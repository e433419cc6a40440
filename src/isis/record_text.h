// The texts through which records are exchanged as a whole or changed field
// by field:
//
// - the dump text: one line per occurrence in directory order,
//   "<" tag ">" value "</" tag ">" CR LF;
// - the update text: the same lines; each one adds an occurrence;
// - field-update commands: "d" tag deletes every occurrence of the tag,
//   "a" tag "§" value "§" adds one occurrence at the end. Several commands
//   may follow each other in one text, with or without blanks or line
//   breaks between them.
//
// Every change is all-or-nothing: a malformed text leaves the record as it was.
#pragma once

#include "foundation/result.h"
#include "isis/record.h"

#include <optional>
#include <string>
#include <string_view>

namespace vb::isis {

// The delimiter of "a" commands ("§" in UTF-8).
inline constexpr std::string_view kUpdateDelimiter = "\xC2\xA7";

std::string recordDumpText(const Record& record);
Status applyUpdateText(Record& record, std::string_view text);
Status applyFieldUpdate(Record& record, std::string_view commands);

// Takes the first line off `text` (up to LF, without a CR before it).
std::string_view takeLine(std::string_view& text);

// The value of sub-field `code` ("^" code value, code compared without
// regard to case) of an occurrence, up to the next "^"; nothing when the
// occurrence has no such sub-field. (The engine, like CISIS, does not
// distinguish "^A" from "^a".)
std::optional<std::string_view> subFieldOf(std::string_view occurrence, char code);

}  // namespace vb::isis
