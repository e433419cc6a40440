// The searches of one engine session: every search gets the next number
// (from 1) and is written to the session's search log; the result of the
// last search stays available as its MFN list and its hit (posting) list.
// The log only grows until it is flushed; record look-ups flush it once
// numbers pass 9000 (see record_lookup.h). Numbers keep growing after a flush.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/result.h"
#include "isis/search_engine.h"

namespace vb::isis {

struct SearchLogEntry {
    int number = 0;
    std::string expression;
    std::size_t records = 0;
    std::size_t hits = 0;
};

class SearchSession {
public:
    // Runs a search; its number, or an error (then no number is used up).
    Result<int> search(const InvertedFile& file, std::string_view expression);

    int lastNumber() const { return m_lastNumber; }
    const std::vector<Mfn>& lastMfns() const { return m_last.mfns; }
    const PostingList& lastHits() const { return m_last.hits; }

    const std::vector<SearchLogEntry>& log() const { return m_log; }
    void flushLog() { m_log.clear(); }

private:
    int m_lastNumber = 0;
    SearchResult m_last;
    std::vector<SearchLogEntry> m_log;
};

}  // namespace vb::isis
