#include "career/json_resume.h"

#include "career/career_record.h"
#include "career/name_parser.h"
#include "career/text_util.h"
#include "foundation/text_util.h"
#include "isis/gisis.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <tuple>

namespace vb::career {
namespace {

using nlohmann::json;

// Fields an import replaces; every other field (flags, identifiers) is kept.
constexpr std::array<Tag, 20> kCareerTags = {
    tags::kName, tags::kInitials, tags::kAddress, tags::kPhone, tags::kEmail, tags::kWebSite,
    tags::kSecondaryEducation, tags::kHigherEducation, tags::kContinuingEducation, tags::kRelatedExperience,
    tags::kProfile, tags::kJob, tags::kReference, tags::kLanguage, tags::kComputerSkill, tags::kPublication,
    tags::kMeeting, tags::kActivity, tags::kHonor, tags::kInternationalExposure,
};

constexpr std::array<std::string_view, 12> kResumeSections = {
    "basics", "work", "volunteer", "education", "awards", "certificates",
    "publications", "skills", "languages", "interests", "references", "projects",
};

constexpr std::string_view kExtension = "vitabrook";
constexpr std::string_view kMeetingType = "meeting";
constexpr std::string_view kSecondaryLevel = "secondary";

// User text as stored: reserved characters dropped, line breaks as CR LF,
// trimmed and escaped.
std::string storedText(std::string_view text) {
    return isis::GIsisFields::PrepareFieldText(join(splitLines(isis::GIsis::StripReservedChars(text)), "\r\n"));
}

// A stored value as the user typed it.
std::string readText(std::string_view stored) {
    return isis::GIsis::UnescapeDesignChars(isis::GIsis::UnescapeIsisChars(stored));
}

// ---- export -------------------------------------------------------------

// A stored value as the user typed it, with "\n" line breaks.
std::string plain(std::string_view stored) { return foundation::ReplaceString(readText(stored), "\r\n", "\n"); }

class ObjectWriter {
public:
    explicit ObjectWriter(json& target) : m_target(target) {}
    // Sets key to the plain text of a stored value, unless it is empty.
    ObjectWriter& text(const char* key, std::string_view stored) {
        if (!stored.empty()) m_target[key] = plain(stored);
        return *this;
    }
    ObjectWriter& sub(const char* key, std::string_view occurrence, char code) { return text(key, foundation::GetSubField(occurrence, code)); }

private:
    json& m_target;
};

std::string fullName(std::string_view occurrence) {
    std::vector<std::string> parts;
    for (char code : {'d', 'n', 'a', 's'}) {
        auto part = foundation::GetSubField(occurrence, code);
        if (!part.empty()) parts.push_back(std::move(part));
    }
    return join(parts, " ");
}

std::string score(std::string_view occurrence, char value, char outOf) {
    auto text = foundation::GetSubField(occurrence, value);
    const auto scale = foundation::GetSubField(occurrence, outOf);
    if (!scale.empty()) text += "/" + scale;
    return text;
}

json highlights(std::string_view occurrence) {
    json list = json::array();
    for (int k = 0; k < kAchievementCount; ++k) {
        const auto value = foundation::GetSubField(occurrence, static_cast<char>(kFirstAchievement + k));
        if (!value.empty()) list.push_back(plain(value));
    }
    return list;
}

void putEnd(json& item, std::string_view stored) {
    if (!stored.empty() && readText(stored) != kPresent) item["endDate"] = plain(stored);
}

json exportBasics(const isis::Record& record) {
    json basics = json::object();
    ObjectWriter writer(basics);
    writer.text("name", fullName(FirstOccurrence(record, tags::kName)));
    writer.text("email", FirstOccurrence(record, tags::kEmail));
    writer.text("url", FirstOccurrence(record, tags::kWebSite));
    writer.text("summary", FirstOccurrence(record, tags::kProfile));

    json phones = json::array();
    for (auto phone : record.occurrences(tags::kPhone)) {
        json item = json::object();
        ObjectWriter(item).sub("type", phone, 't').sub("number", phone, 'z');
        if (!item.empty()) phones.push_back(item);
    }
    if (!phones.empty()) {
        if (phones[0].contains("number")) basics["phone"] = phones[0]["number"];
        basics[kExtension]["phones"] = phones;
    }

    if (const auto* address = record.occurrence(tags::kAddress, 1)) {
        json location = json::object();
        ObjectWriter(location).sub("address", *address, 's').sub("postalCode", *address, 'z').sub("city", *address, 'v')
            .sub("region", *address, 'p');
        const auto country = plain(foundation::GetSubField(*address, 'c'));
        const bool isCode = country.size() == 2 && std::all_of(country.begin(), country.end(), [](unsigned char c) {
                                return std::isupper(c);
                            });
        if (!country.empty()) location[isCode ? "countryCode" : "country"] = country;
        if (!location.empty()) basics["location"] = location;
    }
    return basics;
}

json exportExperience(std::string_view occurrence, bool isJob) {
    json item = json::object();
    ObjectWriter writer(item);
    if (isJob) {
        writer.sub("name", occurrence, 'c').sub("position", occurrence, 'j').sub("startDate", occurrence, 'b')
            .sub("summary", occurrence, 'e');
        putEnd(item, foundation::GetSubField(occurrence, 'f'));
    } else {
        writer.sub("organization", occurrence, 'c').sub("startDate", occurrence, 'b').sub("summary", occurrence, 'n');
        putEnd(item, foundation::GetSubField(occurrence, 'e'));
    }
    const auto achievements = highlights(occurrence);
    if (!achievements.empty()) item["highlights"] = achievements;
    const auto heading = foundation::GetSubField(occurrence, 'a');
    if (!heading.empty()) item[isJob ? "skillHeading" : "position"] = plain(heading);
    return item;
}

json exportEducation(std::string_view occurrence, bool secondary) {
    json item = json::object();
    ObjectWriter(item).sub("institution", occurrence, 'c').sub("studyType", occurrence, 'b').sub("endDate", occurrence, 'a');
    ObjectWriter(item).text("score", score(occurrence, 'g', 'o'));
    if (!secondary) ObjectWriter(item).text("majorScore", score(occurrence, 'm', 'n'));
    if (secondary) item["level"] = kSecondaryLevel;
    return item;
}

template <class Make>
void exportList(json& resume, const char* section, const isis::Record& record, Tag tag, Make make) {
    for (auto occurrence : record.occurrences(tag)) {
        if (IsEmptyOccurrence(occurrence)) continue;
        json item = make(occurrence);
        if (!item.empty()) resume[section].push_back(std::move(item));
    }
}

// ---- import -------------------------------------------------------------

// Reads a document, remembering the first problem with its location.
class DocumentReader {
public:
    bool failed() const { return m_error.has_value(); }
    const std::string& error() const { return *m_error; }

