/*
 * Tells the time from a held value while frozen, or from the system clock plus an offset while
 * running; one mutex guards the flag and both figures.
 */
#include "gateway/control/SimClock.h"

#include <chrono>
#include <cmath>

namespace gateway {

double SimClock::realNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double SimClock::now() const {
    std::lock_guard lock(m_mutex);
    return m_frozen ? m_frozenAt : realNow() + m_offset;
}

long long SimClock::nowSeconds() const {
    // Takes no lock itself, since now() does and a std::mutex cannot be locked twice by one
    // thread. Floor, unlike a bare cast, takes -0.5 to -1.
    return static_cast<long long>(std::floor(now()));
}

bool SimClock::isFrozen() const {
    std::lock_guard lock(m_mutex);
    return m_frozen;
}

void SimClock::set(double epochSeconds) {
    std::lock_guard lock(m_mutex);
    m_frozen = true;
    m_frozenAt = epochSeconds;
}

void SimClock::advance(double seconds) {
    std::lock_guard lock(m_mutex);
    if (m_frozen) {
        m_frozenAt += seconds;
    } else {
        m_offset += seconds;
    }
}

void SimClock::run() {
    std::lock_guard lock(m_mutex);
    if (!m_frozen) return;
    // Keeps the time from jumping: frozen at 1000 with real time 5000, the offset becomes -4000.
    m_offset = m_frozenAt - realNow();
    m_frozen = false;
}

ClockState SimClock::state() const {
    std::lock_guard lock(m_mutex);
    return {m_frozen, m_frozenAt, m_offset};
}

void SimClock::restore(const ClockState& state) {
    std::lock_guard lock(m_mutex);
    m_frozen = state.frozen;
    m_frozenAt = state.frozenAt;
    m_offset = state.offset;
}

} // namespace gateway
