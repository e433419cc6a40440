#include "career/career_settings.h"

#include "foundation/gstring.h"

#include <cstdint>

namespace vb::career {
namespace {

constexpr std::int32_t kMissingNumber = -1;

}  // namespace

bool ConfFlag(const foundation::Settings& settings, std::string_view name, bool fallback) {
    const auto value = settings.Read(kConfSection, name);
    if (!value) return fallback;
    if (const auto* number = std::get_if<std::int32_t>(&*value)) return *number == kMissingNumber ? fallback : *number != 0;
    return fallback;
}

std::string ConfText(const foundation::Settings& settings, std::string_view name, std::string_view fallback) {
    const auto value = settings.Read(kConfSection, name);
    if (!value) return std::string(fallback);
    if (const auto* text = std::get_if<std::string>(&*value)) return foundation::GString::CutAtNul(*text);
    return std::string(fallback);
}

bool SetConfFlag(foundation::Settings& settings, std::string_view name, bool on) {
    return settings.Write(kConfSection, name, std::int32_t{on ? 1 : 0}) == foundation::kSettingsOk;
}

}  // namespace vb::career
