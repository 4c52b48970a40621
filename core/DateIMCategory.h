#pragma once

#include <optional>
#include <string>
#include <string_view>

// Date texts for a chat-style list. The day tests compare only the day of the month with today's
// (the clock of the environment, local time zone), so the same day number in another month counts
// as today. Nothing in the application uses it yet. Dates are seconds since the Unix epoch.
class DateIMCategory {
public:
    // A "yyyy-MM-dd HH:mm:ss" text as a date.
    static std::optional<double> formatLongDateTimeFromString(std::string_view text);
    // "HH:mm" today, "昨天" the day before, the weekday name within the week, else "YY-MM-dd".
    static std::string formatRecentContactDate(double date);
    // "HH:mm" today, "昨天 HH:mm" the day before, "星期X HH:mm" within the week, else "YY-MM-dd HH:mm".
    static std::string formatChatMessageDate(double date);

    static bool isToday(double date);
    static bool isYesterday(double date);
    static bool isTomorrow(double date);
    // Today's day number minus the date's is below 8.
    static bool isInWeek(double date);
};
