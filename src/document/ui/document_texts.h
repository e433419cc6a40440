// The document windows' user-visible texts, read by number from the
// program's one string table, which the caller passes in.
#pragma once

#include <QString>

#include "foundation/text_table.h"

namespace vb::document {

// The text with that number; "" when the table has none (the table's rule).
QString documentText(const foundation::TextTable& texts, int number);

}  // namespace vb::document
