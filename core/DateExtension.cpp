/*
 * Compares dates with today by their calendar fields, not by elapsed seconds, reading the clock
 * anew for each test.
 */
#include "core/DateExtension.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"

namespace {

using foundation::Calendar;
using foundation::DateComponents;

DateComponents dateExtensionToday() {
    return Calendar::components(foundation::Environment::current().clock->now());
}

bool sameDay(const DateComponents& a, const DateComponents& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Carries over month and year ends: 28 February 2024 gives the 29th, 31 December 2023 gives 1
// January 2024.
DateComponents nextDay(DateComponents day) {
    if (day.day < Calendar::daysInMonth(day.year, day.month)) {
        ++day.day;
    } else if (day.month < 12) {
        ++day.month;
        day.day = 1;
    } else {
        ++day.year;
        day.month = 1;
        day.day = 1;
    }
    return day;
}

} // namespace

bool DateExtension::isThisYear(double date) {
    return Calendar::components(date).year == dateExtensionToday().year;
}

bool DateExtension::isYesterday(double date) {
    // Moving the date forward one calendar day stays right when a clock change makes a day 23 or
    // 25 hours long.
    return sameDay(nextDay(Calendar::components(date)), dateExtensionToday());
}

bool DateExtension::isToday(double date) {
    return sameDay(Calendar::components(date), dateExtensionToday());
}
