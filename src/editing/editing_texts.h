// The editor's user-visible texts: the program's string table (block
// 38000-38999 of resources/strings/en-US.txt) as QStrings.
#pragma once

#include <QString>

namespace vb::editing {

// The text with that number; "" when the table has none (the table's rule).
QString editingText(int number);

}  // namespace vb::editing
