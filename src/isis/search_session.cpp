#include "isis/search_session.h"

namespace vb::isis {

Result<int> SearchSession::search(const InvertedFile& file, std::string_view expression) {
    auto result = SearchEngine(file).run(expression);
    if (!result) return result.error();
    m_last = std::move(*result);
    ++m_lastNumber;
    m_log.push_back({m_lastNumber, std::string(expression), m_last.mfns.size(), m_last.hits.size()});
    return m_lastNumber;
}

}  // namespace vb::isis
