#include "gateway/server/TurnTakingMutex.h"

namespace gateway {

void TurnTakingMutex::lock() {
    {
        std::unique_lock queue(m_queueLock);
        if (m_taken) {
            Waiter waiter;
            m_queue.push_back(&waiter);
            waiter.turn.wait(queue, [&waiter] { return waiter.called; }); // handed the turn by unlock()
        }
        m_taken = true;
    }
    m_mutex.lock();
}

void TurnTakingMutex::unlock() {
    m_mutex.unlock();
    std::lock_guard queue(m_queueLock);
    if (m_queue.empty()) {
        m_taken = false;
        return;
    }
    // The turn passes straight to the writer who has waited longest: no newcomer can take it between.
    Waiter* next = m_queue.front();
    m_queue.pop_front();
    next->called = true;
    next->turn.notify_one();
}

} // namespace gateway
