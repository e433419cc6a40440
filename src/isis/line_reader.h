// Reads a text stream line by line through a fixed-size buffer, so that a
// listing or an exchange file of any size is read with bounded memory (the
// buffer grows only for a line longer than it). Lines end with LF; a CR
// before it is dropped.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace vb::isis {

class LineReader {
public:
    explicit LineReader(std::istream& in, std::size_t bufferSize = 1 << 16);

    // The next line (valid until the next call), or false at the end of the
    // stream or on a read error.
    bool next(std::string_view& line);
    // Whether the stream failed for another reason than its end.
    bool failed() const { return m_in.bad(); }
    int lineNumber() const { return m_lineNumber; }

private:
    bool fill();

    std::istream& m_in;
    std::string m_buffer;
    std::size_t m_start = 0;  // first unread byte
    std::size_t m_end = 0;    // end of the bytes read
    bool m_atEnd = false;
    int m_lineNumber = 0;
};

}  // namespace vb::isis
