#include "foundation/fecha.h"

#include "foundation/text_util.h"
#include "foundation/utf8.h"

#include <array>
#include <charconv>

namespace vb::foundation {

using namespace std::chrono;

namespace {

const std::vector<std::string> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
const std::vector<std::string> kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 4> kLongPictures = {"dddd, MMMM d, yyyy", "MMMM d, yyyy", "dddd, d MMMM, yyyy",
                                                           "d MMMM, yyyy"};
constexpr std::array<std::string_view, 7> kShortPictures = {"M/d/yyyy", "M/d/yy",     "MM/dd/yy", "MM/dd/yyyy",
                                                            "yy/MM/dd", "yyyy-MM-dd", "dd-MMM-yy"};

std::string Padded(unsigned value, std::size_t width) {
    std::string digits = std::to_string(value);
    return std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits;
}

std::optional<int> Number(std::string_view digits) {
    int value = 0;
    if (digits.empty()) return std::nullopt;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::optional<year_month_day> Valid(std::optional<int> y, std::optional<int> m, std::optional<int> d) {
    if (!y || !m || !d || *m < 1 || *d < 1) return std::nullopt;
    year_month_day date{year(*y), month(static_cast<unsigned>(*m)), day(static_cast<unsigned>(*d))};
    return date.ok() ? std::optional(date) : std::nullopt;
}

}  // namespace

std::string RenderDatePicture(std::string_view picture, year_month_day date, const std::vector<std::string>& monthNames,
                              const std::vector<std::string>& dayNames) {
    std::string out;
    const unsigned dayNumber = static_cast<unsigned>(date.day());
    const unsigned monthNumber = static_cast<unsigned>(date.month());
    const int yearNumber = static_cast<int>(date.year());
    const unsigned weekday = year_month_weekday(sys_days(date)).weekday().c_encoding();
    for (std::size_t i = 0; i < picture.size();) {
        char c = picture[i];
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        if (c == 'd') {
            out += run == 1 ? std::to_string(dayNumber)
                 : run == 2 ? Padded(dayNumber, 2)
                 : run == 3 ? dayNames[weekday].substr(0, 3)
                            : dayNames[weekday];
        } else if (c == 'M') {
            out += run == 1 ? std::to_string(monthNumber)
                 : run == 2 ? Padded(monthNumber, 2)
                 : run == 3 ? monthNames[monthNumber - 1].substr(0, 3)
                            : monthNames[monthNumber - 1];
        } else if (c == 'y') {
            out += run <= 2 ? Padded(static_cast<unsigned>(yearNumber % 100), 2) : Padded(static_cast<unsigned>(yearNumber), 4);
        } else {
            out.append(run, c);
        }
        i += run;
    }
    return out;
}

std::string EnglishDateFormatter::LongDate(year_month_day date) const {
    return RenderDatePicture(kLongPictures[0], date, kMonths, kDays);
}

std::string EnglishDateFormatter::ShortDate(year_month_day date) const {
    return RenderDatePicture(kShortPictures[0], date, kMonths, kDays);
}

std::vector<std::string> EnglishDateFormatter::LongDates(year_month_day date) const {
    std::vector<std::string> out;
    for (auto picture : kLongPictures) out.push_back(RenderDatePicture(picture, date, kMonths, kDays));
    return out;
}

std::vector<std::string> EnglishDateFormatter::ShortDates(year_month_day date) const {
    std::vector<std::string> out;
    for (auto picture : kShortPictures) out.push_back(RenderDatePicture(picture, date, kMonths, kDays));
    return out;
}

std::optional<year_month_day> EnglishDateFormatter::ParseDate(std::string_view input) const {
    const std::string text = TrimEx(input);
    std::string_view view = text;
    if (view.size() == 8 && Number(view)) return Valid(Number(view.substr(0, 4)), Number(view.substr(4, 2)), Number(view.substr(6, 2)));
    if (auto dash = Parse(view, "-"); dash.size() == 3 && dash[0].size() == 4)
        return Valid(Number(dash[0]), Number(dash[1]), Number(dash[2]));
    if (auto slash = Parse(view, "/"); slash.size() == 3 && slash[2].size() == 4)
        return Valid(Number(slash[2]), Number(slash[0]), Number(slash[1]));
    // "[Weekday, ]Month d, yyyy"
    auto comma = Parse(view, ",");
    if (comma.size() == 3) comma.erase(comma.begin());
    if (comma.size() != 2) return std::nullopt;
    auto monthAndDay = Parse(TrimEx(comma[0]), " ");
    if (monthAndDay.size() != 2) return std::nullopt;
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        if (EqualsNoCase(kMonths[m], monthAndDay[0]))
            return Valid(Number(TrimEx(comma[1])), static_cast<int>(m + 1), Number(monthAndDay[1]));
    }
    return std::nullopt;
}

void CFecha::SetISODate(std::string_view text) {
    if (text.size() != 8) return;
    m_iso = std::string(text);
    auto digits = [&](std::size_t from, std::size_t count) { return Number(text.substr(from, count)); };
    m_date = Valid(digits(0, 4), digits(4, 2), digits(6, 2));
}

std::string CFecha::LongDate() const { return m_date ? m_formatter->LongDate(*m_date) : std::string(); }
std::string CFecha::ShortDate() const { return m_date ? m_formatter->ShortDate(*m_date) : std::string(); }

std::vector<std::string> CFecha::getLongDates(std::string_view text) const {
    auto date = m_formatter->ParseDate(text);
    return date ? m_formatter->LongDates(*date) : std::vector<std::string>();
}

std::vector<std::string> CFecha::getShortDates(std::string_view text) const {
    auto date = m_formatter->ParseDate(text);
    return date ? m_formatter->ShortDates(*date) : std::vector<std::string>();
}

}  // namespace vb::foundation
