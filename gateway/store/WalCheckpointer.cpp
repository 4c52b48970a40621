#include "gateway/store/WalCheckpointer.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace gateway {

std::unique_ptr<WalCheckpointer> WalCheckpointer::start(const std::string& path, std::string* error) {
    try {
        auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE);
        // A connection reaches the write-ahead log only once it has read the database.
        if (db->execAndGet("PRAGMA journal_mode").getString() != "wal")
            throw SQLite::Exception("not in WAL mode");
        return std::unique_ptr<WalCheckpointer>(new WalCheckpointer(std::move(db)));
    } catch (const std::exception& e) {
        if (error) *error = std::string("store: ") + e.what();
        return nullptr;
    }
}

WalCheckpointer::WalCheckpointer(std::unique_ptr<SQLite::Database> db)
    : m_db(std::move(db)), m_thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void WalCheckpointer::logHolds(int pages) {
    if (pages < kPages) return;
    {
        std::lock_guard lock(m_mutex);
        m_due = true;
    }
    m_wake.notify_one();
}

void WalCheckpointer::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_due || m_stopping; });
        if (m_stopping) return;
        m_due = false;
        lock.unlock();
        // Passive: copies what no reader still needs and waits for no one; the log starts again from
        // its beginning once all of it has been copied.
        sqlite3_wal_checkpoint_v2(m_db->getHandle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

} // namespace gateway
