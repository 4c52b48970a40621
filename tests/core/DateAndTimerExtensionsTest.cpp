/*
 * Checks the date texts of chats, the calendar day questions and the block timer against a clock
 * that the test controls. Dates are written as local time and parsed by the same code that the
 * chat texts belong to, and "now" stands still until a test sets or advances the clock.
 */
#include "core/DateExtension.h"
#include "core/DateIMCategory.h"
#include "core/TimerKMR.h"
#include "platform/foundation/Timer.h"
#include "tests/core/TestEnvironment.h"

#include <string>

namespace {

using DateExtensions = TestEnvironment;

// Takes the full form with time only: the parser gives no value for a date alone, and the result
// is dereferenced unchecked.
double localDate(const char* text) {
    return *DateIMCategory::formatLongDateTimeFromString(text);
}

// Now is Tuesday 2021-06-15 10:00 in Shanghai.
TEST_F(DateExtensions, ChatDateTexts) {
    struct Case {
        const char* date;
        const char* recent;
        const char* chat;
    };
    // Weekday names reach back seven days: Tuesday 8 June still reads 星期二, while 7 June, eight
    // days back, is written as a date.
    const Case cases[] = {
        {"2021-06-15 08:05:00", "08:05", "08:05"},
        {"2021-06-14 21:30:00", "昨天", "昨天 21:30"},
        {"2021-06-10 09:00:00", "星期四", "星期四 09:00"},
        {"2021-06-08 09:00:00", "星期二", "星期二 09:00"},
        {"2021-06-07 09:00:00", "21-06-07", "21-06-07 09:00"},
        // Only the day of the month is compared.
        {"2021-05-15 07:45:00", "07:45", "07:45"},
        {"2020-06-14 07:45:00", "昨天", "昨天 07:45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(DateIMCategory::formatRecentContactDate(localDate(c.date)), c.recent);
        EXPECT_EQ(DateIMCategory::formatChatMessageDate(localDate(c.date)), c.chat);
    }
    EXPECT_TRUE(DateIMCategory::isTomorrow(localDate("2021-06-16 00:00:00")));
    EXPECT_FALSE(DateIMCategory::formatLongDateTimeFromString("2021-06-15"));
}

TEST_F(DateExtensions, CalendarDayTests) {
    EXPECT_TRUE(DateExtension::isToday(localDate("2021-06-15 23:59:59")));
    // Here month and year count as well, unlike in the chat texts, where 15 May passes for today.
    EXPECT_FALSE(DateExtension::isToday(localDate("2021-05-15 10:00:00")));
    EXPECT_FALSE(DateExtension::isToday(localDate("2021-06-16 00:00:00")));
    EXPECT_TRUE(DateExtension::isYesterday(localDate("2021-06-14 00:00:00")));
    EXPECT_FALSE(DateExtension::isYesterday(localDate("2021-05-14 10:00:00")));
    EXPECT_FALSE(DateExtension::isYesterday(localDate("2021-06-15 00:00:00")));
    EXPECT_TRUE(DateExtension::isThisYear(localDate("2021-01-01 00:00:00")));
    EXPECT_FALSE(DateExtension::isThisYear(localDate("2020-12-31 23:59:59")));
    // Across the turn of the year.
    clock->setNow(localDate("2021-01-01 08:00:00"));
    // The previous day lies in another month and another year, so comparing day numbers alone
    // would miss it.
    EXPECT_TRUE(DateExtension::isYesterday(localDate("2020-12-31 22:00:00")));
    EXPECT_FALSE(DateExtension::isThisYear(localDate("2020-12-31 22:00:00")));
}

TEST_F(DateExtensions, BlockTimerFiresOnTheRunLoopUntilInvalidated) {
    int fired = 0;
    auto timer = TimerKMR::kmr_scheduledTimerWithInterval(
        1.0, [&] { ++fired; }, true);
    // Due at 1, 2 and 3 seconds; the half second left over fires nothing.
    clock->advance(3.5);
    EXPECT_EQ(fired, 3);
    timer->invalidate();
    clock->advance(2);
    EXPECT_EQ(fired, 3);
    int once = 0;
    // The returned timer is dropped, and it still fires: the caller need not keep it.
    TimerKMR::kmr_scheduledTimerWithInterval(
        0.5, [&] { ++once; }, false);
    clock->advance(3);
    // A repeating timer would have fired six times in these 3 seconds.
    EXPECT_EQ(once, 1);
}

} // namespace
