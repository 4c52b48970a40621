#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gateway {

// The server's workers: a thread per request being answered, started when every worker is busy, up to
// `maxThreads`, and kept for later requests; beyond that, requests wait in order. A worker taking a task
// starts the next thread while tasks still wait, so that the front seldom waits for one to be made. The front
// gives a worker only whole requests, so a busy worker is one that answers. A task that follows a turn
// already taken (a connection that keeps sending, after its turn) runs after the first ones, and at most
// `maxFollowing` such tasks run at once (no thread is started for one beyond them), so that clients
// keeping many connections busy cannot fill the processors with threads that all want them: the front
// and a new client's request still find a processor, and a worker, at once.
class ElasticTaskQueue {
public:
    enum class Turn {
        First,     // taken before the others
        Following, // after the first ones, at most `maxFollowing` at once
    };

    ElasticTaskQueue(size_t maxThreads, size_t maxFollowing);
    ~ElasticTaskQueue();
    ElasticTaskQueue(const ElasticTaskQueue&) = delete;
    ElasticTaskQueue& operator=(const ElasticTaskQueue&) = delete;

    void enqueue(std::function<void()> task, Turn turn = Turn::First);
    // Whether a task waits that no worker is free to take at once (read without the queue's lock).
    bool crowded() const { return m_crowded; }
    // Runs the tasks still waiting, then ends the threads.
    void shutdown();

private:
    void work();
    // Makes another worker; `lock` (held) is let go meanwhile.
    void startThread(std::unique_lock<std::mutex>& lock);
    // Whether a waiting task may run now.
    bool runnable() const;
    // How many waiting tasks may run now.
    size_t runnableCount() const;
    // Sets m_crowded from the rest (the lock held).
    void noteCrowding();

    const size_t m_maxThreads;
    const size_t m_maxFollowing;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_first, m_following;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    size_t m_starting = 0; // threads being made, not yet in m_threads
    size_t m_followingRunning = 0;
    std::atomic<bool> m_crowded{false};
    bool m_stopping = false;
};

} // namespace gateway
