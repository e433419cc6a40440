// The editor's user-visible texts, looked up by number in the program's
// string table (resources/strings/en-US.txt, block 38000-38999).
#pragma once

#include <QString>

namespace vb::editing {

// The text with that number; the number itself in brackets when missing, so
// a gap in the table shows instead of hiding.
QString editingText(int number);

}  // namespace vb::editing
