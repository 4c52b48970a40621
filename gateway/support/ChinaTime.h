#pragma once

#include <string>

namespace gateway {

// Calendar helpers on the simulated clock. The gateway keeps China Standard Time (UTC+8, no daylight
// saving): a "day" for sign-in, freezes and code validity starts at 00:00 in Beijing.

// Days since 1970-01-01 in Beijing time.
long long chinaDayNumber(double epochSeconds);
// The epoch second at which the Beijing day after the one holding `epochSeconds` begins.
double startOfNextChinaDay(double epochSeconds);
// "yyyy-MM-dd" in Beijing time.
std::string chinaDateText(double epochSeconds);
// "yyyy-MM-dd HH:mm" in Beijing time.
std::string chinaDateTimeText(double epochSeconds);
// "HH:mm:ss" in Beijing time.
std::string chinaTimeOfDayText(double epochSeconds);
// The epoch second at which the Beijing day with this number begins.
double startOfChinaDay(long long dayNumber);
// 10:00 in Beijing on the first working day (Monday to Friday) after the day holding `epochSeconds`.
double nextBusinessMorning(double epochSeconds);

} // namespace gateway
