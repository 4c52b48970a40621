#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <shared_mutex>

namespace gateway {

// A shared mutex whose exclusive owners take their turns in the order they asked. A plain shared mutex
// hands the lock to whichever waiting writer wakes first, so under load some writers are passed over
// again and again while others go straight in: the slowest writes then wait tens of times as long as
// the usual ones. Shared owners are let in as by the plain shared mutex.
class TurnTakingMutex {
public:
    void lock();
    void unlock();
    void lock_shared() { m_mutex.lock_shared(); }
    void unlock_shared() { m_mutex.unlock_shared(); }

private:
    struct Waiter {
        std::condition_variable turn;
        bool called = false;
    };

    std::shared_mutex m_mutex;
    std::mutex m_queueLock;
    std::deque<Waiter*> m_queue; // writers waiting for their turn, first come first
    bool m_taken = false;        // a writer has its turn
};

} // namespace gateway
