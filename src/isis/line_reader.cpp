#include "isis/line_reader.h"

#include <cstring>

namespace vb::isis {

LineReader::LineReader(std::istream& in, std::size_t bufferSize) : m_in(in), m_buffer(bufferSize, '\0') {}

// Moves the unread bytes to the front (growing the buffer when they fill
// it) and reads more after them.
bool LineReader::fill() {
    if (m_atEnd) return false;
    const std::size_t unread = m_end - m_start;
    if (m_start > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_start, unread);
    m_start = 0;
    m_end = unread;
    if (m_end == m_buffer.size()) m_buffer.resize(m_buffer.size() * 2);
    m_in.read(m_buffer.data() + m_end, static_cast<std::streamsize>(m_buffer.size() - m_end));
    const auto got = static_cast<std::size_t>(m_in.gcount());
    m_end += got;
    if (got == 0 || !m_in) m_atEnd = true;
    return got > 0;
}

bool LineReader::next(std::string_view& line) {
    std::size_t searched = m_start;
    for (;;) {
        const void* lf = std::memchr(m_buffer.data() + searched, '\n', m_end - searched);
        if (lf) {
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(lf) - m_buffer.data());
            line = std::string_view(m_buffer.data() + m_start, at - m_start);
            m_start = at + 1;
            break;
        }
        const std::size_t offset = m_end - m_start;
        if (!fill()) {
            if (m_start == m_end) return false;
            line = std::string_view(m_buffer.data() + m_start, m_end - m_start);  // last line without LF
            m_start = m_end;
            break;
        }
        searched = m_start + offset;
    }
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++m_lineNumber;
    return true;
}

}  // namespace vb::isis
