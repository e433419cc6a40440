#include "career/career_record.h"

#include "career/text_util.h"
#include "foundation/cstring.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

namespace vb::career {
namespace {

// Situation flags in the order they are tested, with their codes.
struct SituationFlag {
    Tag tag;
    int code;
};
constexpr std::array<SituationFlag, 6> kSituationFlags = {{
    {tags::kFirstJob, 0},
    {tags::kShortExperience, 1},
    {tags::kNearFifty, 2},
    {tags::kErratic, 5},
    {tags::kTimeGaps, 6},
    {tags::kMismatch, 4},
}};
constexpr int kNoSituationFlag = 3;

// Characters that separate the words of a name when taking initials.
constexpr std::u32string_view kInitialsDelimiters = U" \t\r\n,;.:*+()[]{}<>/\\~_#|\u00B7=\u00AC\"'\u00BF?\u00A1!";

char achievementCode(int index) { return static_cast<char>(kFirstAchievement + index); }

}  // namespace

bool IsEmptyOccurrence(std::string_view occurrence) {
    if (occurrence.empty()) return true;
    return foundation::IsIsisFormated(occurrence) && foundation::AllSubFieldsEmpty(occurrence);
}

bool IsEmptyRecord(const isis::Record& record) {
    for (const auto& field : record.fields()) {
        if (field.tag == tags::kGuid || field.tag == tags::kApplicationId) continue;
        if (!IsEmptyOccurrence(field.value)) return false;
    }
    return true;
}

int JobSearchSituation(const isis::Record& record) {
    for (const auto& flag : kSituationFlags) {
        const auto* value = record.occurrence(flag.tag, 1);
        if (value && !value->empty() && (*value)[0] == 't') return flag.code;
    }
    return kNoSituationFlag;
}

std::string FirstOccurrence(const isis::Record& record, Tag tag) {
    const auto* value = record.occurrence(tag, 1);
    return value ? *value : std::string();
}

std::string Initials(std::string_view forename, std::string_view surname) {
    const std::string name = std::string(forename) + " " + std::string(surname);
    std::string initials;
    bool atWordStart = true;
    for (std::size_t pos = 0; pos < name.size();) {
        const char32_t c = foundation::NextCodePoint(name, pos);
        const bool isDelimiter = kInitialsDelimiters.find(c) != std::u32string_view::npos;
        if (!isDelimiter && atWordStart) foundation::AppendCodePoint(initials, c);
        atWordStart = isDelimiter;
    }
    return initials;
}

void StoreAchievements(std::string& occurrence, std::string_view text) {
    foundation::CString stored(std::move(occurrence));
    const auto trimmed = foundation::TrimEx(text);
    const auto lines = trimmed.empty() ? std::vector<std::string>() : splitLines(trimmed);
    for (int k = 0; k < kAchievementCount; ++k) {
        std::string value = k < static_cast<int>(lines.size()) ? lines[k] : std::string();
        if (k == kAchievementCount - 1)
            for (std::size_t extra = kAchievementCount; extra < lines.size(); ++extra) value += " " + lines[extra];
        stored.SetSubField(achievementCode(k), value);
    }
    occurrence = stored.Text();
}

std::string AchievementsText(std::string_view occurrence) {
    std::vector<std::string> lines;
    for (int k = 0; k < kAchievementCount; ++k) {
        auto value = foundation::GetSubField(occurrence, achievementCode(k));
        if (!value.empty()) lines.push_back(std::move(value));
    }
    return foundation::TrimEx(join(lines, "\r\n"));
}

std::string WithoutAchievements(std::string occurrence) {
    foundation::CString text(std::move(occurrence));
    for (int k = 0; k < kAchievementCount; ++k) text.RemoveSubField(achievementCode(k));
    return text.Text();
}

std::string NewGuidText() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::random_device entropy;
    std::string text;
    for (int i = 0; i < 4; ++i) {
        auto word = static_cast<std::uint32_t>(entropy());
        for (int nibble = 7; nibble >= 0; --nibble) text += kHex[(word >> (nibble * 4)) & 0xF];
    }
    return text;
}

}  // namespace vb::career
