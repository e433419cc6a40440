// Field selection tables (FST) and stop-word lists: which keys a record
// gives its inverted file. An FST line is "ID TECHNIQUE FORMAT" — blanks or
// tabs between the parts, the format (a display format) the rest of the line.
// The line's format output becomes keys by its technique (fst_keys.h); every
// key is posted with the line's ID.
#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/result.h"
#include "foundation/text_numbers.h"

namespace vb::isis {

struct FstLine {
    int id = 0;         // 0..65535, stored in every posting the line makes
    int technique = 0;  // 0..8
    std::string format;
};

class FieldSelectionTable {
public:
    // Parses FST text (LF or CR LF lines; blank lines are skipped). An error
    // names the 1-based line.
    static Result<FieldSelectionTable> parse(std::string_view text);

    const std::vector<FstLine>& lines() const { return m_lines; }

private:
    std::vector<FstLine> m_lines;
};

// Words the word techniques (4 and 8) leave out: one word a line, compared
// after upper-casing.
class StopWords {
public:
    StopWords() = default;
    static StopWords parse(std::string_view text);

    bool contains(std::string_view upperCaseWord) const;
    bool empty() const { return m_words.size() == 0; }

private:
    // Most words are no stop word: a bit per (length, first byte, last byte)
    // that some stop word has turns them away before the table is searched.
    static std::size_t shapeBit(std::string_view word);
    std::bitset<4096> m_shapes;
    foundation::TextNumbers m_words;

};

}  // namespace vb::isis
