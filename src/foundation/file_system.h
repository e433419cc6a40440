// File-system operations the subsystems share, on std::filesystem. Paths may
// use "/" or "\" as separator. WriteTextFile replaces a file atomically: the
// text goes to a new file in the same folder, which is flushed to disk and
// then renamed over the old one, so a crash leaves either the old or the new
// content, never a mixture.
#pragma once

#include "foundation/collections.h"
#include "foundation/result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vb::foundation::GFileSystem {

namespace fs = std::filesystem;

// Makes path the current folder; false when it cannot.
bool SetWorkingFolder(const fs::path& path);

// True only for an existing folder; a trailing separator is ignored.
bool FolderExists(std::string_view path);

// True when the file exists, or, when the last part of path holds "*" or
// "?", when a file of that folder matches it.
bool FileExists(std::string_view path);

// Writes text as the file's whole content (bytes as given, UTF-8 for
// texts). On failure the file is as it was before, and the error's code is
// the system's error number (errno) and its message the system's reason, so
// callers can tell "may not write" from other failures and word their own
// sentence. A file the caller may not write is refused even where the
// folder would allow replacing it.
Status WriteTextFile(const fs::path& path, std::string_view text);

// "file:///" + path with "\" turned into "/" and " ", "%", "#", "?" percent-encoded.
std::string ToFileUrl(std::string_view path);
// The reverse; the text unchanged unless it starts with "file:///".
std::string FromFileUrl(std::string_view url);

// A name usable as one file or folder name: not empty, none of \ / : * ? < > |
// or the double quote, no control character, not starting with ".".
bool IsValidFileName(std::string_view name);

// Names of the files (or subfolders) of a folder that match a pattern of
// "*" and "?" ("*.*" matches every name); names starting with "." are skipped.
CSet<std::string> ListFiles(const fs::path& folder, std::string_view pattern = "*.*");
CSet<std::string> ListFolders(const fs::path& folder, std::string_view pattern = "*.*");

// The part of a path after (before) its last separator, "/" or "\"; the
// whole path (empty) when there is none.
std::string AfterLastSeparator(std::string_view path);
std::string BeforeLastSeparator(std::string_view path);
// The part after (before) the last "."; empty (the whole text) when there is none.
std::string AfterLastDot(std::string_view path);
std::string BeforeLastDot(std::string_view path);

// The system's folder for temporary files.
fs::path TempFolder();

}  // namespace vb::foundation::GFileSystem
