#include "isis/fst_format.h"

#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"

namespace vb::isis {

namespace {

class DisplayFstFormat : public FstFormat {
public:
    DisplayFstFormat(std::shared_ptr<const format::CompiledFormat> compiled, format::FormatDatabase* database)
        : m_compiled(std::move(compiled)), m_evaluator(database) {}

    Result<std::string> run(const Record& record) override { return m_evaluator.evaluate(*m_compiled, record); }

private:
    std::shared_ptr<const format::CompiledFormat> m_compiled;
    format::FormatEvaluator m_evaluator;
};

}  // namespace

FstFormatCompiler displayFormatCompiler(format::FormatDatabase* database) {
    return [database](std::string_view text) -> Result<std::unique_ptr<FstFormat>> {
        auto compiled = format::compileFormat(text);
        if (!compiled) return compiled.error();
        return std::unique_ptr<FstFormat>(std::make_unique<DisplayFstFormat>(std::move(*compiled), database));
    };
}

}  // namespace vb::isis
