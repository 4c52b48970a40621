/*
 * Keeps each descriptor in at most one state's map, and indexes body holders again under the same
 * key, so the first entry of a map is its oldest.
 */
#include "gateway/server/GiveWayOrder.h"

namespace gateway {

void GiveWayOrder::awaiting(int fd, Clock::time_point since) {
    place(fd, State::Awaiting, since);
}

void GiveWayOrder::reading(int fd, Clock::time_point since) {
    place(fd, State::Reading, since);
}

void GiveWayOrder::place(int fd, State state, Clock::time_point since) {
    // Without this, emplace would keep the old place while the new key entered an order map.
    remove(fd);
    const Key key{since, ++m_count};
    m_places.emplace(fd, Place{state, key});
    order(state).emplace(key, fd);
}

void GiveWayOrder::holdingBody(int fd) {
    auto it = m_places.find(fd);
    if (it == m_places.end() || it->second.state != State::Reading || it->second.holdsBody) return;
    it->second.holdsBody = true;
    // Ordered by when the request began, not when its body did; repeated calls change nothing.
    m_holding.emplace(it->second.key, fd);
}

void GiveWayOrder::remove(int fd) {
    auto it = m_places.find(fd);
    if (it == m_places.end()) return;
    order(it->second.state).erase(it->second.key);
    if (it->second.holdsBody) m_holding.erase(it->second.key);
    m_places.erase(it);
}

int GiveWayOrder::placeGiver(Clock::time_point now) const {
    // Strictly longer: with a grace of 1 s, a wait of exactly 1 s still counts as fresh.
    if (!m_awaiting.empty() && now - m_awaiting.begin()->first.first > m_fresh)
        return m_awaiting.begin()->second;
    if (!m_reading.empty()) return m_reading.begin()->second;
    return m_awaiting.empty() ? -1 : m_awaiting.begin()->second;
}

int GiveWayOrder::bodyGiver() const {
    return m_holding.empty() ? -1 : m_holding.begin()->second;
}

} // namespace gateway
