// The user's own word list, "custom.dic" in the lexicon folder: a UTF-8
// text file with one word a line (CR LF or LF; blank lines are skipped).
// Adding a word rewrites the file atomically with the word appended, under
// the writer lock of the file ("custom.dic~lock" beside it), so concurrent
// additions from several windows or programs all arrive.
#pragma once

#include "foundation/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vb::spelling {

inline constexpr std::string_view kUserDictionaryName = "custom.dic";

// The words of the file, in file order; none when it is missing or unreadable.
std::vector<std::string> ReadUserDictionary(const std::filesystem::path& file);

// Appends word as a new line (creating the folder and file when needed).
// On failure (also when another writer keeps the file locked for more than
// a few seconds) the file is unchanged and the error says why.
Status AppendToUserDictionary(const std::filesystem::path& file, std::string_view word);

}  // namespace vb::spelling
