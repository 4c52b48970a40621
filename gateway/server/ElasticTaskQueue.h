#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gateway {

// The server's workers: a thread per request being answered, started when every worker is busy, up to
// `maxThreads`, and kept for later requests; beyond that, requests wait in order. The front gives a
// worker only whole requests, so a busy worker is one that answers.
class ElasticTaskQueue {
public:
    explicit ElasticTaskQueue(size_t maxThreads);
    ~ElasticTaskQueue();
    ElasticTaskQueue(const ElasticTaskQueue&) = delete;
    ElasticTaskQueue& operator=(const ElasticTaskQueue&) = delete;

    void enqueue(std::function<void()> task);
    // Runs the tasks still waiting, then ends the threads.
    void shutdown();

private:
    void work();

    const size_t m_maxThreads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_stopping = false;
};

} // namespace gateway
