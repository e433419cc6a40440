// Which key folding a database's inverted file was built with, kept in a
// small text file beside it so that every search and look-up folds its terms
// the same way: BASE.kfo holds one line with the word "UNICODE". Without the
// file a database folds the classic way, as every database made by other
// CDS/ISIS tools does; those tools ignore the file, so the database stays
// readable by them.
#pragma once

#include <filesystem>

#include "foundation/result.h"
#include "isis/key_folding.h"

namespace vb::isis {

std::filesystem::path keyFoldingPath(const std::filesystem::path& base);

// Writes BASE.kfo for Unicode folding; removes it for the classic one.
Status writeKeyFoldingFile(const std::filesystem::path& base, KeyFolding folding);

// The folding BASE.kfo records, Isis when there is none; an error for a file
// that cannot be read or names no folding this program knows.
Result<KeyFolding> readKeyFoldingFile(const std::filesystem::path& base);

}  // namespace vb::isis
