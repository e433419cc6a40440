#include "app/app_settings.h"

#include "foundation/gstring.h"

#include <array>

namespace vb::app {

using foundation::SettingValue;

namespace {

SettingValue On() { return std::int32_t{1}; }
SettingValue Off() { return std::int32_t{0}; }
SettingValue Num(std::int32_t n) { return n; }
SettingValue Str(std::string_view s) { return std::string(s); }

using K = SettingKind;
using std::nullopt;

const std::array<SettingSpec, 34> kTable = {{
    {"fNotifyRtfError", K::Flag, On(), nullopt},
    {"WarnOnSemanticMistakes", K::Flag, On(), nullopt},
    {"fSonidos", K::Flag, On(), Num(1)},
    {"fTrucos", K::Flag, On(), Num(1)},
    {"ordUltTruco", K::Number, Num(1), Num(1)},
    {"pOrden", K::Number, Num(715), Num(715)},
    {"fWizardHelpAutoOn", K::Flag, On(), nullopt},
    {"fSortWorkExperience", K::Flag, On(), nullopt},
    {"fSortRelatedExperience", K::Flag, On(), nullopt},
    {"sSortWorkExperienceBy", K::Text, Str("f"), nullopt, true},
    {"sSortRelatedExperienceBy", K::Text, Str("e"), nullopt, true},
    {"fSortWorkExperienceReversed", K::Flag, Off(), nullopt},
    {"fSortRelatedExperienceReversed", K::Flag, Off(), nullopt},
    {"fChronoReversed", K::Flag, On(), nullopt},
    {"fEmphasizeCoverLetter", K::Flag, Off(), nullopt},
    {"ordMainHeight", K::Number, Num(0), Num(6930)},
    {"ordMainWidth", K::Number, Num(0), Num(9525)},
    {"ordMainLeft", K::Number, Num(0), Num(0)},
    {"ordMainTop", K::Number, Num(0), Num(180)},
    {"sAffiliateId", K::Text, Str(""), nullopt},
    {"fUserDefinedExternalEditor", K::Flag, Off(), Num(0)},
    {"sUserDefinedExternalEditor", K::Text, Str("nil"), Str("nil")},
    {"Acrobat", K::Flag, Off(), nullopt},
    {"IE55", K::Flag, Off(), nullopt},
    {"fInicial", K::Number, nullopt, Num(1)},
    {"sPath", K::Text, nullopt, nullopt, true},
    {"sGuidePath", K::Text, nullopt, nullopt, true},
    {"fCareerInfoUpgraded", K::Flag, Off(), nullopt},
    // Set in Preferences and written there at once, so never saved at exit.
    // The mail password is not here: it lives in the desktop's keyring.
    {"sSmtpHost", K::Text, Str(""), nullopt},
    {"ordSmtpPort", K::Number, Num(587), nullopt},
    {"ordSmtpSecurity", K::Number, Num(0), nullopt},  // kSmtpStartTls or kSmtpImplicitTls
    {"sSmtpUser", K::Text, Str(""), nullopt},
    {"sCompanyDatabase", K::Text, Str(""), nullopt},  // master file; empty: the edition's own
    {"sSpellingLanguage", K::Text, Str("English (American)"), nullopt},
}};

constexpr std::array<std::string_view, 11> kFirstRunOrder = {
    "fSonidos", "fTrucos", "ordUltTruco", "fInicial", "pOrden", "sUserDefinedExternalEditor",
    "fUserDefinedExternalEditor", "ordMainTop", "ordMainLeft", "ordMainHeight", "ordMainWidth"};

constexpr std::array<std::string_view, 25> kSaveOrder = {
    "Acrobat", "IE55", "fUserDefinedExternalEditor", "sUserDefinedExternalEditor", "pOrden", "fSonidos",
    "fWizardHelpAutoOn", "fTrucos", "ordUltTruco", "fNotifyRtfError", "fSortWorkExperience",
    "fSortRelatedExperience", "fSortWorkExperienceReversed", "fSortRelatedExperienceReversed",
    "sSortWorkExperienceBy", "sSortRelatedExperienceBy", "fChronoReversed", "fEmphasizeCoverLetter",
    "ordMainTop", "ordMainLeft", "ordMainHeight", "ordMainWidth", "sPath", "sGuidePath", "WarnOnSemanticMistakes"};

// A stored value of the wrong kind for its setting reads as the default.
bool FitsKind(const SettingSpec& spec, const SettingValue& value) {
    return std::holds_alternative<std::string>(value) == (spec.kind == SettingKind::Text);
}

}  // namespace

std::span<const SettingSpec> SettingsTable() { return kTable; }

const SettingSpec* FindSetting(std::string_view name) {
    for (const auto& spec : SettingsTable())
        if (spec.name == name) return &spec;
    return nullptr;
}

std::span<const std::string_view> FirstRunOrder() { return kFirstRunOrder; }
std::span<const std::string_view> SaveOrder() { return kSaveOrder; }

bool AppSettings::LoadSettings(const OpenCommandLookup& openCommands) {
    bool firstRun = false;
    if (!m_store.Exists() && m_store.CreateSection(kConfSection) && m_store.CreateSection(kMruSection)) {
        WriteFirstRunDefaults();
        firstRun = true;
    }
    for (const auto& spec : SettingsTable()) {
        if (!spec.defaultValue) continue;
        SettingValue value = ReadSetting(kConfSection, spec.name, *spec.defaultValue);
        if (!FitsKind(spec, value)) value = *spec.defaultValue;
        if (spec.nulTerminated) value = foundation::GString::CutAtNul(std::get<std::string>(value));
        m_values[std::string(spec.name)] = std::move(value);
    }
    m_rtfCommand = Flag("fUserDefinedExternalEditor") ? std::string() : openCommands.AssociatedOpenCommand("rtf");
    m_pdfCommand = openCommands.AssociatedOpenCommand("pdf");
    return firstRun;
}

std::optional<SettingValue> AppSettings::Read(std::string_view section, std::string_view name) const {
    if (section == kConfSection)
        if (auto found = m_values.find(name); found != m_values.end()) return found->second;
    return m_store.Read(section, name);
}

int AppSettings::Write(std::string_view section, std::string_view name, const SettingValue& value) {
    if (section == kConfSection)
        if (const SettingSpec* spec = FindSetting(name); spec && spec->defaultValue && FitsKind(*spec, value)) {
            SettingValue kept = value;
            if (spec->nulTerminated) kept = foundation::GString::CutAtNul(std::get<std::string>(value));
            m_values[std::string(name)] = std::move(kept);
        }
    return m_store.Write(section, name, value);
}

void AppSettings::WriteFirstRunDefaults() {
    for (auto name : FirstRunOrder()) {
        const SettingSpec* spec = FindSetting(name);
        WriteValue(*spec, *spec->firstRunValue);
    }
}

void AppSettings::SaveSettings(const std::filesystem::path& programFile, const std::filesystem::path& dataRoot) {
    m_values["sPath"] = programFile.string();
    m_values["sGuidePath"] = (dataRoot / "i18n/US/help-system/guide/").string();
    for (auto name : SaveOrder()) {
        const SettingSpec* spec = FindSetting(name);
        auto found = m_values.find(name);
        if (found != m_values.end()) WriteValue(*spec, found->second);
    }
}

int AppSettings::WriteValue(const SettingSpec& spec, const SettingValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return WriteSetting(kConfSection, spec.name, "", *number);
    const std::string& text = std::get<std::string>(value);
    return WriteSetting(kConfSection, spec.name, spec.nulTerminated ? foundation::GString::AppendNul(text) : text, 0);
}

SettingValue AppSettings::ReadSetting(std::string_view section, std::string_view name, const SettingValue& fallback) const {
    SettingValue value = ReadRegistryValue(section, name);
    const auto* number = std::get_if<std::int32_t>(&value);
    return number && *number == kMissing ? fallback : value;
}

int AppSettings::WriteSetting(std::string_view section, std::string_view name, std::string_view text, std::int32_t number) {
    return text.empty() ? m_store.Write(section, name, number) : m_store.Write(section, name, std::string(text));
}

SettingValue AppSettings::ReadRegistryValue(std::string_view section, std::string_view name) const {
    return m_store.Read(section, name).value_or(kMissing);
}

bool AppSettings::Flag(std::string_view name) const { return Number(name) != 0; }

std::int32_t AppSettings::Number(std::string_view name) const {
    auto found = m_values.find(name);
    const auto* number = found == m_values.end() ? nullptr : std::get_if<std::int32_t>(&found->second);
    return number ? *number : 0;
}

std::string AppSettings::Text(std::string_view name) const {
    auto found = m_values.find(name);
    const auto* text = found == m_values.end() ? nullptr : std::get_if<std::string>(&found->second);
    return text ? *text : std::string();
}

void AppSettings::SetFlag(std::string_view name, bool on) { m_values[std::string(name)] = std::int32_t{on ? 1 : 0}; }
void AppSettings::SetNumber(std::string_view name, std::int32_t value) { m_values[std::string(name)] = value; }
void AppSettings::SetText(std::string_view name, std::string value) { m_values[std::string(name)] = std::move(value); }

}  // namespace vb::app
