// The editor's user-visible texts: the program's string table (block
// 38000-38999 of resources/strings/en-US.txt) as QStrings.
#pragma once

#include <QString>

namespace vb::editing {

// The text with that number; the number itself in brackets when missing, so
// a gap in the table shows instead of hiding.
QString editingText(int number);

}  // namespace vb::editing
