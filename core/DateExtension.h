#pragma once

// Calendar tests of a date against today (the clock of the environment, local time zone). Dates are
// seconds since the Unix epoch. Nothing in the application uses it yet.
class DateExtension {
public:
    static bool isThisYear(double date);
    // The calendar day before today.
    static bool isYesterday(double date);
    static bool isToday(double date);
};
