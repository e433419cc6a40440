// Compiles field selection lines' formats with the display-format language,
// so FST formats behave exactly like the program's other formats.
#pragma once

#include "isis/format_database.h"
#include "isis/fst_indexer.h"

namespace vb::isis {

// `database` serves ref(), l() and npost() in FST formats; may be null.
FstFormatCompiler displayFormatCompiler(format::FormatDatabase* database = nullptr);

}  // namespace vb::isis
