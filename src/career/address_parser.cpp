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
    if (!words.empty()) {
        parts.zipCode = words.back();
        words.pop_back();
        parts.state = join(words, " ");
    }

    const auto countryLines = static_cast<std::size_t>(lines.end() - (cityLine + 1));
    parts.country = joinLines(cityLine + 1, lines.end());
    const auto streetLines = static_cast<std::size_t>(cityLine - lines.begin());
    parts.street = joinLines(lines.begin(), cityLine);
    parts.isWeird = countryLines > 2 || streetLines != 1;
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
