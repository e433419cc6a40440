#include "package/companion_import.h"

#include "document/file_io.h"
#include "foundation/file_system.h"
#include "foundation/text_util.h"
#include "package/new_package.h"

#include <algorithm>
#include <cctype>

namespace vb::package {
namespace {

constexpr std::string_view kPackageFolderValue = "strPkgName";

std::string value(const JobRecord& record, std::string_view name) {
    const auto found = record.find(name);
    return found == record.end() ? std::string() : found->second;
}

std::string upperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The lines of a text, without their line ends.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

}  // namespace

JobRecord ParseJobRecord(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    JobRecord record;
    for (std::string_view line : linesOf(text)) {
        const std::string trimmed = foundation::TrimEx(line);
        if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == '[') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        record[foundation::TrimEx(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
    return record;
}

Result<JobRecord> ReadJobRecordFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return Error{error.message()};
    if (size > kLargestJobRecordFile) return Error{"the file is larger than a job record can be"};
    const auto text = document::readTextFile(file);
    if (!text) return Error{"the file cannot be read"};
    return ParseJobRecord(*text);
}

std::string CompanionAddress(const JobRecord& record) {
    std::string address = value(record, "strCoAddrStreet");
    const std::pair<std::string_view, std::string_view> parts[] = {
        {"\r\n", "strCoAddrCity"}, {", ", "strCoAddrState"}, {" ", "strCoAddrZip"}, {"\r\n", "strCoCountry"}};
    for (const auto& [separator, name] : parts) {
        const std::string part = value(record, name);
        if (!part.empty()) address += std::string(separator) + part;
    }
    return foundation::TrimEx(address);
}

std::optional<CompanionPackage> PackageFromJobRecord(const JobRecord& record) {
    static constexpr std::string_view kNames[] = {
        "strJobType", "strJobTitle", "strRefCode",     "strJobSource",   "strCoName",    "strConTitle",
        "strConName", "strCoAddrStreet", "strCoAddrCity", "strCoAddrState", "strCoAddrZip", "strCoCountry"};
    if (std::all_of(std::begin(kNames), std::end(kNames), [&](std::string_view name) { return value(record, name).empty(); }))
        return std::nullopt;
    const std::string type = upperAscii(value(record, "strJobType"));
    CompanionPackage package;
    if (type == "DIRECT SOLICITATION") package.kind = kCompanionSolicitation;
    else if (type == "WANT AD") package.kind = kCompanionWantAd;
    else return std::nullopt;
    CompanyFacts facts;
    facts.jobTitle = value(record, "strJobTitle");
    facts.refCode = value(record, "strRefCode");
    facts.postedIn = value(record, "strJobSource");
    facts.companyName = value(record, "strCoName");
    facts.contactPosition = value(record, "strConTitle");
    facts.contactName = value(record, "strConName");
    facts.address = CompanionAddress(record);
    package.facts = FactsForKind(package.kind, CleanFacts(facts));
    return package;
}

Status ReportPackageFolder(const std::filesystem::path& file, const std::filesystem::path& packageFolder) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return Status::failure("no job-record file");
    const auto text = document::readTextFile(file);
    if (!text) return Status::failure("the job-record file cannot be read");
    std::string rewritten;
    for (std::string_view line : linesOf(*text)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && foundation::TrimEx(line.substr(0, equals)) == kPackageFolderValue) continue;
        rewritten.append(line).append("\n");
    }
    rewritten += std::string(kPackageFolderValue) + "=" + packageFolder.string() + "\n";
    return foundation::GFileSystem::WriteTextFile(file, rewritten);
}

}  // namespace vb::package
