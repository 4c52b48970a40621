#pragma once

#include "platform/foundation/Clock.h"

#include <atomic>

namespace foundation {

class RunLoop;

// A clock that moves only when told to, for tests. A run loop built on it registers itself, and
// `advance` then fires, in order, every timer of that loop that falls due on the way (timers
// scheduled by fired timers included) and runs the posted tasks, with `now()` at each timer's due time.
class ManualClock : public Clock {
public:
    // 2021-06-15 10:00:00 China Standard Time, a Tuesday morning.
    static constexpr double kDefaultStart = 1623722400.0;

    explicit ManualClock(double start = kDefaultStart) : m_now(start) {}
    ~ManualClock() override;

    double now() const override { return m_now.load(); }

    // Moves time forward by `seconds` (negative values are ignored), firing what falls due.
    void advance(double seconds);
    // Sets the time without firing anything; the next turn of the run loop fires what is due.
    void setNow(double seconds) { m_now.store(seconds); }

private:
    friend class RunLoop;
    void attach(RunLoop* loop) { m_runLoop = loop; }
    void detach(RunLoop* loop) {
        if (m_runLoop == loop) m_runLoop = nullptr;
    }

    std::atomic<double> m_now;
    RunLoop* m_runLoop = nullptr;
};

} // namespace foundation
