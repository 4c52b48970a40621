#pragma once

#include <optional>
#include <string>

namespace kits {

// Where the gesture-pattern lock keeps its patterns: the standard user defaults, written and
// synchronised at once; storing nothing removes the key.
class GestureLockStore {
public:
    static constexpr const char* kFirstKey = "gestureOneSaveKey";
    static constexpr const char* kFinalKey = "gestureFinalSaveKey";

    // The confirmed pattern (the lock is on while it is not empty).
    static std::optional<std::string> savedPattern();
    static std::optional<std::string> firstPattern();
    static void saveFinal(const std::optional<std::string>& pattern);
    static void saveFirst(const std::optional<std::string>& pattern);
    // Stores nothing under both keys.
    static void removeAll();
};

} // namespace kits
