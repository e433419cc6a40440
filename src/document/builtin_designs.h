// The style sheet and design spec built into the program for the package
// report (and, for the style sheet, the career-information report).
//
// RTFSS 500 "dispatch-info": paragraph styles default/normal, title,
// narrowTitle, skill_heading, name, bigName, degree/job_title/event_name,
// place, bigBullet/bullet, smallBullet, small, big, tiny, header; character
// styles default font/null_style, big, cite/author/cursive,
// em/bold/publication_title, small, tiny, url, icon, bigIcon, title,
// narrowTitle, skill_heading, name, bigName, degree/job_title/event_name,
// place, profile, warning; cell styles light, dark, highlight.
//
// RTFSPEC 400, the package report: one table whose rows are keyed "title",
// "name", "dispatch-type", "job-title", "ref-code", "posted-in",
// "company-name", "contact-position", "contact-name", "address", "number",
// "created", "sent", in that order. Each row has a cell keyed "text" with no
// paragraph: the report inserts its first paragraph there.
#pragma once

#include <string_view>

namespace vb::document {

inline constexpr std::string_view kDispatchInfoStyleSheetResource = "document/dispatch-info.rtfss";
inline constexpr std::string_view kPackageReportSpecResource = "document/package-report.rtfspec";
inline constexpr std::string_view kPackageReportTextCell = "text";

// The text of the two resources (compiled into the program).
std::string_view dispatchInfoStyleSheet();
std::string_view packageReportSpec();

}  // namespace vb::document
