#include "company/search_report.h"

#include "company/company_texts.h"
#include "foundation/text_util.h"

#include <charconv>

namespace vb::company {
namespace {

std::string text(const foundation::TextTable& texts, int number, std::initializer_list<std::string_view> arguments = {}) {
    return foundation::FormatText(texts.Text(number), arguments);
}

constexpr const char* kParagraph = "\n\n";

// Whether the typed upper bound is above zero (a range "to 0" means no range).
bool positive(std::string_view typed) {
    const auto number = ParseWholeNumber(typed);
    return number && *number > 0;
}

}  // namespace

std::optional<std::int64_t> ParseWholeNumber(std::string_view typed) {
    std::string digits;
    for (const char c : foundation::TrimEx(typed))
        if (c != ',') digits += c;
    if (digits.empty()) return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

Result<Range> CheckRange(std::string_view from, std::string_view to, std::int64_t low, std::int64_t high,
                         std::string_view measure, const foundation::TextTable& texts) {
    Range range;
    for (auto [typed, target] : {std::pair{from, &range.from}, std::pair{to, &range.to}}) {
        const auto number = ParseWholeNumber(typed);
        if (!number || *number < low || *number > high)
            return Error{text(texts, kTextNotAWholeNumber, {foundation::TrimEx(typed), std::to_string(low), std::to_string(high)})};
        *target = *number;
    }
    if (range.from > range.to)
        return Error{text(texts, kTextFromLargerThanTo, {foundation::TrimEx(from), foundation::TrimEx(to), measure})};
    return range;
}

std::optional<std::set<int>> TickedCodes(const std::vector<bool>& ticked) {
    std::set<int> codes;
    for (std::size_t i = 0; i < ticked.size(); ++i)
        if (ticked[i]) codes.insert(static_cast<int>(i) + 1);
    if (codes.empty()) return std::nullopt;
    if (codes.size() == ticked.size()) codes.insert(0);
    return codes;
}

std::string JoinList(const std::vector<std::string>& items, std::string_view lastJoin) {
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += i + 1 == items.size() ? std::string(lastJoin) : std::string(", ");
        joined += items[i];
    }
    return joined;
}

std::string SearchReport(const SearchReportFacts& facts, const foundation::TextTable& texts) {
    if (facts.count == 0) return texts.Text(kTextNoneSelected);
    const std::string keywords = JoinList(facts.keywords, texts.Text(kTextAndJoin));
    std::string report = facts.count == 1 ? text(texts, kTextOneSelected, {keywords})
                                          : text(texts, kTextManySelected, {std::to_string(facts.count), keywords});
    const bool sales = facts.salesQuery && positive(facts.salesTo);
    const bool employees = facts.employeesQuery && positive(facts.employeesTo);
    if (sales) {
        report += text(texts, kTextSalesBetween, {facts.salesFrom, facts.salesTo});
        report += employees ? text(texts, kTextAlsoEmployees, {facts.employeesFrom, facts.employeesTo}) : std::string(".");
    } else {
        report += employees ? text(texts, kTextEmployeesBetween, {facts.employeesFrom, facts.employeesTo}) : std::string(".");
    }
    report += kParagraph;
    const std::string orJoin = texts.Text(kTextOrJoin);
    auto criterion = [&](const std::vector<std::string>& included, const std::vector<std::string>& excluded,
                         int onlyText, int allText) {
        if (excluded.empty()) return;
        report += included.size() < excluded.size() ? text(texts, onlyText, {JoinList(included, orJoin)})
                                                    : text(texts, allText, {JoinList(excluded, orJoin)});
        report += kParagraph;
    };
    criterion(facts.includedSectors, facts.excludedSectors, kTextOnlySectors, kTextAllSectorsExcept);
    criterion(facts.includedStates, facts.excludedStates, kTextOnlyStates, kTextAllStatesExcept);
    report += texts.Text(facts.newSelection ? kTextFinishSaves : kTextFinishSavesSearch);
    return report;
}

}  // namespace vb::company
