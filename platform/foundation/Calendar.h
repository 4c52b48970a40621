#pragma once

#include <optional>

namespace foundation {

// A moment broken down in the local time zone.
struct DateComponents {
    int year = 1970;
    int month = 1; // 1 to 12
    int day = 1;   // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0; // 1 = Sunday ... 7 = Saturday; filled in by Calendar::components
};

// The Gregorian calendar in the local time zone (the TZ variable is honoured, and re-read on each call).
class Calendar {
public:
    static DateComponents components(double secondsSinceEpoch);
    // The moment of the given local date and time (weekday ignored); nothing when no such date exists
    // (30 February, month 13, hour 24...).
    static std::optional<double> date(const DateComponents& components);
    // Local midnight at the start of the day holding the moment.
    static double startOfDay(double secondsSinceEpoch);

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
};

} // namespace foundation
