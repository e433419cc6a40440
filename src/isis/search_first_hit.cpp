#include "isis/search_first_hit.h"

namespace vb::isis {

int readFirstHit(SearchSession& session, Space& space, const InvertedFile* index, int shelf,
                 std::string_view expression) {
    if (!index) return kFirstHitSearchFailed;
    auto number = session.search(*index, expression);
    if (!number || *number < 1) return kFirstHitSearchFailed;
    int code = kFirstHitNone;
    if (!session.lastMfns().empty())
        code = space.read(shelf, session.lastMfns().front()) ? kFirstHitFound : kFirstHitUnreadable;
    if (*number > kSearchLogFlushAfter) session.flushLog();
    return code;
}

}  // namespace vb::isis
