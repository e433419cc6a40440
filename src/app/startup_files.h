// The files start-up puts in place under the data root: the packages folder
// d/, the field-select table "dispatch.fst" for package databases (from the
// built-in resource fst/dispatch.fst, rewritten at every start), and the
// removal of caches that their owners rebuild on demand.
#pragma once

#include <filesystem>

namespace vb::app {

// True when d/ exists or was created.
bool EnsurePackagesFolder(const std::filesystem::path& dataRoot);
// Replaces dispatch.fst; false on failure (start-up ignores it).
bool WriteDispatchFst(const std::filesystem::path& dataRoot);
// Deletes tree.dat, skills.dat and pfts.rar, ignoring errors.
void DeleteStaleCaches(const std::filesystem::path& dataRoot);

}  // namespace vb::app
