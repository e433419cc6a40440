// The program's string table as the core's TextTable, for the sheet-type
// descriptions and check messages the windows show.
#pragma once

#include "foundation/text_table.h"

namespace vb::printing::ui {

const foundation::TextTable& uiTexts();

}  // namespace vb::printing::ui
