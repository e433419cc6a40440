// The listing of a whole master file as text, one keyed line per item:
//
//   control nxtmfn=N nxtmfb=N nxtmfp=N mftype=N reccnt=N mfcxx1=N mfcxx2=N mfcxx3=N
//   record MFN active|deleted|absent
//   xrf raw=N block=N offset=N new=0|1 modified=0|1
//   leader mfrl=N mfbwb=N mfbwp=N base=N nvf=N status=N   (not for absent)
//   field TAG LEN VALUE                                    (one per directory entry)
//   end
//   …
//   eof
//
// Lines end with LF; "#" lines are comments. Values are escaped so that the
// text is printable ASCII: "\\", "\n", "\r", "\t", "\xHH" for other control
// and non-ASCII bytes, and "\x20" for a space that starts or ends a value.
// `vbisis dump` prints this form; `vbisis load` reads it back (only the
// record, field and end lines matter for loading).
#pragma once

#include "foundation/result.h"
#include "isis/line_reader.h"
#include "isis/record.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vb::isis {

class MasterFile;

std::string escapeDumpValue(std::string_view bytes);
Result<std::string> unescapeDumpValue(std::string_view text);

// The full listing; the first line is "# canonical dump of master file NAME".
// writeMasterDump streams it record by record.
Status writeMasterDump(MasterFile& file, std::ostream& out);
Result<std::string> dumpMasterFile(MasterFile& file);

// The records of a listing one at a time, in the order given (absent
// records included), reading the stream through a bounded buffer.
class MasterDumpReader {
public:
    explicit MasterDumpReader(std::istream& in);
    // The next record; nothing after the last one.
    Result<std::optional<Record>> next();

private:
    Error failure(const std::string& what) const;

    LineReader m_lines;
    std::optional<Record> m_current;
    Mfn m_lastMfn = 0;
    bool m_ended = false;
};

// The records of a whole listing held in memory.
Result<std::vector<Record>> parseMasterDump(std::string_view text);

// Writes records in order (absent ones are left out, so their MFNs stay
// absent); stops at the first refusal.
Status writeRecords(MasterFile& file, const std::vector<Record>& records);

}  // namespace vb::isis
