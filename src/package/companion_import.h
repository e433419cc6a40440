// The companion job-search program hands one job record to this program as
// a small text file and starts it with "-jfcpkg FILE". The file (UTF-8, at
// most 64 KiB) holds one "name=value" line per value; blank lines and lines
// starting with "#" or "[" are ignored, names are matched exactly, a value
// runs to the end of its line, and a missing value reads as empty:
//   strJobType       "DIRECT SOLICITATION" or "WANT AD" (any letter case)
//   strJobTitle strRefCode strJobSource      job data (want ads only)
//   strCoName strConTitle strConName         company, contact position, contact name
//   strCoAddrStreet strCoAddrCity strCoAddrState strCoAddrZip strCoCountry
// After a package has been created from it, the program writes
//   strPkgName=<full path of the package folder>
// into the same file (replacing an earlier strPkgName line), where the
// companion program picks it up; the other lines stay as they were.
#pragma once

#include "foundation/result.h"
#include "package/package_data.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vb::package {

using JobRecord = std::map<std::string, std::string, std::less<>>;

inline constexpr std::size_t kLargestJobRecordFile = 64 * 1024;

// The values of a job-record text (see above).
JobRecord ParseJobRecord(std::string_view text);
// Reads a job-record file; fails for a missing, unreadable or oversized file.
Result<JobRecord> ReadJobRecordFile(const std::filesystem::path& file);

// The address block: street, "\n" city, ", " state, " " ZIP code, "\n"
// country, each separator only with its value; trimmed at both ends.
std::string CompanionAddress(const JobRecord& record);

// What the wizard starts with: kind 4 or 5 and the facts, cleaned like
// typed ones. Nothing when the record is empty or its job type unknown.
struct CompanionPackage {
    int kind = kNoPackage;
    CompanyFacts facts;
};
std::optional<CompanionPackage> PackageFromJobRecord(const JobRecord& record);

// Writes "strPkgName=folder" into the job-record file, atomically; a file
// that does not exist is not created.
Status ReportPackageFolder(const std::filesystem::path& file, const std::filesystem::path& packageFolder);

}  // namespace vb::package
