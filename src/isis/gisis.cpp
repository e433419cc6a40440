#include "isis/gisis.h"

#include "foundation/text_util.h"
#include "isis/record_text.h"

#include <array>
#include <utility>

namespace vb::isis {

namespace {


constexpr std::array<std::pair<char, char>, 6> kEngineEscapes = {{
    {'#', 30}, {'<', 29}, {'>', 28}, {'\'', 27}, {'|', 26}, {'"', 25},
}};
constexpr std::array<std::pair<char, char>, 3> kDesignEscapes = {{{'(', 20}, {')', 19}, {'=', 18}}};

template <std::size_t N>
std::string translate(std::string_view text, const std::array<std::pair<char, char>, N>& table, bool escape) {
    std::string out(text);
    for (char& c : out)
        for (const auto& [plain, stored] : table)
            if (c == (escape ? plain : stored)) {
                c = escape ? stored : plain;
                break;
            }
    return out;
}

constexpr std::string_view kSection = "\xC2\xA7";  // "§" in UTF-8

}  // namespace

namespace GIsis {

foundation::CStringList ReadOccurrences(const Space& space, int shelf, Tag tag) {
    foundation::CStringList list;
    if (shelf < 0 || shelf >= space.shelfCount()) return list;
    for (std::string_view value : space.record(shelf).occurrences(tag)) list.AddTail(std::string(value));
    return list;
}

Status ReplaceOccurrences(Space& space, int shelf, Tag tag, const foundation::CStringList& list) {
    std::string command = "d";
    command += std::to_string(tag);
    if (Status deleted = space.fieldUpdate(shelf, command); !deleted) return deleted;
    return AddOccurrences(space, shelf, tag, list);
}

Status AddOccurrences(Space& space, int shelf, Tag tag, const foundation::CStringList& list) {
    Status first;
    for (const std::string& item : list.Items()) {
        Status added = AddOccurrence(space, shelf, item, tag);
        if (!added && first) first = added;
    }
    return first;
}

Status AddOccurrence(Space& space, int shelf, std::string_view text, Tag tag) {
    std::string command = "a";
    command += std::to_string(tag);
    command += kSection;
    command += text;
    command += kSection;
    return space.fieldUpdate(shelf, command);
}

Status CopyOccurrences(const Space& source, int sourceShelf, Tag sourceTag, Space& target, int targetShelf,
                       Tag targetTag) {
    Status first;
    for (const std::string& item : ReadOccurrences(source, sourceShelf, sourceTag).Items()) {
        if (item.empty()) continue;
        Status added = AddOccurrence(target, targetShelf, item, targetTag);
        if (!added && first) first = added;
    }
    return first;
}

std::string_view UpdateDelimiter() { return kUpdateDelimiter; }

std::string StripReservedChars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^') continue;
        if (text.substr(i, kSection.size()) == kSection) {
            i += kSection.size() - 1;
            continue;
        }
        out += text[i];
    }
    return out;
}

bool HasReservedChars(std::string_view text) {
    return text.find('^') != std::string_view::npos || text.find(kSection) != std::string_view::npos;
}

std::string EscapeIsisChars(std::string_view text) { return translate(text, kEngineEscapes, true); }
std::string UnescapeIsisChars(std::string_view text) { return translate(text, kEngineEscapes, false); }
std::string EscapeDesignChars(std::string_view text) { return translate(text, kDesignEscapes, true); }
std::string UnescapeDesignChars(std::string_view text) { return translate(text, kDesignEscapes, false); }

}  // namespace GIsis

namespace GIsisFields {

std::string PrepareFieldText(std::string_view text) {
    return GIsis::EscapeDesignChars(GIsis::EscapeIsisChars(foundation::TrimEx(text)));
}

}  // namespace GIsisFields

}  // namespace vb::isis
