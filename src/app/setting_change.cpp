#include "app/setting_change.h"

#include "foundation/gstring.h"

namespace vb::app {

int ChangeSetting(AppSettings& settings, std::string_view name, const foundation::SettingValue& value) {
    const SettingSpec* spec = FindSetting(name);
    if (!spec) return foundation::kSettingsFailed;
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        if (spec->kind == SettingKind::Text) return foundation::kSettingsFailed;
        if (spec->kind == SettingKind::Flag) settings.SetFlag(name, *number != 0);
        else settings.SetNumber(name, *number);
        return settings.WriteSetting(kConfSection, name, "", spec->kind == SettingKind::Flag ? (*number != 0) : *number);
    }
    if (spec->kind != SettingKind::Text) return foundation::kSettingsFailed;
    const std::string& text = std::get<std::string>(value);
    settings.SetText(name, text);
    return settings.WriteSetting(kConfSection, name, spec->nulTerminated ? foundation::GString::AppendNul(text) : text, 0);
}

}  // namespace vb::app
