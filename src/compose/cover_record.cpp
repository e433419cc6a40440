/*
 * Builds the record a cover-letter design is formatted against. Career fields are copied from the
 * prepared record with word-ending dots removed, and the distinct skill headings are added.
 * Package facts are escaped by storedFact the way career fields are stored. The package kind
 * chooses placeholders or typed facts and adds the want-ad fields only for a want ad; the date and
 * country are always written.
 */
#include "compose/cover_record.h"

#include "career/career_record.h"
#include "document/rtf_text.h"
#include "foundation/text_util.h"
#include "foundation/utf8.h"
#include "isis/gisis.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace vb::compose {
namespace {

namespace ct = cover_tags;
namespace tags = career::tags;

// Any byte of 0x80 or above counts as part of a word, so a dot followed by a UTF-8 letter is kept.
bool isWordChar(unsigned char c) { return std::isalnum(c) || c >= 0x80; }

std::string lowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Works code point by code point rather than byte by byte.
    for (std::size_t pos = 0; pos < text.size();) foundation::AppendCodePoint(out, foundation::ToLowerChar(foundation::NextCodePoint(text, pos)));
    return out;
}

// Upper-cases each ASCII letter that follows a non-letter ASCII character and lowers the rest, so
// "MARTES, 5 DE MARZO" becomes "Martes, 5 De Marzo". Bytes of 0x80 and above stay as they are and
// do not end a word.
std::string properCase(std::string_view text) {
    std::string out(text);
    bool start = true;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            c = static_cast<char>(start ? std::toupper(u) : std::tolower(u));
            start = false;
        } else if (u < 0x80) {
            start = true;
        }
    }
    return out;
}

// Package facts are typed text: they enter the record as the career fields
// do (reserved characters dropped, both escapes, RTF's own characters
// escaped), so that the composed letter shows them as typed.
std::string storedFact(std::string_view text) {
    return isis::GIsis::EscapeDesignChars(isis::GIsis::EscapeIsisChars(
        document::escapeRtfText(isis::GIsis::StripReservedChars(foundation::TrimEx(text)))));
}

// The distinct non-empty skill headings of the experience, lower-cased, in
// descending order.
std::vector<std::string> skillHeadings(const isis::Record& prepared) {
    // std::greater orders the set descending and merges headings that agree after dot removal and
    // lower-casing, so "Sales Mgr." and "sales mgr" give one heading.
    std::set<std::string, std::greater<>> headings;
    for (isis::Tag tag : {tags::kRelatedExperience, tags::kJob})
        for (std::string_view occurrence : prepared.occurrences(tag)) {
            std::string heading = foundation::TrimEx(foundation::GetSubField(occurrence, 'a'));
            if (!heading.empty()) headings.insert(lowerCase(RemoveWordEndDots(heading)));
        }
    return {headings.begin(), headings.end()};
}

}  // namespace

// A letter standing alone before the dot: an initial ("Jane Q. Doe") or the
// last letter of an abbreviation written with dots ("B.A.", "U.S.").
bool endsInitial(std::string_view text, std::size_t dot) {
    // In "Jane Q. Doe" the dot at 6 follows Q and a blank, so it stays. In "Mgr." the dot at 3
    // follows r, then g, then M, so it goes.
    if (dot == 0 || !std::isalpha(static_cast<unsigned char>(text[dot - 1]))) return false;
    if (dot == 1) return true;
    const char before = text[dot - 2];
    // The ^ test accepts a letter right after a subfield code, as in "^aB.".
    return before == ' ' || before == '.' || (dot >= 3 && text[dot - 3] == '^');
}

std::string RemoveWordEndDots(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A dot at the end of the text, or before a blank or punctuation, ends a word; in "3.8"
        // the dot precedes a digit and stays.
        const bool endsWord = i + 1 == text.size() || !isWordChar(static_cast<unsigned char>(text[i + 1]));
        if (text[i] == '.' && endsWord && !endsInitial(text, i)) continue;
        out += text[i];
    }
    return out;
}

std::string CoverDate(const foundation::Clock& clock, const foundation::DateFormatter& dates) {
    const auto forms = dates.LongDates(clock.Today());
    // Falls back to LongDate when the formatter offers no long forms.
    return properCase(forms.empty() ? dates.LongDate(clock.Today()) : forms.front());
}

isis::Record BuildCoverRecord(const isis::Record& prepared, const PackageFacts& facts, PackageKind kind,
                              const foundation::Clock& clock, const foundation::DateFormatter& dates,
                              const foundation::TextTable& texts) {
    isis::Record cover(1);
    for (isis::Tag tag : {tags::kFirstJob, tags::kShortExperience, tags::kNearFifty, tags::kName,
                          tags::kHigherEducation, tags::kComputerSkill, tags::kLanguage, tags::kPhone, tags::kAddress})
        for (std::string_view value : prepared.occurrences(tag)) cover.add(tag, RemoveWordEndDots(value));
    for (std::string& heading : skillHeadings(prepared)) cover.add(ct::kSkillHeadings, std::move(heading));
    for (isis::Tag tag : {tags::kEmail, tags::kWebSite})
        for (std::string_view value : prepared.occurrences(tag)) cover.add(tag, std::string(value));

    if (kind == PackageKind::ManyCompanies) {
        // A package for many companies gets placeholders instead of the typed facts, and the
        // contact position comes from the text table.
        cover.add(ct::kGreeting, "[@greeting]");
        cover.add(ct::kCompany, "[@company_name]");
        cover.add(ct::kAddress, "[@company_address]");
        cover.add(ct::kContactName, "[@contact_name]");
        cover.add(ct::kContactPosition, storedFact(texts.Text(kTextHumanResourcesManager)));
    } else {
        const std::pair<isis::Tag, const std::string*> typed[] = {{ct::kGreeting, &facts.greeting},
                                                                   {ct::kCompany, &facts.companyName},
                                                                   {ct::kAddress, &facts.address},
                                                                   {ct::kContactName, &facts.contactName},
                                                                   {ct::kContactPosition, &facts.contactPosition}};
        for (const auto& [tag, text] : typed)
            if (std::string value = storedFact(*text); !value.empty()) {
                // An address typed on several lines keeps its lines.
                cover.add(tag, foundation::ReplaceString(foundation::ReplaceString(value, "\r\n", "\\par "), "\n", "\\par "));
            }
    }
    cover.add(ct::kDate, storedFact(CoverDate(clock, dates)));
    // Job title, reference code and where the ad was posted are written only for a want ad, each
    // only when non-empty; the want-ad flag is always added with them.
    if (kind == PackageKind::WantAd) {
        const std::pair<isis::Tag, const std::string*> ad[] = {
            {ct::kJobTitle, &facts.jobTitle}, {ct::kRefCode, &facts.refCode}, {ct::kPostedIn, &facts.postedIn}};
        for (const auto& [tag, text] : ad)
            if (std::string value = storedFact(*text); !value.empty()) cover.add(tag, std::move(value));
        cover.add(ct::kWantAd, "t");
    }
    cover.add(ct::kCountry, "US");
    return cover;
}

}  // namespace vb::compose
