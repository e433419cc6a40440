// The label sheet types that ship with the program — common address,
// return-address, shipping and full-sheet labels on US Letter (inches) and
// A4 (millimetres), named by their geometry — and the start-up step that
// writes them into the label database when it is missing.
#pragma once

#include "foundation/result.h"
#include "isis/isis_application.h"
#include "printing/label.h"

#include <filesystem>
#include <vector>

namespace vb::printing {

const std::vector<CLabel>& BuiltinLabels();

// Creates the database `path` (relative to the engine's folder, without
// extension) with the built-in types when it has no master file or holds no
// record (a creation cut short). An existing database is left as it is.
Status EnsureLabelsDatabase(isis::IsisApplication& app, const std::filesystem::path& path);

}  // namespace vb::printing