    void fail(const std::string& path, const std::string& problem) {
        if (!m_error) m_error = (path.starts_with('.') ? path.substr(1) : path) + " " + problem;
    }

    // A text value ("" when absent or null); numbers are taken as text.
    std::string text(const json& object, const char* key, const std::string& path) {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) return {};
        if (it->is_string()) return it->get<std::string>();
        if (it->is_number()) return it->dump();
        fail(path + "." + key, "must be a text.");
        return {};
    }

    // The items of an array value (none when absent).
    std::vector<const json*> items(const json& object, const char* key, const std::string& path, bool ofObjects) {
        std::vector<const json*> result;
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) return result;
        if (!it->is_array()) {
            fail(path + "." + key, "must be a list.");
            return result;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& item = (*it)[i];
            if (ofObjects ? !item.is_object() : !(item.is_string() || item.is_number())) {
                fail(path + "." + key + "[" + std::to_string(i) + "]", ofObjects ? "must be an object." : "must be a text.");
                continue;
            }
            result.push_back(&item);
        }
        return result;
    }

    const json* object(const json& parent, std::string_view key, const std::string& path) {
        const auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return nullptr;
        if (!it->is_object()) {
            fail(path + "." + std::string(key), "must be an object.");
            return nullptr;
        }
        return &*it;
    }

private:
    std::optional<std::string> m_error;
};

std::string itemPath(const char* section, std::size_t index) { return std::string(section) + "[" + std::to_string(index) + "]"; }

