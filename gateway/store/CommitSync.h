#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>

namespace gateway {

// Makes the commits of a store file durable in groups. The store commits in SQLite's "normal"
// synchronous mode, which writes each commit to the write-ahead log without waiting for the disk; the
// thread that committed then waits here, after letting the simulator's lock go and before answering,
// until the log is on disk. One waiting thread syncs the log for every commit written so far while the
// others wait for it. So no writer holds the lock (and every writer queued behind it) through a disk
// sync, and a commit is answered only once it is on disk, as when each commit synced itself.
class CommitSync {
public:
    explicit CommitSync(std::string walPath);
    ~CommitSync();
    CommitSync(const CommitSync&) = delete;
    CommitSync& operator=(const CommitSync&) = delete;

    // A commit was written to the log by the calling thread (called from SQLite's WAL hook).
    void committed();
    // Returns once every commit the calling thread wrote is on disk.
    void waitForThisThread();

private:
    void syncLog();

    const std::string m_walPath;
    const std::uint64_t m_id; // tells this store's commits from another's on the same thread
    int m_fd = -1;            // the log, opened on the first sync
    std::mutex m_mutex;
    std::condition_variable m_synced;
    std::uint64_t m_written = 0; // commits written to the log
    std::uint64_t m_durable = 0; // commits known to be on disk
    bool m_syncing = false;
};

} // namespace gateway
