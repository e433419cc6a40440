#include "isis/format_pieces.h"

namespace vb::isis::format {
namespace {

std::string cutLikeTheRenderBuffer(std::string text) {
    if (std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    if (text.size() > kPieceResultLimit) text.resize(kPieceResultLimit);
    return text;
}

}  // namespace

Result<std::string> formatRecordPieces(std::string_view format, const Record& record, FormatEvaluator& evaluator,
                                       FormatMemo& memo, FormatCache& cache) {
    std::string joined;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = format.find(kPieceSeparator, start);
        const std::string_view piece = format.substr(start, end == std::string_view::npos ? end : end - start);
        const std::string key(piece);
        if (memo.Exists(key)) {
            joined += memo.Item(key);
        } else {
            auto compiled = cache.compile(piece);
            if (!compiled.ok()) return compiled.error();
            auto result = evaluator.evaluate(**compiled, record);
            if (!result.ok()) return result.error();
            std::string cut = cutLikeTheRenderBuffer(std::move(*result));
            joined += cut;
            memo.Add(key, std::move(cut));
        }
        if (end == std::string_view::npos) return joined;
        start = end + kPieceSeparator.size();
    }
}

}  // namespace vb::isis::format
