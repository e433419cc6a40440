// Settings kept with QSettings: organisation "Quenmark", application
// "Vitabrook" (the registry key HKEY_CURRENT_USER\Software\Quenmark\Vitabrook
// on Windows, ~/.config/Quenmark/Vitabrook.conf on Linux), sections as
// groups. Each value is stored with its kind, as the text "dword:<number>"
// or "sz:<text>"; a value without either prefix (edited by hand) reads as a
// text. Sections exist once the file does (or when created in this run).
// A settings file that is missing or cannot be read gives no values. Writes
// are collected and saved by Sync() or when the object goes away (saving
// after each value costs a file rewrite and flush per value at shut-down).
#pragma once

#include "foundation/settings.h"

#include <QSet>
#include <QSettings>
#include <QString>

namespace vb::app {

class QtSettings final : public foundation::Settings {
public:
    // The user's settings.
    QtSettings();
    // Settings in an INI file of that path (tests, portable installs).
    explicit QtSettings(const QString& iniFile);

    bool Exists() const override;
    bool CreateSection(std::string_view section) override;
    std::optional<foundation::SettingValue> Read(std::string_view section, std::string_view name) const override;
    int Write(std::string_view section, std::string_view name, const foundation::SettingValue& value) override;

    // Saves the collected writes; false when the file could not be written.
    bool Sync();
    QString FileName() const { return m_settings.fileName(); }

private:
    bool HasSection(const QString& section) const;

    mutable QSettings m_settings;
    QSet<QString> m_createdSections;
};

}  // namespace vb::app
