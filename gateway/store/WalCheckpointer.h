#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace SQLite {
class Database;
}

namespace gateway {

// Copies the write-ahead log of a store file back into the database on a thread and a connection of
// its own, each time the log has grown past kPages, without stopping the writer. SQLite would do it in
// the commit that happens to pass that size, holding the simulator's lock, and every writer queued
// behind it, through the copy and its disk syncs.
class WalCheckpointer {
public:
    static constexpr int kPages = 1000;

    static std::unique_ptr<WalCheckpointer> start(const std::string& path, std::string* error);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // The log holds `pages` pages after a commit (called from SQLite's WAL hook).
    void logHolds(int pages);

private:
    explicit WalCheckpointer(std::unique_ptr<SQLite::Database> db);
    void run();

    std::unique_ptr<SQLite::Database> m_db;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_due = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace gateway
