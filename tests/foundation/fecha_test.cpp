#include "foundation/clock.h"
#include "foundation/fecha.h"

#include <gtest/gtest.h>

namespace vb::foundation {
namespace {

using namespace std::chrono;

TEST(CFechaTest, IsoDateSetsTheDateOnlyWhenValid) {
    EnglishDateFormatter english;
    CFecha date(english);
    EXPECT_EQ(date.LongDate(), "");
    date.SetISODate("2024031");  // wrong length: ignored
    EXPECT_EQ(date.ISODate(), "");
    date.SetISODate("20240301");
    EXPECT_EQ(date.ISODate(), "20240301");
    EXPECT_EQ(date.LongDate(), "Friday, March 1, 2024");
    EXPECT_EQ(date.ShortDate(), "3/1/2024");
    date.SetISODate("20240230");  // no such day: text kept, no date
    EXPECT_EQ(date.ISODate(), "20240230");
    EXPECT_EQ(date.LongDate(), "");
}

TEST(CFechaTest, EveryRenderingOfADateText) {
    EnglishDateFormatter english;
    CFecha date(english);
    EXPECT_EQ(date.getLongDates("2026-12-05"),
              (std::vector<std::string>{"Saturday, December 5, 2026", "December 5, 2026", "Saturday, 5 December, 2026",
                                        "5 December, 2026"}));
    EXPECT_EQ(date.getShortDates("12/5/2026"), (std::vector<std::string>{"12/5/2026", "12/5/26", "12/05/26", "12/05/2026",
                                                                          "26/12/05", "2026-12-05", "05-Dec-26"}));
    EXPECT_EQ(date.getShortDates("Saturday, December 5, 2026").size(), 7u);
    EXPECT_EQ(date.getLongDates("March 1, 2024").front(), "Friday, March 1, 2024");
    EXPECT_TRUE(date.getLongDates("not a date").empty());
    EXPECT_TRUE(date.getLongDates("2/30/2024").empty());
}

TEST(ClockTest, FixedClockGivesItsDate) {
    FixedClock clock(year_month_day{year(2026), month(12), day(12)});
    EXPECT_EQ(clock.Today(), (year_month_day{year(2026), month(12), day(12)}));
    EXPECT_TRUE(SystemClock().Today().ok());
}

}  // namespace
}  // namespace vb::foundation
