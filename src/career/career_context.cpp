#include "career/career_context.h"

#include "career/text_util.h"
#include "foundation/resources.h"

#include <charconv>
#include <chrono>
#include <ctime>

namespace vb::career {

bool MemorySettings::flag(std::string_view name, bool fallback) const {
    const auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second == "1";
}

std::string MemorySettings::text(std::string_view name, std::string_view fallback) const {
    const auto it = m_values.find(name);
    return it == m_values.end() ? std::string(fallback) : it->second;
}

void MemorySettings::setFlag(std::string_view name, bool value) { m_values.insert_or_assign(std::string(name), value ? "1" : "0"); }

void MemorySettings::setText(std::string_view name, std::string value) {
    m_values.insert_or_assign(std::string(name), std::move(value));
}

int SystemClock::currentYear() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

BuiltInTexts::BuiltInTexts() {
    const auto table = resources::find("strings/en-US.txt");
    if (!table) return;
    for (const auto& line : splitLines(*table)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        int number = 0;
        if (tab == std::string::npos || std::from_chars(line.data(), line.data() + tab, number).ec != std::errc()) continue;
        std::string text;
        for (std::size_t i = tab + 1; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                const char next = line[++i];
                text += next == 'n' ? '\n' : next == 't' ? '\t' : next;
            } else {
                text += line[i];
            }
        }
        m_texts[number] = std::move(text);
    }
}

std::string BuiltInTexts::text(int number) const {
    const auto it = m_texts.find(number);
    return it == m_texts.end() ? std::string() : it->second;
}

}  // namespace vb::career
