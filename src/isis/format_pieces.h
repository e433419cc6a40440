// FormatRecordPieces: a design's format text is a list of display formats
// separated by "{}"; each piece is formatted against the record and the
// results are joined with nothing between them. A memo keeps each piece's
// result by the piece's text, so that pieces shared by several designs are
// formatted once for one record state; the caller owns the memo and clears
// it when the record changes.
//
// Like the engine's rendering buffer, each piece's result is cut at the
// first NUL byte and to kPieceResultLimit characters.
#pragma once

#include <string>
#include <string_view>

#include "foundation/collections.h"
#include "foundation/result.h"
#include "isis/format_cache.h"
#include "isis/format_evaluator.h"
#include "isis/record.h"

namespace vb::isis::format {

inline constexpr std::string_view kPieceSeparator = "{}";
inline constexpr std::size_t kPieceResultLimit = 65'000 - 1;  // 65,000-byte buffer with its NUL

// Results of format pieces for one record state, keyed by piece text.
using FormatMemo = foundation::CMemoMap<std::string, std::string>;

// The pieces' results joined, or the first piece's compile or evaluation
// error.
Result<std::string> formatRecordPieces(std::string_view format, const Record& record, FormatEvaluator& evaluator,
                                       FormatMemo& memo, FormatCache& cache = sharedFormatCache());

}  // namespace vb::isis::format
