/*
 * Picks a text form for a date by how far its day number lies from today's. Both format methods
 * run the same chain of tests, from today through yesterday and the week to the full date, and
 * differ in whether the time is added. The tests all rest on `dayDifference`.
 */
#include "core/DateIMCategory.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"

namespace {

constexpr const char* kWeekdayNames[] = {"星期日", "星期一", "星期二", "星期三",
                                         "星期四", "星期五", "星期六"};

// Today's day of the month minus the date's.
int dayDifference(double date) {
    double now = foundation::Environment::current().clock->now();
    return foundation::Calendar::components(now).day - foundation::Calendar::components(date).day;
}

std::string weekdayName(double date) {
    // Weekdays count from 1 for Sunday, so 1 reads index 0, "星期日", and 7 reads index 6, "星期六".
    return kWeekdayNames[foundation::Calendar::components(date).weekday - 1];
}

// Each text form keeps its one formatter, made on first use.
const foundation::DateFormatter& timeFormatter() {
    // A function-local static is built once, even when threads race to the first call.
    static const foundation::DateFormatter formatter("HH:mm");
    return formatter;
}

const foundation::DateFormatter& shortDateFormatter() {
    static const foundation::DateFormatter formatter("YY-MM-dd");
    return formatter;
}

const foundation::DateFormatter& shortDateTimeFormatter() {
    static const foundation::DateFormatter formatter("YY-MM-dd HH:mm");
    return formatter;
}

const foundation::DateFormatter& longDateTimeFormatter() {
    static const foundation::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    return formatter;
}

} // namespace

std::optional<double> DateIMCategory::formatLongDateTimeFromString(std::string_view text) {
    return longDateTimeFormatter().dateFromString(text);
}

std::string DateIMCategory::formatRecentContactDate(double date) {
    if (isToday(date)) return timeFormatter().stringFromDate(date);
    if (isYesterday(date)) return "昨天";
    // Must come after the two tests above: differences of 0 and 1 are also below 8 and would get a
    // weekday name.
    if (isInWeek(date)) return weekdayName(date);
    return shortDateFormatter().stringFromDate(date);
}

std::string DateIMCategory::formatChatMessageDate(double date) {
    std::string time = timeFormatter().stringFromDate(date);
    if (isToday(date)) return time;
    if (isYesterday(date)) return "昨天 " + time;
    if (isInWeek(date)) return weekdayName(date) + " " + time;
    // Reached when the difference is 8 or more. On the 20th, the 13th of that month differs by 7
    // and still shows its weekday; the 12th differs by 8 and shows its date.
    return shortDateTimeFormatter().stringFromDate(date);
}

bool DateIMCategory::isToday(double date) {
    return dayDifference(date) == 0;
}
bool DateIMCategory::isYesterday(double date) {
    return dayDifference(date) == 1;
}
bool DateIMCategory::isTomorrow(double date) {
    return dayDifference(date) == -1;
}
bool DateIMCategory::isInWeek(double date) {
    return dayDifference(date) < 8;
}