// Builds one occurrence sub-field by sub-field, storing user text escaped.
class OccurrenceBuilder {
public:
    OccurrenceBuilder& add(char code, std::string_view text) {
        m_text += '^';
        m_text += code;
        m_text += storedText(text);
        return *this;
    }
    OccurrenceBuilder& achievements(const std::vector<std::string>& lines) {
        if (lines.empty()) return *this;
        std::vector<std::string> stored;
        for (const auto& line : lines) stored.push_back(storedText(foundation::ReplaceString(foundation::ReplaceString(line, "\r", " "), "\n", " ")));
        StoreAchievements(m_text, join(stored, "\r\n"));
        return *this;
    }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// A JSON Resume date ("2019", "2019-05", "2019-05-01") as a year; other texts as typed.
std::string yearOf(std::string_view date) {
    const auto value = foundation::TrimEx(date);
    const bool isoDate = value.size() >= 4 && std::all_of(value.begin(), value.begin() + 4, [](unsigned char c) {
                             return std::isdigit(c);
                         }) && (value.size() == 4 || value[4] == '-');
    return isoDate ? value.substr(0, 4) : value;
}

std::pair<std::string, std::string> splitScore(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return {foundation::TrimEx(text), ""};
    return {foundation::TrimEx(text.substr(0, slash)), foundation::TrimEx(text.substr(slash + 1))};
}

// The name sub-fields: the parser's parts when they hold every word of the
// text ("Bell, Ann Marie" read as surname, forenames), otherwise the whole
// text as the forename, so nothing is lost or garbled.
void addNameParts(OccurrenceBuilder& builder, std::string_view text, std::string* initials = nullptr) {
    CNameParser parser;
    parser.Parse(text);
    std::vector<std::string> parts;
    for (const auto* part : {&parser.Treatment(), &parser.Forename(), &parser.Surname(), &parser.Suffix()})
        if (!part->empty()) parts.push_back(*part);
    auto sortedWords = [](std::string_view words) {
        std::vector<std::string> list = splitWords(words, " \t\r\n,");
        std::sort(list.begin(), list.end());
        return list;
    };
    const bool sameOrder = join(parts, " ") == join(splitWords(text), " ");
    const bool reordered = !parser.IsWeird() && sortedWords(join(parts, " ")) == sortedWords(text);
    const bool faithful = sameOrder || reordered;
    const std::string forename = faithful ? parser.Forename() : foundation::TrimEx(text);
    const std::string surname = faithful ? parser.Surname() : std::string();
    builder.add('d', faithful ? parser.Treatment() : "").add('n', forename).add('a', surname).add('s', faithful ? parser.Suffix() : "");
    if (initials) *initials = Initials(forename, surname);
}

std::vector<std::string> texts(DocumentReader& reader, const json& object, const char* key, const std::string& path) {
    std::vector<std::string> result;
    for (const auto* item : reader.items(object, key, path, false))
        result.push_back(item->is_string() ? item->get<std::string>() : item->dump());
    return result;
}

void importBasics(DocumentReader& reader, const json& basics, isis::Record& record) {
    const std::string path = "basics";
    const auto name = reader.text(basics, "name", path);
    if (!foundation::TrimEx(name).empty()) {
        OccurrenceBuilder builder;
        std::string initials;
        addNameParts(builder, name, &initials);
        record.add(tags::kName, builder.text());
        record.add(tags::kInitials, storedText(initials));
    }
    for (auto [key, tag] : {std::pair{"email", tags::kEmail}, {"url", tags::kWebSite}, {"summary", tags::kProfile}}) {
        const auto value = storedText(reader.text(basics, key, path));
        if (!value.empty()) record.add(tag, value);
    }

    const json* extension = reader.object(basics, kExtension, path);
    const auto phones = extension ? reader.items(*extension, "phones", path + ".vitabrook", true) : std::vector<const json*>();
    for (std::size_t i = 0; i < phones.size(); ++i) {
        const auto phonePath = path + ".vitabrook." + itemPath("phones", i);
        record.add(tags::kPhone, OccurrenceBuilder()
                                     .add('t', reader.text(*phones[i], "type", phonePath))
                                     .add('z', reader.text(*phones[i], "number", phonePath))
                                     .text());
    }
    const auto phone = reader.text(basics, "phone", path);
    if (phones.empty() && !foundation::TrimEx(phone).empty()) record.add(tags::kPhone, OccurrenceBuilder().add('t', "").add('z', phone).text());

    if (const json* location = reader.object(basics, "location", path)) {
        const auto locationPath = path + ".location";
        auto country = reader.text(*location, "country", locationPath);
        if (foundation::TrimEx(country).empty()) country = reader.text(*location, "countryCode", locationPath);
        OccurrenceBuilder address;
        address.add('s', reader.text(*location, "address", locationPath))
            .add('z', reader.text(*location, "postalCode", locationPath))
            .add('v', reader.text(*location, "city", locationPath))
            .add('p', reader.text(*location, "region", locationPath))
            .add('c', country);
        if (!IsEmptyOccurrence(address.text())) record.add(tags::kAddress, address.text());
    }
}

// End year of an experience: "Present" when the document gives none.
std::string endYear(DocumentReader& reader, const json& item, const std::string& path) {
    const auto end = yearOf(reader.text(item, "endDate", path));
    return end.empty() ? std::string(kPresent) : end;
}

void importWork(DocumentReader& reader, const json& resume, isis::Record& record) {
    const auto work = reader.items(resume, "work", "", true);
    for (std::size_t i = 0; i < work.size(); ++i) {
        const auto& item = *work[i];
        const auto path = itemPath("work", i);
        record.add(tags::kJob, OccurrenceBuilder()
                                   .add('a', reader.text(item, "skillHeading", path))
                                   .add('b', yearOf(reader.text(item, "startDate", path)))
                                   .add('c', reader.text(item, "name", path))
                                   .add('e', reader.text(item, "summary", path))
                                   .add('f', endYear(reader, item, path))
                                   .add('j', reader.text(item, "position", path))
                                   .achievements(texts(reader, item, "highlights", path))
                                   .text());
    }
    const auto volunteer = reader.items(resume, "volunteer", "", true);
    for (std::size_t i = 0; i < volunteer.size(); ++i) {
        const auto& item = *volunteer[i];
        const auto path = itemPath("volunteer", i);
        record.add(tags::kRelatedExperience, OccurrenceBuilder()
                                                 .add('a', reader.text(item, "position", path))
                                                 .add('b', yearOf(reader.text(item, "startDate", path)))
                                                 .add('c', reader.text(item, "organization", path))
                                                 .add('e', endYear(reader, item, path))
                                                 .add('n', reader.text(item, "summary", path))
                                                 .achievements(texts(reader, item, "highlights", path))
                                                 .text());
    }
}

void importEducation(DocumentReader& reader, const json& resume, isis::Record& record) {
    const auto education = reader.items(resume, "education", "", true);
    for (std::size_t i = 0; i < education.size(); ++i) {
        const auto& item = *education[i];
        const auto path = itemPath("education", i);
        auto degree = foundation::TrimEx(reader.text(item, "studyType", path));
        const auto area = foundation::TrimEx(reader.text(item, "area", path));
        if (!area.empty()) degree = degree.empty() ? area : degree + " in " + area;
        const auto [gpa, outOf] = splitScore(reader.text(item, "score", path));
        const bool secondary = reader.text(item, "level", path) == kSecondaryLevel;
        OccurrenceBuilder builder;
        builder.add('a', yearOf(reader.text(item, "endDate", path))).add('b', degree).add('c', reader.text(item, "institution", path));
        builder.add('g', gpa);
        if (!secondary) {
            const auto [majorGpa, majorOutOf] = splitScore(reader.text(item, "majorScore", path));
            builder.add('m', majorGpa).add('n', majorOutOf);
        }
        builder.add('o', outOf);
        record.add(secondary ? tags::kSecondaryEducation : tags::kHigherEducation, builder.text());
    }
    const auto certificates = reader.items(resume, "certificates", "", true);
    for (std::size_t i = 0; i < certificates.size(); ++i) {
        const auto& item = *certificates[i];
        const auto path = itemPath("certificates", i);
        record.add(tags::kContinuingEducation, OccurrenceBuilder()
                                                   .add('a', yearOf(reader.text(item, "date", path)))
                                                   .add('b', reader.text(item, "name", path))
                                                   .add('c', reader.text(item, "issuer", path))
                                                   .add('h', reader.text(item, "duration", path))
                                                   .text());
    }
}

void importOthers(DocumentReader& reader, const json& resume, isis::Record& record) {
    const auto references = reader.items(resume, "references", "", true);
    for (std::size_t i = 0; i < references.size(); ++i) {
        const auto& item = *references[i];
        const auto path = itemPath("references", i);
        OccurrenceBuilder builder;
        addNameParts(builder, reader.text(item, "name", path));
        builder.add('c', reader.text(item, "company", path))
            .add('j', reader.text(item, "position", path))
            .add('p', reader.text(item, "phone", path))
            .add('e', reader.text(item, "email", path));
        record.add(tags::kReference, builder.text());
    }
    for (auto [section, tag] : {std::pair{"languages", tags::kLanguage}, {"skills", tags::kComputerSkill}}) {
        const auto list = reader.items(resume, section, "", true);
        const char* nameKey = tag == tags::kLanguage ? "language" : "name";
        const char* levelKey = tag == tags::kLanguage ? "fluency" : "level";
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto path = itemPath(section, i);
            record.add(tag, OccurrenceBuilder()
                                .add('t', reader.text(*list[i], nameKey, path))
                                .add('z', reader.text(*list[i], levelKey, path))
                                .text());
        }
    }
    const auto publications = reader.items(resume, "publications", "", true);
    for (std::size_t i = 0; i < publications.size(); ++i) {
        const auto& item = *publications[i];
        const auto path = itemPath("publications", i);
        record.add(tags::kPublication, OccurrenceBuilder()
                                           .add('a', reader.text(item, "authors", path))
                                           .add('d', reader.text(item, "name", path))
                                           .add('s', reader.text(item, "publisher", path))
                                           .add('z', reader.text(item, "summary", path))
                                           .text());
    }
    const auto projects = reader.items(resume, "projects", "", true);
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const auto& item = *projects[i];
        const auto path = itemPath("projects", i);
        if (reader.text(item, "type", path) != kMeetingType) continue;
        const auto roles = texts(reader, item, "roles", path);
        record.add(tags::kMeeting, OccurrenceBuilder()
                                       .add('a', reader.text(item, "name", path))
                                       .add('d', yearOf(reader.text(item, "startDate", path)))
                                       .add('l', reader.text(item, "location", path))
                                       .add('p', join(roles, ", "))
                                       .text());
    }
    for (auto [section, key, tag] : {std::tuple{"interests", "name", tags::kActivity}, {"awards", "title", tags::kHonor}}) {
        const auto list = reader.items(resume, section, "", true);
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto value = storedText(reader.text(*list[i], key, itemPath(section, i)));
            if (!value.empty()) record.add(tag, value);
        }
    }
    if (const json* extension = reader.object(resume, kExtension, "")) {
        for (const auto& value : texts(reader, *extension, "internationalExposure", "vitabrook")) {
            const auto stored = storedText(value);
            if (!stored.empty()) record.add(tags::kInternationalExposure, stored);
        }
    }
}

}  // namespace

