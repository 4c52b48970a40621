#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace gateway {

// Which of the front's connections gives way when every place is taken, or when the bodies being read
// hold the whole budget, so that no client keeps what all share by being first or slow. A connection
// either waits for a request's first byte (since it was accepted, or since its last answer) or reads a
// request (since that request's first byte); of the latter, some hold bytes of a body.
class GiveWayOrder {
public:
    using Clock = std::chrono::steady_clock;

    // A connection waiting for its first byte no longer than `fresh` may have it on its way: it keeps its
    // place against a request being read.
    explicit GiveWayOrder(Clock::duration fresh) : m_fresh(fresh) {}

    // `fd` waits for a request's first byte since `since`.
    void awaiting(int fd, Clock::time_point since);
    // `fd` reads a request whose first byte came at `since`.
    void reading(int fd, Clock::time_point since);
    // The request `fd` reads holds bytes of a body (until it is no longer read).
    void holdingBody(int fd);
    void remove(int fd);

    // The connection to close for a new one at `now`: the one that has waited longest for a request's
    // first byte, unless it is fresh; else the one whose request began longest ago; else the fresh one
    // that has waited longest. -1 when there is none.
    int placeGiver(Clock::time_point now) const;
    // The connection whose body being read began longest ago; -1 when none holds a body.
    int bodyGiver() const;

private:
    // Earliest first; the count orders connections of the same instant as they came.
    using Key = std::pair<Clock::time_point, uint64_t>;
    enum class State { Awaiting, Reading };
    struct Place {
        State state;
        Key key;
        bool holdsBody = false;
    };

    void place(int fd, State state, Clock::time_point since);
    std::map<Key, int>& order(State state) { return state == State::Awaiting ? m_awaiting : m_reading; }

    const Clock::duration m_fresh;
    uint64_t m_count = 0;
    std::unordered_map<int, Place> m_places;
    std::map<Key, int> m_awaiting, m_reading, m_holding;
};

} // namespace gateway
