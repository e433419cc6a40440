// The data root takes the place of the program folder: every relative data
// path (d/NAME/, i18n/us/…, dispatch.fst) lies under it. It is the folder
// given with "--data-dir DIR" (or "--data-dir=DIR"), else $VITABROOK_DATA
// when set and not empty, else the per-user data folder the caller gives.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vb::app {

// args: the command line without the program name. The result is absolute.
std::filesystem::path ResolveDataRoot(const std::vector<std::string>& args, const char* environmentValue,
                                      const std::filesystem::path& perUserFolder);

// The value of "--data-dir"; nothing when absent; an empty text when the
// option has no value.
std::optional<std::string> DataDirOption(const std::vector<std::string>& args);

}  // namespace vb::app