std::string ExportJsonResume(const isis::Record& record) {
    json resume = json::object();
    resume["$schema"] = "https://raw.githubusercontent.com/jsonresume/resume-schema/v1.0.0/schema.json";
    resume["basics"] = exportBasics(record);
    exportList(resume, "work", record, tags::kJob, [](std::string_view o) { return exportExperience(o, true); });
    exportList(resume, "volunteer", record, tags::kRelatedExperience, [](std::string_view o) { return exportExperience(o, false); });
    exportList(resume, "education", record, tags::kSecondaryEducation, [](std::string_view o) { return exportEducation(o, true); });
    exportList(resume, "education", record, tags::kHigherEducation, [](std::string_view o) { return exportEducation(o, false); });
    exportList(resume, "certificates", record, tags::kContinuingEducation, [](std::string_view o) {
        json item = json::object();
        ObjectWriter(item).sub("name", o, 'b').sub("issuer", o, 'c').sub("date", o, 'a').sub("duration", o, 'h');
        return item;
    });
    exportList(resume, "awards", record, tags::kHonor, [](std::string_view o) { return json{{"title", plain(o)}}; });
    exportList(resume, "publications", record, tags::kPublication, [](std::string_view o) {
        json item = json::object();
        ObjectWriter(item).sub("name", o, 'd').sub("publisher", o, 's').sub("summary", o, 'z').sub("authors", o, 'a');
        return item;
    });
    exportList(resume, "skills", record, tags::kComputerSkill, [](std::string_view o) {
        json item = json::object();
        ObjectWriter(item).sub("name", o, 't').sub("level", o, 'z');
        return item;
    });
    exportList(resume, "languages", record, tags::kLanguage, [](std::string_view o) {
        json item = json::object();
        ObjectWriter(item).sub("language", o, 't').sub("fluency", o, 'z');
        return item;
    });
    exportList(resume, "interests", record, tags::kActivity, [](std::string_view o) { return json{{"name", plain(o)}}; });
    exportList(resume, "references", record, tags::kReference, [](std::string_view o) {
        json item = json::object();
        ObjectWriter(item).text("name", fullName(o)).sub("position", o, 'j').sub("company", o, 'c').sub("phone", o, 'p')
            .sub("email", o, 'e');
        return item;
    });
    exportList(resume, "projects", record, tags::kMeeting, [](std::string_view o) {
        json item = {{"type", kMeetingType}};
        ObjectWriter(item).sub("name", o, 'a').sub("startDate", o, 'd').sub("location", o, 'l');
        const auto involvement = plain(foundation::GetSubField(o, 'p'));
        if (!involvement.empty()) item["roles"] = json::array({involvement});
        return item;
    });
    json exposure = json::array();
    for (auto o : record.occurrences(tags::kInternationalExposure))
        if (!o.empty()) exposure.push_back(plain(o));
    if (!exposure.empty()) resume[kExtension]["internationalExposure"] = exposure;
    return resume.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

namespace {

// A record without any job-search situation flag (a first import) gets all
// six, so that every reader sees the same situation: a first job when the
// document lists no work, the ordinary situation otherwise. Flags the
// current record already has stay as the user chose them.
void writeMissingSituationFlags(isis::Record& record) {
    for (Tag tag = tags::kFirstJob; tag <= tags::kMismatch; ++tag)
        if (record.occurrenceCount(tag) > 0) return;
    const bool noWork = record.occurrenceCount(tags::kJob) == 0;
    for (Tag tag = tags::kFirstJob; tag <= tags::kMismatch; ++tag)
        record.add(tag, tag == tags::kFirstJob && noWork ? "t" : "nil");
}

// Line and column (1-based) of a byte offset of text.
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t offset) {
    const auto before = text.substr(0, std::min(offset, text.size()));
    const auto lastBreak = before.rfind('\n');
    const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const int column = static_cast<int>(lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak);
    return {line, column};
}

Error errorAt(std::string_view text, std::size_t offset, const std::string& problem) {
    const auto [line, column] = lineAndColumn(text, offset);
    Error failure;
    failure.line = line;
    failure.column = column;
    failure.message = problem + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ").";
    return failure;
}

// A résumé nests a few levels; far deeper nesting is a damaged or hostile
// file, refused before it is parsed (the parsed tree would cost memory and
// time out of all proportion to the file).
constexpr int kMaxNesting = 64;

// The offset of the first "[" or "{" nested deeper than kMaxNesting.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The document as a tree, or where and why it cannot be read.
Result<json> parseDocument(std::string_view text) {
    if (const auto deep = tooDeepAt(text))
        return errorAt(text, *deep, "The file nests lists or objects more than " + std::to_string(kMaxNesting) +
                                        " levels deep");
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& error) {
        // error.byte is 1-based and may point just past the end.
        return errorAt(text, error.byte == 0 ? 0 : error.byte - 1, "The file is not valid JSON");
    } catch (const json::out_of_range& error) {
        // A number beyond the range of doubles ("1e400"); the message quotes it.
        const std::string what = error.what();
        const auto open = what.find('\'');
        const auto close = what.rfind('\'');
        const std::string number = open < close ? what.substr(open + 1, close - open - 1) : std::string();
        const auto at = number.empty() ? std::string_view::npos : text.find(number);
        const std::string problem = "The file holds a number too large to read" + (number.empty() ? "" : ", " + number);
        if (at == std::string_view::npos) return Result<json>::failure(problem + ".");
        return errorAt(text, at, problem);
    }
}

}  // namespace

Result<isis::Record> ImportJsonResume(std::string_view text, const isis::Record& current) {
    auto parsed = parseDocument(text);
    if (!parsed) return parsed.error();
    const json& resume = *parsed;
    const bool isResume = resume.is_object() && std::any_of(kResumeSections.begin(), kResumeSections.end(), [&](auto section) {
                              return resume.contains(section);
                          });
    if (!isResume)
        return Result<isis::Record>::failure(
            "The file is not a JSON Resume document: it has none of the sections basics, work, education, skills and the like.");

    isis::Record record = current;
    for (Tag tag : kCareerTags) record.remove(tag);
    DocumentReader reader;
    if (const json* basics = reader.object(resume, "basics", "")) importBasics(reader, *basics, record);
    importWork(reader, resume, record);
    importEducation(reader, resume, record);
    importOthers(reader, resume, record);
    if (reader.failed()) return Result<isis::Record>::failure("The JSON Resume document cannot be read: " + reader.error());
    writeMissingSituationFlags(record);
    return record;
}

}  // namespace vb::career
