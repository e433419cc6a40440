// Replacing a whole database without risking it: the career record's save
// and package saves rewrite every record, and a crash in the middle must
// leave either the old database or the new one, never a mix or a torn file.
//
// Files, for a database NAME:
//   NAME~new.mst, NAME~new.xrf   the new database, built beside the old one
//   NAME~commit                  present once the new files are complete and
//                                flushed: from then on the new state counts
// Steps: build and flush the new files; create and flush NAME~commit (the
// commit point); rename the new files over NAME.mst and NAME.xrf; remove
// NAME~commit. recoverRewrite() — run by every MasterFile::open — finishes
// a committed rewrite (renames what is left) or discards an uncommitted one.
#pragma once

#include "foundation/result.h"
#include "isis/file_system.h"
#include "isis/master_file.h"
#include "isis/record.h"

#include <filesystem>
#include <vector>

namespace vb::isis {

// Makes `records` (written in order; absent ones left out) the whole content
// of the database at `base`.
Status rewriteDatabase(FileSystem& fs, const std::filesystem::path& base, const std::vector<Record>& records,
                       MasterOptions options = {});

// Completes or discards an interrupted rewrite; does nothing when there is none.
Status recoverRewrite(FileSystem& fs, const std::filesystem::path& base);

}  // namespace vb::isis
