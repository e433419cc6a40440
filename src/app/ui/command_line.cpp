#include "app/ui/command_line.h"

#include <algorithm>
#include <cctype>

namespace vb::app::ui {

StartOption parseStartOption(std::string_view commandLine) {
    const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    const auto first = std::find_if(commandLine.begin(), commandLine.end(), notBlank);
    const auto last = std::find_if(commandLine.rbegin(), commandLine.rend(), notBlank).base();
    std::string option(first, first < last ? last : first);
    std::transform(option.begin(), option.end(), option.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (option == "-cid") return StartOption::CareerWizard;
    if (option == "-jfcpkg" || option.starts_with("-jfcpkg ")) return StartOption::CompanionImport;
    if (option == "-newpp") return StartOption::NewPackage;
    return StartOption::None;
}

std::string companionJobFile(std::string_view commandLine) {
    const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
    std::string_view rest(std::find_if(commandLine.begin(), commandLine.end(), notBlank), commandLine.end());
    if (rest.size() < 8 || !std::equal(rest.begin(), rest.begin() + 7, "-jfcpkg", [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        }))
        return {};
    rest.remove_prefix(7);
    if (rest.empty() || !std::isspace(static_cast<unsigned char>(rest.front()))) return {};
    const auto first = std::find_if(rest.begin(), rest.end(), notBlank);
    const auto last = std::find_if(rest.rbegin(), rest.rend(), notBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string companyDatabaseOption(const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i].starts_with("--company-db=")) return arguments[i].substr(13);
        if (arguments[i] == "--company-db" && i + 1 < arguments.size()) return arguments[i + 1];
    }
    return {};
}

std::string startCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--check-setup" || argument.starts_with("--data-dir=") ||
            argument.starts_with("--company-db="))
            continue;
        if (argument == "--data-dir" || argument == "--company-db") {
            ++i;  // and its path
            continue;
        }
        if (!line.empty()) line += ' ';
        line += argument;
    }
    return line;
}

}  // namespace vb::app::ui
