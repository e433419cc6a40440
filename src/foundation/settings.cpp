#include "foundation/settings.h"

namespace vb::foundation {

bool MemorySettings::CreateSection(std::string_view section) {
    if (m_readOnly) return false;
    m_sections.try_emplace(std::string(section));
    return true;
}

std::optional<SettingValue> MemorySettings::Read(std::string_view section, std::string_view name) const {
    auto found = m_sections.find(section);
    if (found == m_sections.end()) return std::nullopt;
    auto value = found->second.find(std::string(name));
    if (value == found->second.end()) return std::nullopt;
    return value->second;
}

int MemorySettings::Write(std::string_view section, std::string_view name, const SettingValue& value) {
    auto found = m_sections.find(section);
    if (found == m_sections.end()) return kSettingsSectionMissing;
    if (m_readOnly) return kSettingsAccessDenied;
    found->second[std::string(name)] = value;
    return kSettingsOk;
}

std::map<std::string, SettingValue> MemorySettings::Section(std::string_view section) const {
    auto found = m_sections.find(section);
    return found == m_sections.end() ? std::map<std::string, SettingValue>() : found->second;
}

}  // namespace vb::foundation
