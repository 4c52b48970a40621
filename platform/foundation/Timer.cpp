/*
 * Runs a timer's callback through callOnce and ends the timer by clearing both its valid flag and
 * its callback, which releases whatever the callback captured.
 */
#include "platform/foundation/Timer.h"

namespace foundation {

Timer::Timer(double interval, bool repeats, double fireDate, std::uint64_t order, Callback callback)
    : m_interval(interval), m_repeats(repeats), m_fireDate(fireDate), m_order(order),
      m_callback(std::move(callback)) {}

std::shared_ptr<Timer> Timer::make(double interval, bool repeats, double fireDate, std::uint64_t order,
                                   Callback callback) {
    // std::make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<Timer>(new Timer(interval, repeats, fireDate, order, std::move(callback)));
}

void Timer::invalidate() {
    m_valid = false;
    m_callback = nullptr;
}

void Timer::callOnce() {
    if (!m_valid || !m_callback) return;
    // A copy, so that the callback may invalidate its own timer while it runs.
    Callback callback = m_callback;
    callback(*this);
}

void Timer::fire() {
    if (!m_valid) return;
    callOnce();
    // The callback may already have invalidated the timer; repeating it changes nothing.
    if (!m_repeats) invalidate();
}

} // namespace foundation
