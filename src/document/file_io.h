// Whole-file reads for documents, style sheets and design specs; they are
// written with the foundation's crash-safe GFileSystem::WriteTextFile.
#pragma once

#include "foundation/result.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace vb::document {

// Style sheets and design specs are tens of kilobytes; far larger files are
// refused unread.
inline constexpr std::size_t kDesignFileLimit = std::size_t{16} << 20;

// The bytes of a regular file, or why it cannot be read (a folder, missing,
// unreadable, larger than kDesignFileLimit).
Result<std::string> readTextFile(const std::filesystem::path& path);

}  // namespace vb::document
