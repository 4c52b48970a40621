/*
 * Converts epoch seconds to Beijing days, midnights and texts, using a fixed offset of eight hours
 * and no time zone data. Times are shifted by the offset and divided into days numbered from
 * 1970-01-01; the way back multiplies and takes the offset off again.
 */
#include "gateway/support/ChinaTime.h"

#include <cmath>
#include <cstdio>

namespace gateway {

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr long long kChinaOffset = 8LL * 3600;

long long chinaSeconds(double epochSeconds) {
    return static_cast<long long>(std::floor(epochSeconds)) + kChinaOffset;
}

// Division in C++ truncates towards zero, which would put the last second before day 0 into day 0:
// floorDiv(-1, 86400) is -1, not 0.
long long floorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
void civilFromDays(long long days, int& year, int& month, int& day) {
    // Moves the origin to 0000-03-01. With years starting in March the leap day comes last, and
    // 146097 days make one 400-year cycle.
    days += 719468;
    const long long era = floorDiv(days, 146097);
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. For day 0, dayOfYear is 306 and monthPrime 10, which gives
    // January 1; January and February belong to the next civil year, so 1969 becomes 1970.
    const long long monthPrime = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthPrime + 2) / 5 + 1);
    month = static_cast<int>(monthPrime < 10 ? monthPrime + 3 : monthPrime - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

} // namespace

long long chinaDayNumber(double epochSeconds) {
    return floorDiv(chinaSeconds(epochSeconds), kSecondsPerDay);
}

double startOfNextChinaDay(double epochSeconds) {
    // Strictly later than the input: a time exactly at midnight gives the following midnight.
    return static_cast<double>((chinaDayNumber(epochSeconds) + 1) * kSecondsPerDay - kChinaOffset);
}

std::string chinaDateText(double epochSeconds) {
    int year = 0, month = 0, day = 0;
    civilFromDays(chinaDayNumber(epochSeconds), year, month, day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string chinaTimeOfDayText(double epochSeconds) {
    // Falls between 0 and 86399, before 1970 too, since the day number is floored.
    const int second =
        static_cast<int>(chinaSeconds(epochSeconds) - chinaDayNumber(epochSeconds) * kSecondsPerDay);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", second / 3600 % 24, second / 60 % 60, second % 60);
    return text;
}

double startOfChinaDay(long long dayNumber) {
    return static_cast<double>(dayNumber * kSecondsPerDay - kChinaOffset);
}

double nextBusinessMorning(double epochSeconds) {
    constexpr long long kSaturday = 6, kSunday = 0, kMorning = 10 * 3600;
    // Starts from tomorrow whatever the hour. From Friday, day 1, it passes days 2 and 3 and gives
    // Monday, day 4, at 10:00; only weekends are skipped, not holidays.
    long long day = chinaDayNumber(epochSeconds) + 1;
    // 1970-01-01 was a Thursday (weekday 4, counting Sunday as 0).
    while ((day + 4) % 7 == kSaturday || (day + 4) % 7 == kSunday)
        ++day;
    return startOfChinaDay(day) + static_cast<double>(kMorning);
}

std::string chinaDateTimeText(double epochSeconds) {
    // Keeps "HH:MM"; the seconds are cut off, not rounded.
    return chinaDateText(epochSeconds) + " " + chinaTimeOfDayText(epochSeconds).substr(0, 5);
}

} // namespace gateway
