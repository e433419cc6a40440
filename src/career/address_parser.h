// Splits a postal address typed as free text (street lines, a "City, State
// ZIP" line, a country line) into its five parts and tells whether the
// result looks unusual enough for the user to check it in the address
// details dialog. The country-specific splitting is an IAddressRules; the
// parser uses the US rules for every address.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vb::career {

struct AddressParts {
    std::string street;
    std::string zipCode;
    std::string city;
    std::string state;
    std::string country;
    bool isWeird = false;
};

class IAddressRules {
public:
    virtual ~IAddressRules() = default;
    virtual AddressParts AnalyseAddress(const std::vector<std::string>& lines) const = 0;
};

// Street lines, then "City, State ZIP", then at most two country lines.
class CAddressRulesUS final : public IAddressRules {
public:
    AddressParts AnalyseAddress(const std::vector<std::string>& lines) const override;
};

class CAddressParser {
public:
    // An empty text changes nothing.
    void Parse(std::string_view text);

    const std::string& Street() const { return m_parts.street; }
    const std::string& ZIP_Code() const { return m_parts.zipCode; }
    const std::string& City() const { return m_parts.city; }
    const std::string& State() const { return m_parts.state; }
    const std::string& Country() const { return m_parts.country; }
    bool IsWeird() const { return m_parts.isWeird; }

private:
    AddressParts m_parts;
};

}  // namespace vb::career
