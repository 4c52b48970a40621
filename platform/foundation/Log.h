#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace foundation {

// The platform log: free diagnostic lines without levels. Lines go to standard error unless a
// sink is installed (tests capture them). Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Installs a sink and returns the previous one; an empty sink restores standard error.
    static Sink setSink(Sink sink);
};

} // namespace foundation
