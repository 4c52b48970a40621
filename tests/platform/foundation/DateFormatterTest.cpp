/*
 * Checks that DateFormatter turns a moment into text and text back into a moment, and that
 * Calendar breaks the same moment into fields. One fixed moment, kMoment, runs through the tests,
 * and a TimeZoneScope declared first in a test or block sets the zone its expected texts assume.
 * Formatting and parsing are checked apart, each from a table of patterns, and then against exact
 * seconds.
 */
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Calendar.h"
#include "tests/platform/foundation/TimeZoneScope.h"

#include <gtest/gtest.h>

namespace {

using foundation::Calendar;
using foundation::DateFormatter;

// 2021-06-05 08:03:09 in Shanghai (UTC+8), a Saturday.
constexpr double kMoment = 1622851389;

TEST(DateFormatter, FormatsEveryPatternTheApplicationUses) {
    TimeZoneScope zone("Asia/Shanghai");
    // Repeated letters pad with zeros while single letters do not, so the same month is 06 or 6,
    // and YY keeps the last two digits of the year. Text in single quotes is copied as it stands,
    // and a doubled quote gives one quote character: ''mm'' becomes '03'.
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd", "2021-06-05"},
        {"yyyy-MM-dd HH:mm:ss", "2021-06-05 08:03:09"},
        {"HH:mm", "08:03"},
        {"dd", "05"},
        {"MM-dd", "06-05"},
        {"yyyyMMdd", "20210605"},
        {"yyyy年MM月dd日", "2021年06月05日"},
        {"YY-MM-dd HH:mm", "21-06-05 08:03"},
        {"y/M/d H:m:s", "2021/6/5 8:3:9"},
        {"'at' HH'h' ''mm''", "at 08h '03'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatter(c.pattern).stringFromDate(kMoment), c.text) << c.pattern;
}

TEST(DateFormatter, FollowsTheTimeZoneInForce) {
    // Made before either zone is set and used under both, so the zone has to be looked up at each
    // call and not kept from construction.
    DateFormatter formatter("yyyy-MM-dd HH:mm");
    {
        TimeZoneScope zone("UTC");
        EXPECT_EQ(formatter.stringFromDate(kMoment), "2021-06-05 00:03");
        // The pattern has no seconds, so the text reads back as 00:03:00, nine seconds before
        // kMoment.
        EXPECT_EQ(formatter.dateFromString("2021-06-05 00:03"), kMoment - 9);
    }
    {
        TimeZoneScope zone("America/New_York"); // summer time in June: UTC-4
        EXPECT_EQ(formatter.stringFromDate(kMoment), "2021-06-04 20:03");
    }
}

TEST(DateFormatter, ParsingIsStrict) {
    TimeZoneScope zone("Asia/Shanghai");
    // A field between separators may have fewer digits than its letters, but yyyy refuses a
    // two-digit year and MM refuses three digits. Fields with no separator need their full width:
    // 2021021 is one digit short and 202102281 has one left over. The day is checked against its
    // month, with the century rule: 2000 has a 29 February, 1900 has not.
    struct Case {
        const char* pattern;
        const char* text;
        bool valid;
    } cases[] = {
        {"yyyy-MM-dd", "2021-02-28", true},
        {"yyyy-MM-dd", "2020-02-29", true},
        {"yyyy-MM-dd", "2000-02-29", true},
        {"yyyy-MM-dd", "2021-02-30", false},
        {"yyyy-MM-dd", "2019-02-29", false},
        {"yyyy-MM-dd", "1900-02-29", false},
        {"yyyy-MM-dd", "2021-13-01", false},
        {"yyyy-MM-dd", "2021-00-10", false},
        {"yyyy-MM-dd", "2021-04-31", false},
        {"yyyy-MM-dd", "21-01-01", false},
        {"yyyy-MM-dd", "02021-01-01", false},
        {"yyyy-MM-dd", "2021-001-01", false},
        {"yyyy-MM-dd", "2021-01-01 ", false},
        {"yyyy-MM-dd", "2021-01", false},
        {"yyyy-MM-dd", "2021/01/01", false},
        {"yyyy-MM-dd", "", false},
        {"yyyy-MM-dd", "2021-1-5", true}, // unpadded numbers between separators are read
        {"yyyy-MM-dd HH:mm:ss", "1990-5-7 12:01:01", true},
        {"yyyy-MM-dd HH:mm:ss", "2021-01-01 23:59:59", true},
        {"yyyy-MM-dd HH:mm:ss", "2021-01-01 24:00:00", false},
        {"yyyy-MM-dd HH:mm:ss", "2021-01-01 23:60:00", false},
        {"yyyy-MM-dd HH:mm:ss", "2021-01-01 23:00:60", false},
        {"yyyyMMdd", "20210228", true},
        {"yyyyMMdd", "20210230", false},
        {"yyyyMMdd", "2021021", false},
        {"yyyyMMdd", "202102281", false},
        {"yyyy年MM月dd日", "2021年06月05日", true},
        {"yyyy年MM月dd日", "2021-06-05", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatter(c.pattern).dateFromString(c.text).has_value(), c.valid)
            << c.pattern << " / " << c.text;
}

TEST(DateFormatter, ParsedDatesAreTheLocalMoments) {
    TimeZoneScope zone("Asia/Shanghai");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd HH:mm:ss").dateFromString("2021-06-05 08:03:09"), kMoment);
    // Without a time in the pattern the result is local midnight, 28989 seconds before 08:03:09.
    EXPECT_EQ(DateFormatter("yyyyMMdd").dateFromString("20210605"), kMoment - (8 * 3600 + 3 * 60 + 9));
    // Fields missing from the pattern are those of 1970-01-01 00:00:00 local time.
    EXPECT_EQ(DateFormatter("HH:mm").dateFromString("08:30"), 30 * 60);
    // Shows that the unpadded form gives the same moment, where the table above only shows that it
    // is accepted.
    EXPECT_EQ(DateFormatter("yyyy-MM-dd").dateFromString("1990-5-7"),
              DateFormatter("yyyy-MM-dd").dateFromString("1990-05-07"));
}

TEST(Calendar, BreaksMomentsIntoLocalDaysAndWeekdays) {
    TimeZoneScope zone("Asia/Shanghai");
    auto c = Calendar::components(kMoment);
    EXPECT_EQ(c.year, 2021);
    EXPECT_EQ(c.month, 6);
    EXPECT_EQ(c.day, 5);
    EXPECT_EQ(c.hour, 8);
    // Saturday is 7 here, not the 6 of the C library's tm_wday.
    EXPECT_EQ(c.weekday, 7) << "Saturday";
    EXPECT_EQ(Calendar::startOfDay(kMoment), kMoment - (8 * 3600 + 3 * 60 + 9));
    // Half a second earlier is 08:03:08.5, so rounding to nearest would wrongly give 9.
    EXPECT_EQ(Calendar::components(kMoment - 0.5).second, 8) << "fractions round down";
    EXPECT_EQ(Calendar::daysInMonth(2024, 2), 29);
    EXPECT_EQ(Calendar::daysInMonth(2100, 2), 28);
}

} // namespace
