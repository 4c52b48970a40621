#include "gateway/server/ElasticTaskQueue.h"

#include <algorithm>

namespace gateway {

ElasticTaskQueue::ElasticTaskQueue(size_t maxThreads, size_t maxFollowing)
    : m_maxThreads(maxThreads > 0 ? maxThreads : 1), m_maxFollowing(maxFollowing > 0 ? maxFollowing : 1) {}

ElasticTaskQueue::~ElasticTaskQueue() {
    shutdown();
}

void ElasticTaskQueue::enqueue(std::function<void()> task, Turn turn) {
    std::unique_lock lock(m_mutex);
    if (m_stopping) return;
    (turn == Turn::First ? m_first : m_following).push_back(std::move(task));
    // One thread on its way is enough from here: each worker that takes a task starts another while
    // tasks wait with no worker free (work()), so that whoever hands a task over seldom makes a thread.
    if (m_idle == 0 && m_starting == 0 && runnableCount() > 0 && m_threads.size() < m_maxThreads)
        startThread(lock);
    else
        m_wake.notify_one();
    noteCrowding();
}

void ElasticTaskQueue::shutdown() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_wake.notify_all();
    // A worker may be making a thread as it ends: that one is joined too.
    while (!m_threads.empty() || m_starting > 0) {
        std::vector<std::thread> threads;
        threads.swap(m_threads);
        lock.unlock();
        for (std::thread& thread : threads)
            thread.join();
        std::this_thread::yield();
        lock.lock();
    }
}

void ElasticTaskQueue::startThread(std::unique_lock<std::mutex>& lock) {
    // Made without the lock: the workers need not wait for it.
    ++m_starting;
    lock.unlock();
    std::thread thread([this] { work(); });
    lock.lock();
    m_threads.push_back(std::move(thread));
    --m_starting;
    noteCrowding();
}

bool ElasticTaskQueue::runnable() const {
    return !m_first.empty() || (!m_following.empty() && m_followingRunning < m_maxFollowing);
}

size_t ElasticTaskQueue::runnableCount() const {
    return m_first.size() + std::min(m_following.size(), m_maxFollowing - m_followingRunning);
}

void ElasticTaskQueue::noteCrowding() {
    m_crowded =
        m_following.size() > m_maxFollowing - m_followingRunning || runnableCount() > m_idle + m_starting;
}

void ElasticTaskQueue::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        noteCrowding();
        m_wake.wait(lock, [this] { return m_stopping || runnable(); });
        --m_idle;
        // Tasks still queued run before the workers end (those that follow, by the workers running them).
        if (!runnable()) return;
        const bool following = m_first.empty();
        std::deque<std::function<void()>>& tasks = following ? m_following : m_first;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        m_followingRunning += following;
        if (!m_stopping && m_idle + m_starting < runnableCount() &&
            m_threads.size() + m_starting < m_maxThreads)
            startThread(lock);
        noteCrowding();
        lock.unlock();
        task();
        lock.lock();
        if (!following) continue;
        --m_followingRunning;
        noteCrowding();
        if (!m_following.empty()) m_wake.notify_one();
    }
}

} // namespace gateway
