// The company card: the RTF shown for a company. The card format (resource
// company/card.pft, run by the engine with the database's inverted file so
// that l() finds sector, state and title records) prints one "key:value"
// line per item; CompanyCardRtf lays those items out as rows of one-row
// tables. Every field text is escaped and written as Unicode, so "\", "{",
// "}" and letters of any script show as typed.
#pragma once

#include <string>
#include <string_view>

namespace vb::company {

// The card format's text (resource company/card.pft).
std::string_view CompanyCardFormat();

// The RTF of a card from the card format's output.
std::string CompanyCardRtf(std::string_view formatOutput);

}  // namespace vb::company
