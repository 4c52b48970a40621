#pragma once

#include <optional>
#include <string>

// A drawn gesture pattern: the numbers of the touched nodes in drawing order, one digit each, the
// nodes numbered 1 to 9 row by row from the top left. The first entry of a new pattern is kept under
// "gestureOneSaveKey" until it is confirmed; the confirmed pattern under "gestureFinalSaveKey". The
// gesture lock is on exactly while the confirmed pattern is not empty.
class GesturePattern {
public:
    // A new pattern needs this many nodes.
    static constexpr std::size_t kMinimumNodes = 4;

    static bool isLockOn();
    static std::optional<std::string> saved();
    static std::optional<std::string> firstEntry();
    // A first entry stored while no pattern is confirmed: a setting left unfinished.
    static bool isSettingUnfinished();

    static void saveFinal(const std::string& pattern);
    static void removeFirstEntry();
    // Removes the first entry and the confirmed pattern: the lock is off.
    static void removeAll();
};
