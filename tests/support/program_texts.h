// The program's own string table for the tests that build windows, read
// once per test program (the foundation tests check that it parses).
#pragma once

#include "foundation/text_table.h"
#include "help/ui/texts.h"

namespace vb::test {

inline const foundation::StringTable& programTable() {
    static const foundation::StringTable table = *foundation::StringTable::FromResource();
    return table;
}

inline help::UiTexts programTexts() { return help::UiTexts(programTable()); }

}  // namespace vb::test
