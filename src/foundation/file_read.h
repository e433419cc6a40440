// Reading a whole file, or a whole stream, as bytes, with every failure
// reported: a folder, a missing or unreadable file and an I/O error part way
// are errors, never an empty text, and text beyond a size limit is refused
// instead of exhausting memory. Tools reading input from outside use these.
#pragma once

#include "foundation/result.h"

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>

namespace vb::foundation {

// Generous for any text a person writes (formats, tables, résumés, listings
// of thousands of records) and far below what exhausts memory.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{64} << 20;

// The file's content. The messages name the path: "PATH is a folder, not a
// file", "PATH cannot be read: REASON", "PATH is larger than N MB, the most
// this reads".
Result<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t limit = kDefaultReadLimit);

// All of stream (standard input, a pipe) up to its end; what names it in the
// messages ("standard input").
Result<std::string> ReadWholeStream(std::FILE* stream, const std::string& what,
                                    std::size_t limit = kDefaultReadLimit);

}  // namespace vb::foundation
