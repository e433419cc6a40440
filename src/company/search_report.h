// What the search wizard says and checks without a window: the range boxes
// read as 64-bit whole numbers within their bounds, the From > To check,
// the sector and state codes a tick list stands for, and the report of the
// last step.
#pragma once

#include "foundation/result.h"
#include "foundation/text_table.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vb::company {

inline constexpr std::int64_t kLowestSales = -1000;
inline constexpr std::int64_t kHighestFigure = 2147483648;  // 2^31: beyond a 32-bit number

// A whole number as a range box shows it ("1,250", "-5"); nothing for any
// other text.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// The range of a measure: both numbers inside [low, high] and From <= To,
// else the message to show (measure names the measure in that message).
struct Range {
    std::int64_t from = 0, to = 0;
};
Result<Range> CheckRange(std::string_view from, std::string_view to, std::int64_t low, std::int64_t high,
                         std::string_view measure, const foundation::TextTable& texts);

// The codes a tick list stands for: list position + 1 of every ticked
// entry; with every entry ticked also code 0 (companies without a sector
// or state stay in); nothing when no entry is ticked.
std::optional<std::set<int>> TickedCodes(const std::vector<bool>& ticked);

struct SearchReportFacts {
    int count = 0;  // companies selected after every filter
    std::vector<std::string> keywords;
    bool salesQuery = false, employeesQuery = false;
    std::string salesFrom, salesTo, employeesFrom, employeesTo;  // as typed, trimmed
    std::vector<std::string> includedSectors, excludedSectors, includedStates, excludedStates;
    bool newSelection = false;
};

// The report: selected count and keywords, the ranges in use, the sector and
// state sentences, and what Finish does; paragraphs separated by an empty line.
std::string SearchReport(const SearchReportFacts& facts, const foundation::TextTable& texts);

// "a, b and c" (last joined by lastJoin).
std::string JoinList(const std::vector<std::string>& items, std::string_view lastJoin);

}  // namespace vb::company
