/*
 * Appends the arguments of each start call to a list, in call order and with repeats kept, until
 * reset empties it; starts gives a reference to that list, not a copy.
 */
#pragma once

#include <string>
#include <vector>

namespace kits {

// The usage-analytics client, headless: it records each start.
class Analytics {
public:
    struct Start {
        std::string appKey;
        int reportPolicy = 0;
        std::string channel;
    };

    static Analytics& shared();
    void reset() { m_starts.clear(); }

    void start(const std::string& appKey, int reportPolicy, const std::string& channel) {
        m_starts.push_back({appKey, reportPolicy, channel});
    }
    const std::vector<Start>& starts() const { return m_starts; }

private:
    std::vector<Start> m_starts;
};

} // namespace kits
