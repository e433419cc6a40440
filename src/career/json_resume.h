// Import and export of the career record as a JSON Resume document (the
// open résumé format, schema 1.x). Export writes every field that has a
// counterpart, plus a few "vitabrook" extension keys that keep the record's
// own structure (skill headings, phone types, GPA details); import reads
// such a document into a new record and keeps the current record's flags
// and identifiers. README.md lists the mapping.
#pragma once

#include "foundation/result.h"
#include "isis/record.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vb::career {

// A résumé document is tens of kilobytes; files beyond this are refused
// unread.
inline constexpr std::size_t kJsonResumeReadLimit = std::size_t{4} << 20;

// The career record as a JSON Resume document (UTF-8, indented).
std::string ExportJsonResume(const isis::Record& record);

// A new career record built from a JSON Resume document: the career fields
// come from the document; the situation flags and record identifiers are
// taken from current. A malformed or foreign document gives an error that
// says what is wrong and where; current is never changed.
Result<isis::Record> ImportJsonResume(std::string_view json, const isis::Record& current);

}  // namespace vb::career
