// Texts of the program's string table ("strings/en-US.txt", compiled in) by
// number, for the windows. The table is read once, on first use.
#pragma once

#include <QString>

namespace vb::help {

// The text with that number; "" when the table has none.
QString uiText(int number);

// The text with "%1" replaced by arg.
QString uiText(int number, const QString& arg);

}  // namespace vb::help
