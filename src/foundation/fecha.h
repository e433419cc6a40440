// Dates. CFecha holds one date as "yyyymmdd" text and renders it through a
// DateFormatter, which knows the user's long and short date formats: the
// application gives one built on the user's locale, tests the fixed
// EnglishDateFormatter below. A CFecha keeps a reference to its formatter,
// which must outlive it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb::foundation {

class DateFormatter {
public:
    virtual ~DateFormatter() = default;
    // The user's default long and short forms of a date.
    virtual std::string LongDate(std::chrono::year_month_day date) const = 0;
    virtual std::string ShortDate(std::chrono::year_month_day date) const = 0;
    // One rendering per long (short) format of the locale, in the locale's order.
    virtual std::vector<std::string> LongDates(std::chrono::year_month_day date) const = 0;
    virtual std::vector<std::string> ShortDates(std::chrono::year_month_day date) const = 0;
    // The date a text names, in any form the locale reads; nothing when it names none.
    virtual std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) const = 0;
};

// United States English forms, independent of the machine: long formats
// "dddd, MMMM d, yyyy", "MMMM d, yyyy", "dddd, d MMMM, yyyy", "d MMMM, yyyy";
// short formats "M/d/yyyy", "M/d/yy", "MM/dd/yy", "MM/dd/yyyy", "yy/MM/dd",
// "yyyy-MM-dd", "dd-MMM-yy". Reads "yyyymmdd", "yyyy-mm-dd", "m/d/yyyy" and
// "[weekday,] Month d, yyyy".
class EnglishDateFormatter final : public DateFormatter {
public:
    std::string LongDate(std::chrono::year_month_day date) const override;
    std::string ShortDate(std::chrono::year_month_day date) const override;
    std::vector<std::string> LongDates(std::chrono::year_month_day date) const override;
    std::vector<std::string> ShortDates(std::chrono::year_month_day date) const override;
    std::optional<std::chrono::year_month_day> ParseDate(std::string_view text) const override;
};

// Renders a date picture: d dd ddd dddd, M MM MMM MMMM, yy yyyy; other
// characters are copied. Month and day names come from the given tables.
std::string RenderDatePicture(std::string_view picture, std::chrono::year_month_day date,
                              const std::vector<std::string>& monthNames, const std::vector<std::string>& dayNames);

class CFecha {
public:
    explicit CFecha(const DateFormatter& formatter) : m_formatter(&formatter) {}

    const std::string& ISODate() const { return m_iso; }
    // A text of any length but 8 is ignored; a valid "yyyymmdd" also sets the date.
    void SetISODate(std::string_view text);
    std::optional<std::chrono::year_month_day> Date() const { return m_date; }

    // Empty when no date is set.
    std::string LongDate() const;
    std::string ShortDate() const;

    // Every long (short) rendering of the date a text names; empty when it names none.
    std::vector<std::string> getLongDates(std::string_view text) const;
    std::vector<std::string> getShortDates(std::string_view text) const;

private:
    const DateFormatter* m_formatter;
    std::string m_iso;
    std::optional<std::chrono::year_month_day> m_date;
};

}  // namespace vb::foundation
