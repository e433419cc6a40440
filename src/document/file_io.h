// Whole-file reads and crash-safe whole-file writes for documents, style
// sheets and design specs. A write goes to a new file beside the target,
// is flushed to disk and then renamed over the target, so a crash leaves
// either the old or the new content, never a truncated file.
#pragma once

#include "foundation/result.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vb::document {

// Style sheets and design specs are tens of kilobytes; far larger files are
// refused unread.
inline constexpr std::size_t kDesignFileLimit = std::size_t{16} << 20;

// The bytes of a regular file, or why it cannot be read (a folder, missing,
// unreadable, larger than kDesignFileLimit).
Result<std::string> readTextFile(const std::filesystem::path& path);

// Replaces the file's content with bytes; an empty error code on success.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vb::document
