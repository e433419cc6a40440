// The career-information report: the stored record's prepared copy
// formatted with the report format (PFT 602, a design spec) and built into
// RTF by the design-spec driver with the dispatch-info style sheet, then
// tidied and unescaped. Design errors go to the caller's error report while
// the setting fNotifyRtfError is on; the user's "don't notify me again"
// choice is stored back into that setting.
#pragma once

#include "document/rtf_error.h"
#include "foundation/clock.h"
#include "foundation/result.h"
#include "foundation/settings.h"
#include "foundation/text_table.h"
#include "isis/record.h"

#include <string>

namespace vb::career {

class CareerReport {
public:
    CareerReport(foundation::Settings& settings, const foundation::Clock& clock, const foundation::TextTable& texts,
                 document::IRtfErrorReport* errorReport = nullptr);

    // The RTF document of a stored career record.
    Result<std::string> Build(const isis::Record& stored) const;

    // The design spec the report format gives for a stored record (what the
    // driver receives).
    Result<std::string> DesignSpec(const isis::Record& stored) const;

private:
    foundation::Settings& m_settings;
    const foundation::Clock& m_clock;
    const foundation::TextTable& m_texts;
    document::IRtfErrorReport* m_errorReport;
};

}  // namespace vb::career
