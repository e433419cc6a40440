#include "isis/fst_indexer.h"

#include "isis/fst_keys.h"

namespace vb::isis {

Result<FstIndexer> FstIndexer::create(FieldSelectionTable table, StopWords stopWords,
                                      const FstFormatCompiler& compiler, KeyFolding folding) {
    FstIndexer indexer;
    indexer.m_folding = folding;
    indexer.m_stopWords = std::move(stopWords);
    for (const FstLine& line : table.lines()) {
        auto format = compiler(line.format);
        if (!format)
            return Error{"Field selection line " + std::to_string(line.id) + " has a bad format: " + format.message()};
        indexer.m_lines.push_back({line, std::move(*format)});
    }
    return indexer;
}

Status FstIndexer::index(const Record& record, const FstKeySink& sink) {
    if (record.status() != RecordStatus::Active) return {};
    for (CompiledLine& compiled : m_lines) {
        auto output = compiled.format->run(record);
        if (!output)
            return Status::failure("Record " + std::to_string(record.mfn()) + ", field selection line " +
                                   std::to_string(compiled.line.id) + ": " + output.message());
        const Status given = forEachFstKey(*output, compiled.line.technique, m_stopWords, m_folding,
                                           [&](std::string_view key, int occurrence, int count) {
                                               return sink(key, Posting{record.mfn(), compiled.line.id, occurrence, count});
                                           });
        if (!given) return given;
    }
    return {};
}

}  // namespace vb::isis
