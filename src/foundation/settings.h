// The user's persistent settings as the core sees them: named values in
// sections (the application uses "Conf" and "Mru"). Each stored value keeps
// its kind, as the Windows registry does: a 32-bit number (a DWORD, which
// also carries flags as 1/0) or a text, whose bytes are returned exactly as
// stored (a NUL written with a text comes back with it). The application
// implements this with QSettings, tests with MemorySettings.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vb::foundation {

using SettingValue = std::variant<std::int32_t, std::string>;

// Result codes of Settings::Write, as the registry reports them.
inline constexpr int kSettingsOk = 0;
inline constexpr int kSettingsSectionMissing = 2;  // "file not found": the section was never created
inline constexpr int kSettingsAccessDenied = 5;
inline constexpr int kSettingsFailed = -1;

class Settings {
public:
    virtual ~Settings() = default;
    // True when this user's settings store already exists (not the first run).
    virtual bool Exists() const = 0;
    // Creates a section (and the store); false when that is impossible.
    virtual bool CreateSection(std::string_view section) = 0;
    // The stored value; nothing when it is missing or cannot be read.
    virtual std::optional<SettingValue> Read(std::string_view section, std::string_view name) const = 0;
    // Stores a value in an existing section; a kSettings… code.
    virtual int Write(std::string_view section, std::string_view name, const SettingValue& value) = 0;
};

// Settings held in memory, for tests and for runs without a settings store.
class MemorySettings final : public Settings {
public:
    bool Exists() const override { return !m_sections.empty(); }
    bool CreateSection(std::string_view section) override;
    std::optional<SettingValue> Read(std::string_view section, std::string_view name) const override;
    int Write(std::string_view section, std::string_view name, const SettingValue& value) override;

    // A read-only store refuses to create sections and to write (access denied).
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // The values of one section, by name.
    std::map<std::string, SettingValue> Section(std::string_view section) const;

private:
    std::map<std::string, std::map<std::string, SettingValue>, std::less<>> m_sections;
    bool m_readOnly = false;
};

}  // namespace vb::foundation
