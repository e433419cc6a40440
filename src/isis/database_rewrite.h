// Replacing a whole database without risking it: the career record's save
// and package saves rewrite every record, and a crash in the middle must
// leave either the old database or the new one, never a mix or a torn file.
//
// It follows the store rules of store_commit.h: under the store's writer
// lock the new database is built as NAME~new.mst/.xrf and committed with the
// marker NAME~commit. MasterFile::open finishes a committed rewrite or
// discards an uncommitted one when no writer holds the store.
#pragma once

#include "foundation/result.h"
#include "isis/file_system.h"
#include "isis/master_types.h"
#include "isis/record.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace vb::isis {

// Makes `records` (written in order; absent ones left out) the whole content
// of the database at `base`. Fails, changing nothing, when another writer
// keeps the store busy for longer than a few seconds.
Status rewriteDatabase(FileSystem& fs, const std::filesystem::path& base, const std::vector<Record>& records,
                       MasterOptions options = {});

// The same with records that arrive one at a time (a listing or exchange
// file streamed from disk): `next` gives each record in turn and nothing
// after the last; its error abandons the rewrite, keeping the old database.
using RecordSource = std::function<Result<std::optional<Record>>()>;
Status rewriteDatabase(FileSystem& fs, const std::filesystem::path& base, const RecordSource& next,
                       MasterOptions options = {});

}  // namespace vb::isis
