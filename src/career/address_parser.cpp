#include "career/address_parser.h"

#include "career/char_sets.h"
#include "career/text_util.h"
#include "foundation/text_util.h"

#include <algorithm>

namespace vb::career {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

std::string joinLines(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last) {
    return join(std::vector<std::string>(first, last), kLineBreak);
}

bool hasDigit(std::string_view word) {
    return std::any_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

AddressParts CAddressRulesUS::AnalyseAddress(const std::vector<std::string>& lines) const {
    AddressParts parts;
    const auto cityLine =
        std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.find(',') != std::string::npos; });
    if (cityLine == lines.end()) {
        parts.street = joinLines(lines.begin(), lines.end());
        parts.isWeird = true;
        return parts;
    }

    const auto comma = cityLine->find(',');
    parts.city = foundation::TrimEx(std::string_view(*cityLine).substr(0, comma));
    const auto rest = std::string_view(*cityLine).substr(comma + 1);
    const auto secondPiece = rest.substr(0, rest.find(','));
    auto words = splitWords(secondPiece, " ");
    const auto countryLines = static_cast<std::size_t>(lines.end() - (cityLine + 1));
    parts.country = joinLines(cityLine + 1, lines.end());
    const auto streetLines = static_cast<std::size_t>(cityLine - lines.begin());
    parts.street = joinLines(lines.begin(), cityLine);
    parts.isWeird = countryLines > 2 || streetLines != 1;
    if (words.empty()) return parts;

    parts.zipCode = words.back();
    words.pop_back();
    parts.state = join(words, " ");
    // Forms other than "City, State ZIP" are split as well as they can be and
    // marked unusual, so the user checks them.
    if (!hasDigit(parts.zipCode)) {
        // No postal code after the comma: "Tempe, AZ", or "10115 Berlin, Germany"
        // with the code before the city.
        const std::string piece = join(splitWords(secondPiece, " "), " ");
        parts.zipCode.clear();
        parts.state = piece;
        auto cityWords = splitWords(parts.city, " ");
        if (cityWords.size() > 1 && hasDigit(cityWords.front())) {
            parts.zipCode = cityWords.front();
            parts.city = join(std::vector<std::string>(cityWords.begin() + 1, cityWords.end()), " ");
            if (parts.country.empty()) {
                parts.country = piece;
                parts.state.clear();
            }
        }
        parts.isWeird = true;
    } else if (hasDigit(parts.state)) {
        // A postal code of two words ("NW1 6XE") is not a state and a code.
        parts.zipCode = parts.state + ' ' + parts.zipCode;
        parts.state.clear();
        parts.isWeird = true;
    }
    return parts;
}

void CAddressParser::Parse(std::string_view text) {
    if (text.empty()) return;
    m_parts = AddressParts();
    const bool forbidden = !isAddressText(text);
    // Blank lines carry no part of the address.
    auto lines = splitLines(text);
    std::erase_if(lines, [](const std::string& line) { return foundation::TrimEx(line).empty(); });
    m_parts = CAddressRulesUS().AnalyseAddress(lines);
    m_parts.isWeird = m_parts.isWeird || forbidden;
}

}  // namespace vb::career
