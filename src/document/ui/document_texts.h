// The document subsystem's user-visible texts, read by number from the
// string table compiled into the program ("strings/en-US.txt").
#pragma once

#include <QString>

namespace vb::document {

// The text with that number; "#number" when the table has none, so a
// missing text shows up instead of leaving a blank.
QString documentText(int number);

}  // namespace vb::document
