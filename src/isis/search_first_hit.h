// Looking a record up by a search: run the expression, read the first record
// found onto a shelf. The result codes are the ones every caller tests:
//   0    found; the record is on the shelf
//   253  found, but the record could not be read (the shelf is unchanged)
//   254  nothing found (the shelf is unchanged)
//   255  the search failed: malformed expression or no usable inverted file
// Once search numbers pass 9000 the session's search log is flushed after
// the look-up, so a long session does not grow it without end.
#pragma once

#include <string_view>

#include "isis/inverted_file.h"
#include "isis/search_session.h"
#include "isis/space.h"

namespace vb::isis {

inline constexpr int kFirstHitFound = 0;
inline constexpr int kFirstHitUnreadable = 253;
inline constexpr int kFirstHitNone = 254;
inline constexpr int kFirstHitSearchFailed = 255;
inline constexpr int kSearchLogFlushAfter = 9000;

// `index` is the space's inverted file, or null when it has none.
int readFirstHit(SearchSession& session, Space& space, const InvertedFile* index, int shelf,
                 std::string_view expression);

}  // namespace vb::isis
