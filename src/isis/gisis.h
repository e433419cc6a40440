// Record and field operations every part of the program stores data with:
// occurrences of a tag as a list of texts, the field-update commands that
// change them, the reserved characters that never reach stored text, and
// the escapes that keep the display-format and design languages' special
// characters out of stored text. Stateless; the Space owns the records.
//
//   Character  stored as  escape
//   #          30         engine  (EscapeIsisChars / UnescapeIsisChars)
//   <          29         engine
//   >          28         engine
//   '          27         engine
//   |          26         engine
//   "          25         engine
//   (          20         design  (EscapeDesignChars / UnescapeDesignChars)
//   )          19         design
//   =          18         design
#pragma once

#include "foundation/cstring_list.h"
#include "foundation/result.h"
#include "isis/record.h"
#include "isis/space.h"

#include <string>
#include <string_view>

namespace vb::isis {

namespace GIsis {

// Every occurrence of the tag on the shelf, in order (empty when none).
foundation::CStringList ReadOccurrences(const Space& space, int shelf, Tag tag);

// Deletes the tag, then, only when that worked, adds the list's items.
Status ReplaceOccurrences(Space& space, int shelf, Tag tag, const foundation::CStringList& list);

// Adds each item as one occurrence, in order. An item that cannot be added
// (the shelf is full) does not stop the others; the first failure is returned.
Status AddOccurrences(Space& space, int shelf, Tag tag, const foundation::CStringList& list);
Status AddOccurrence(Space& space, int shelf, std::string_view text, Tag tag);

// Adds every non-empty occurrence of the source tag to the target tag.
Status CopyOccurrences(const Space& source, int sourceShelf, Tag sourceTag, Space& target, int targetShelf,
                       Tag targetTag);

// "§", the delimiter of "a" field-update commands.
std::string_view UpdateDelimiter();

// "^" and "§" may never occur in stored user text.
std::string StripReservedChars(std::string_view text);
bool HasReservedChars(std::string_view text);

std::string EscapeIsisChars(std::string_view text);
std::string UnescapeIsisChars(std::string_view text);
std::string EscapeDesignChars(std::string_view text);
std::string UnescapeDesignChars(std::string_view text);

}  // namespace GIsis

namespace GIsisFields {

// What every occurrence of a typed field goes through before it is stored:
// trimmed, then engine-escaped, then design-escaped.
std::string PrepareFieldText(std::string_view text);

}  // namespace GIsisFields

}  // namespace vb::isis
