// The package report: a one-page RTF summary of a package (name, kind,
// company facts, number of companies, dates), built from the built-in
// design spec "package-report" with the "dispatch-info" style sheet. Each
// keyed row of its table gets its first paragraph here; rows a kind does not
// show are removed (database companies: title, name, number, created and
// sent; one typed company also dispatch-type, company-name and address; want
// ads every row).
#pragma once

#include "document/rtf_error.h"
#include "foundation/fecha.h"
#include "foundation/result.h"
#include "foundation/text_table.h"
#include "package/package_data.h"

#include <string>

namespace vb::package {

inline constexpr int kTextReportTitle = 36004, kTextWantAd = 36005, kTextSolicitation = 36006, kTextJobTitle = 36007,
                     kTextPostedIn = 36008, kTextCompanyName = 36009, kTextContactPosition = 36010,
                     kTextContactName = 36011, kTextAddress = 36012, kTextNumber = 36013, kTextCreated = 36014,
                     kTextPrinted = 36015, kTextNeverPrinted = 36016;

Result<std::string> BuildPackageReport(const PackageData& package, const foundation::TextTable& texts,
                                       const foundation::DateFormatter& dates,
                                       document::IRtfErrorReport* errorReport = nullptr);

}  // namespace vb::package
