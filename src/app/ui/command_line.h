// The program's start option: the command line (without the data-folder
// and set-up options) trimmed and in lower case must equal one option
// exactly; anything else, two options included, means no option.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb::app::ui {

enum class StartOption {
    None,             // show the tip of the day when tips are on
    CareerWizard,     // "-cid"
    CompanionImport,  // "-jfcpkg" or "-jfcpkg FILE"
    NewPackage,       // "-newpp"
};

StartOption parseStartOption(std::string_view commandLine);

// The command line of the start option: the arguments joined by blanks,
// leaving out "--data-dir DIR", "--company-db PATH" (or with "=") and
// "--check-setup".
std::string startCommandLine(const std::vector<std::string>& arguments);

// The job-record file of "-jfcpkg FILE" (the rest of the line, trimmed);
// empty without one.
std::string companionJobFile(std::string_view commandLine);

// The company database named by "--company-db PATH" or "--company-db=PATH";
// empty when none is.
std::string companyDatabaseOption(const std::vector<std::string>& arguments);

}  // namespace vb::app::ui
