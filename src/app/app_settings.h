// The program's settings: the table of every value of section "Conf" with
// its kind, default and first-run value, the in-memory copy of the values,
// and the rules for reading and writing them through a Settings store:
//  - a missing value, or a stored number -1, reads as the default;
//  - a text is stored as a text, an empty text stores the number instead;
//  - texts of the NUL convention (the sort codes, sPath, sGuidePath and the
//    recent packages) are written with a NUL appended and read up to it;
//  - a store that cannot be read or written never stops the program:
//    defaults apply and failed writes are skipped.
// AppSettings is also the one Settings the rest of the program is given:
// reads of "Conf" values come from the in-memory copy, and every write goes
// to the copy and through to the store at once, so a value changed during a
// run (say the design-error dialog's "Don't notify me again.") is what
// SaveSettings writes at exit.
#pragma once

#include "app/open_command.h"
#include "foundation/settings.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vb::app {

inline constexpr std::string_view kConfSection = "Conf";
inline constexpr std::string_view kMruSection = "Mru";

// Values of "ordSmtpSecurity": how the connection to the mail server is
// encrypted. Plain connections are not offered: the password would travel in clear.
inline constexpr std::int32_t kSmtpStartTls = 0;
inline constexpr std::int32_t kSmtpImplicitTls = 1;

enum class SettingKind { Flag, Number, Text };

struct SettingSpec {
    std::string_view name;
    SettingKind kind;
    std::optional<foundation::SettingValue> defaultValue;   // nothing: never read
    std::optional<foundation::SettingValue> firstRunValue;  // nothing: not written at first run
    bool nulTerminated = false;
};

// Every value of "Conf", in table order.
std::span<const SettingSpec> SettingsTable();
const SettingSpec* FindSetting(std::string_view name);

// The values written on the first run, in the order they are written.
std::span<const std::string_view> FirstRunOrder();
// The values SaveSettings writes, in order.
std::span<const std::string_view> SaveOrder();

// ReadRegistryValue's answer for a missing value.
inline constexpr std::int32_t kMissing = -1;

class AppSettings final : public foundation::Settings {
public:
    explicit AppSettings(foundation::Settings& store) : m_store(store) {}

    // foundation::Settings, written through to the store.
    bool Exists() const override { return m_store.Exists(); }
    bool CreateSection(std::string_view section) override { return m_store.CreateSection(section); }
    std::optional<foundation::SettingValue> Read(std::string_view section, std::string_view name) const override;
    int Write(std::string_view section, std::string_view name, const foundation::SettingValue& value) override;

    // First-run check (creating "Conf" and "Mru" and writing the first-run
    // values when the store does not exist yet), then every "Conf" value read
    // with its default, then the open commands for "rtf" (unless the user's
    // own editor is on) and "pdf". Returns true on a first run.
    bool LoadSettings(const OpenCommandLookup& openCommands);
    // Writes the values of SaveOrder; sPath and sGuidePath from the given paths.
    void SaveSettings(const std::filesystem::path& programFile, const std::filesystem::path& dataRoot);
    void WriteFirstRunDefaults();

    foundation::SettingValue ReadSetting(std::string_view section, std::string_view name, const foundation::SettingValue& fallback) const;
    // A non-empty text is stored as a text, else the number; a kSettings… code.
    int WriteSetting(std::string_view section, std::string_view name, std::string_view text, std::int32_t number);
    // The stored value, or the number kMissing when it is missing or unreadable.
    foundation::SettingValue ReadRegistryValue(std::string_view section, std::string_view name) const;

    // The in-memory values ("Conf" names); an unknown name gives false, 0 or "".
    bool Flag(std::string_view name) const;
    std::int32_t Number(std::string_view name) const;
    std::string Text(std::string_view name) const;
    void SetFlag(std::string_view name, bool on);
    void SetNumber(std::string_view name, std::int32_t value);
    void SetText(std::string_view name, std::string value);

    // Derived at load time, never stored.
    const std::string& RtfOpenCommand() const { return m_rtfCommand; }
    bool HasRtfEditor() const { return !m_rtfCommand.empty(); }
    const std::string& PdfOpenCommand() const { return m_pdfCommand; }
    bool HasPdfViewer() const { return !m_pdfCommand.empty(); }

private:
    int WriteValue(const SettingSpec& spec, const foundation::SettingValue& value);

    foundation::Settings& m_store;
    std::map<std::string, foundation::SettingValue, std::less<>> m_values;
    std::string m_rtfCommand;
    std::string m_pdfCommand;
};

}  // namespace vb::app
