#include "app/data_root.h"

namespace vb::app {

namespace fs = std::filesystem;

std::optional<std::string> DataDirOption(const std::vector<std::string>& args) {
    constexpr std::string_view kOption = "--data-dir";
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == kOption) return i + 1 < args.size() ? args[i + 1] : std::string();
        if (arg.substr(0, kOption.size() + 1) == "--data-dir=") return std::string(arg.substr(kOption.size() + 1));
    }
    return std::nullopt;
}

fs::path ResolveDataRoot(const std::vector<std::string>& args, const char* environmentValue, const fs::path& perUserFolder) {
    fs::path root = perUserFolder;
    if (auto option = DataDirOption(args); option && !option->empty()) root = *option;
    else if (environmentValue && *environmentValue) root = environmentValue;
    std::error_code error;
    fs::path absolute = fs::absolute(root, error);
    return error ? root : absolute.lexically_normal();
}

}  // namespace vb::app
