// Applies a field selection table to records: runs each line's display
// format on the record and posts the keys its technique makes with the
// record's MFN and the line's id. Logically deleted and absent records give
// no keys. The formats are compiled once, by the display-format language.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/result.h"
#include "isis/fst_table.h"
#include "isis/inverted_posting.h"
#include "isis/key_folding.h"
#include "isis/record.h"

namespace vb::isis {

// One line's format, compiled: the text it prints for a record.
class FstFormat {
public:
    virtual ~FstFormat() = default;
    virtual Result<std::string> run(const Record& record) = 0;
};

using FstFormatCompiler = std::function<Result<std::unique_ptr<FstFormat>>(std::string_view format)>;
using FstKeySink = std::function<Status(std::string_view key, const Posting& posting)>;

class FstIndexer {
public:
    // Compiles every line's format; an error names the line.
    static Result<FstIndexer> create(FieldSelectionTable table, StopWords stopWords,
                                     const FstFormatCompiler& compiler, KeyFolding folding = KeyFolding::Isis);

    // Gives every key of the record to the sink, line by line.
    Status index(const Record& record, const FstKeySink& sink);

private:
    struct CompiledLine {
        FstLine line;
        std::unique_ptr<FstFormat> format;
    };
    FstIndexer() = default;

    std::vector<CompiledLine> m_lines;
    StopWords m_stopWords;
    KeyFolding m_folding = KeyFolding::Isis;
};

}  // namespace vb::isis
