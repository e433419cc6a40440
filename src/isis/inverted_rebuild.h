// Building a database's inverted file from its master file: every active
// record from MFN 1 to the last goes through the field selection table, and
// the keys go through the bounded-memory builder into NAME.cnt … NAME.ifp.
// rebuildInvertedFile is the whole-database rebuild done after a package
// database is saved; buildInvertedFile the step it shares with the tools
// and benchmarks.
#pragma once

#include <filesystem>

#include "foundation/result.h"
#include "isis/fst_indexer.h"
#include "isis/inverted_builder.h"
#include "isis/space.h"

namespace vb::isis {

class MasterFile;

Status buildInvertedFile(MasterFile& master, FstIndexer& indexer, const std::filesystem::path& base,
                         InvertedFileBuilder::Options options = {});

// Reads the field selection table (and the stop words, when a path is
// given), then rebuilds the space's inverted file next to its master file.
// Errors say which file or record failed; the old inverted file stays until
// the new one is complete. Afterwards no record is marked as pending
// inversion.
Status rebuildInvertedFile(Space& space, const std::filesystem::path& fstPath,
                           const std::filesystem::path& stopWordPath = {},
                           InvertedLayout layout = InvertedLayout::Packed);

}  // namespace vb::isis
