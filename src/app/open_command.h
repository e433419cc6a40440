// The command line of the program the desktop opens a file type with (the
// user's RTF editor, PDF viewer). On Linux: the desktop entry that
// "xdg-mime query default <mime type>" names, found in the XDG data folders,
// its Exec line with the field codes (%f %F %u %U …) removed. The command
// keeps the desktop entry's quoting; whoever runs it splits it into program
// and arguments and starts it without a shell.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::app {

class OpenCommandLookup {
public:
    virtual ~OpenCommandLookup() = default;
    // Empty when no program is registered for the extension (given without a dot).
    virtual std::string AssociatedOpenCommand(std::string_view extension) const = 0;
};

class XdgOpenCommandLookup final : public OpenCommandLookup {
public:
    std::string AssociatedOpenCommand(std::string_view extension) const override;
};

// The MIME type of a file extension the program opens ("rtf", "pdf", "html",
// "htm", "txt"), case-insensitive; empty for others.
std::string MimeTypeOfExtension(std::string_view extension);

// The Exec value of a desktop entry's [Desktop Entry] group; nothing when absent.
std::optional<std::string> DesktopEntryExec(std::string_view desktopFile);

// An Exec value with its field codes removed and "%%" turned into "%".
std::string ExecWithoutFieldCodes(std::string_view exec);

// Where a desktop-file id lives: applications/ under $XDG_DATA_HOME (else
// ~/.local/share) and each folder of $XDG_DATA_DIRS (else /usr/local/share
// and /usr/share); "-" in the id may stand for a subfolder.
std::optional<std::filesystem::path> FindDesktopFile(std::string_view id);

}  // namespace vb::app
