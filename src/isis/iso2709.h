// ISO-2709, the exchange format every CDS/ISIS tool reads and writes, in the
// form the reference tools give it:
//
//   leader (24)     record length (5 digits), "0000000", base address of the
//                   data (5 digits), "0004500"
//   directory       per field: tag (3 digits), length (4), start (5)
//                   relative to the base address; then "#"
//   data            each field's value followed by "#"; the record ends
//                   with one more "#"
//
// Lengths count the field's "#". The writer breaks each record into lines of
// 80 characters (LF after each, the last one shorter); the reader takes a
// record from any number of lines, so files with one record per line or with
// CR LF line ends read the same. MFNs are not part of the format: records
// read are numbered from 1 in file order.
#pragma once

#include <istream>
#include <optional>
#include <string>

#include "foundation/result.h"
#include "isis/line_reader.h"
#include "isis/record.h"

namespace vb::isis {

// The record in exchange form, line breaks included. Fails for a record the
// format cannot carry: a tag above 999, a value with a line break, a record
// longer than 99,999 characters.
Result<std::string> encodeIsoRecord(const Record& record);

class IsoReader {
public:
    explicit IsoReader(std::istream& in);
    // The next record (active, numbered from 1); nothing after the last one.
    Result<std::optional<Record>> next();

private:
    Error failure(const std::string& what) const;
    Result<Record> decode(std::string_view bytes);

    LineReader m_lines;
    std::string m_pending;  // bytes of records not yet returned, from m_used on
    std::size_t m_used = 0;
    Mfn m_nextMfn = 1;
};

}  // namespace vb::isis
