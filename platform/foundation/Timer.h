#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace foundation {

class RunLoop;

// A one-shot or repeating timer of a run loop, made by `RunLoop::scheduleTimer`. The run loop keeps
// a scheduled timer alive; the timer keeps its callback (and what the callback captured) until it is
// invalidated. A one-shot timer is invalidated once it has fired.
class Timer {
public:
    using Callback = std::function<void(Timer&)>;

    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Stops the timer for good and releases its callback. Safe to call from the callback itself.
    void invalidate();
    bool isValid() const { return m_valid; }
    // Calls the callback now, outside the schedule; a one-shot timer is then invalidated.
    void fire();

    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }
    // The clock time of the next scheduled firing.
    double fireDate() const { return m_fireDate; }

private:
    friend class RunLoop;
    Timer(double interval, bool repeats, double fireDate, std::uint64_t order, Callback callback);
    static std::shared_ptr<Timer> make(double interval, bool repeats, double fireDate, std::uint64_t order,
                                       Callback callback);
    void callOnce();

    double m_interval;
    bool m_repeats;
    double m_fireDate;
    std::uint64_t m_order; // scheduling order, breaks ties between equal fire dates
    bool m_valid = true;
    Callback m_callback;
};

} // namespace foundation
