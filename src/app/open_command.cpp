#include "app/open_command.h"

#include "app/process_output.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vb::app {

namespace fs = std::filesystem;

std::string MimeTypeOfExtension(std::string_view extension) {
    static const std::pair<std::string_view, std::string_view> kTypes[] = {
        {"rtf", "application/rtf"}, {"pdf", "application/pdf"}, {"html", "text/html"},
        {"htm", "text/html"},       {"txt", "text/plain"},
    };
    for (auto [ext, mime] : kTypes)
        if (foundation::EqualsNoCase(ext, extension)) return std::string(mime);
    return {};
}

std::optional<std::string> DesktopEntryExec(std::string_view desktopFile) {
    bool inEntry = false;
    for (const auto& rawLine : foundation::Parse(desktopFile, "\n")) {
        std::string line = foundation::TrimEx(rawLine);
        if (!line.empty() && line.front() == '[') {
            inEntry = line == "[Desktop Entry]";
        } else if (inEntry && line.rfind("Exec", 0) == 0) {
            std::string rest = foundation::LTrimEx(std::string_view(line).substr(4));
            if (!rest.empty() && rest.front() == '=') return foundation::TrimEx(std::string_view(rest).substr(1));
        }
    }
    return std::nullopt;
}

std::string ExecWithoutFieldCodes(std::string_view exec) {
    std::string out;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        if (exec[i] != '%' || i + 1 == exec.size()) {
            out += exec[i];
        } else if (exec[++i] == '%') {
            out += '%';
        }
        // Any other "%x" is a field code (or a deprecated one) and is dropped.
    }
    // Dropping a code may leave doubled or trailing blanks.
    std::string squeezed;
    for (char c : out)
        if (!(c == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += c;
    return foundation::TrimEx(squeezed);
}

std::optional<fs::path> FindDesktopFile(std::string_view id) {
    std::vector<fs::path> bases;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome) bases.emplace_back(dataHome);
    else if (home && *home) bases.push_back(fs::path(home) / ".local/share");
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    for (const auto& dir : foundation::Parse(dirs, ":"))
        if (!dir.empty()) bases.emplace_back(dir);

    // "kde4-foo.desktop" may be applications/kde4/foo.desktop.
    std::vector<std::string> candidates{std::string(id)};
    for (std::size_t dash = id.find('-'); dash != std::string_view::npos; dash = id.find('-', dash + 1)) {
        std::string nested(id);
        nested[dash] = '/';
        candidates.push_back(nested);
    }
    std::error_code error;
    for (const auto& base : bases)
        for (const auto& candidate : candidates)
            if (fs::is_regular_file(base / "applications" / candidate, error)) return base / "applications" / candidate;
    return std::nullopt;
}

std::string XdgOpenCommandLookup::AssociatedOpenCommand(std::string_view extension) const {
    std::string mime = MimeTypeOfExtension(extension);
    if (mime.empty()) return {};
    auto output = RunForOutput({"xdg-mime", "query", "default", mime});
    if (!output) return {};
    auto lines = foundation::Parse(*output, "\n");
    std::string id = lines.empty() ? std::string() : foundation::TrimEx(lines.front());
    if (id.empty() || id.find('/') != std::string::npos) return {};
    auto file = FindDesktopFile(id);
    if (!file) return {};
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    auto exec = DesktopEntryExec(content.str());
    return exec ? ExecWithoutFieldCodes(*exec) : std::string();
}

}  // namespace vb::app
