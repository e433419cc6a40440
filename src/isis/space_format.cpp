#include "isis/format_cache.h"
#include "isis/format_evaluator.h"
#include "isis/format_master_database.h"
#include "isis/space.h"

namespace vb::isis {

Status Space::setDisplayFormat(std::string_view format) {
    auto compiled = format::sharedFormatCache().compile(format);
    if (!compiled) return compiled.error();
    m_displayFormat = std::move(compiled.value());
    return {};
}

Result<std::string> Space::formatRecord(int shelf, const InvertedFile* invertedFile) {
    if (Status valid = checkShelf(shelf); !valid) return valid.error();
    if (!m_displayFormat) return Error{base().filename().string() + ": no display format is set"};
    format::MasterFormatDatabase database(*m_master, invertedFile);
    format::FormatEvaluator evaluator(&database);
    return evaluator.evaluate(*m_displayFormat, record(shelf));
}

}  // namespace vb::isis
