#include "career/career_report.h"

#include "career/career_settings.h"
#include "career/g_personal_info.h"
#include "document/builtin_designs.h"
#include "document/rtf_driver.h"
#include "foundation/resources.h"
#include "isis/format_compiler.h"
#include "isis/format_evaluator.h"
#include "isis/gisis.h"

namespace vb::career {
namespace {

constexpr std::string_view kReportFormat = "career/pft602.pft";
constexpr std::string_view kReportStyles = "career/report-styles.rtfss";
constexpr std::string_view kNotifySetting = "fNotifyRtfError";

// The compiled report format, compiled once per run.
Result<std::shared_ptr<const isis::format::CompiledFormat>> reportFormat() {
    static const auto compiled = []() -> Result<std::shared_ptr<const isis::format::CompiledFormat>> {
        const auto text = resources::find(kReportFormat);
        if (!text) return Result<std::shared_ptr<const isis::format::CompiledFormat>>::failure("The report format is missing.");
        return isis::format::compileFormat(*text);
    }();
    return compiled;
}

std::string styleSheet() {
    return std::string(document::dispatchInfoStyleSheet()) + "\n" +
           std::string(resources::find(kReportStyles).value_or(""));
}

}  // namespace

CareerReport::CareerReport(foundation::Settings& settings, const foundation::Clock& clock,
                           const foundation::TextTable& texts, document::IRtfErrorReport* errorReport)
    : m_settings(settings), m_clock(clock), m_texts(texts), m_errorReport(errorReport) {}

Result<std::string> CareerReport::DesignSpec(const isis::Record& stored) const {
    const auto format = reportFormat();
    if (!format) return Result<std::string>::failure("The report format cannot be read: " + format.message());
    isis::Record prepared = stored;
    GPersonalInfo::PrepareForComposition(prepared, m_settings, m_clock, m_texts);
    isis::format::FormatEvaluator evaluator;
    return evaluator.evaluate(**format, prepared);
}

Result<std::string> CareerReport::Build(const isis::Record& stored) const {
    auto spec = DesignSpec(stored);
    if (!spec) return spec;

    document::CRtfDriver driver;
    driver.SetErrorReport(m_errorReport);
    driver.SetNotifyError(ConfFlag(m_settings, kNotifySetting, true));
    if (auto loaded = driver.LoadStyleSheetFromMemmory(styleSheet()); !loaded)
        return Result<std::string>::failure("The report style sheet cannot be read: " + loaded.error().message);
    driver.ParseFromMemmory(*spec);
    SetConfFlag(m_settings, kNotifySetting, driver.NotifyError());

    const std::string tidy = GPersonalInfo::TidyPunctuation(driver.Contents());
    return isis::GIsis::UnescapeDesignChars(isis::GIsis::UnescapeIsisChars(tidy));
}

}  // namespace vb::career
