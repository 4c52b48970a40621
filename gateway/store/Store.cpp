#include "gateway/store/Store.h"

#include "gateway/store/CommitSync.h"
#include "gateway/store/Schema.h"
#include "gateway/store/WalCheckpointer.h"
#include "gateway/support/IdDraws.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <unistd.h>

#include <atomic>
#include <optional>

namespace gateway {

namespace {

// A store in memory lives in SQLite's "memdb" file system under a name unique to the process and to the
// store, so that its readers reach it. Each connection keeps its own page cache and takes the store's
// locks as it would a file's: readers run side by side (a shared cache would pass every step of every
// connection through one mutex).
// SQLite counts every allocation under one process-wide mutex unless told not to; readers on many
// threads would queue on it. Takes effect only before SQLite's first use in the process.
void turnOffMemoryStatistics() {
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)done;
}

// What to say of a store file that SQLite finds damaged, and what to do about it.
std::string damagedStoreError(const std::string& path, const std::string& finding) {
    return "store: " + path + " is damaged (" + finding + "); move it aside, or remove it, with its " + path +
           "-wal and " + path + "-shm files if there are any, and goldgw starts afresh with a new store";
}

bool isDamage(const SQLite::Exception& e) {
    const int code = e.getErrorCode() & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The first fault SQLite's quick check finds in the pages of a store file, or nothing. Run on opening,
// so that damage is told before the simulator starts rather than in the middle of a request.
std::optional<std::string> firstFault(SQLite::Database& db) {
    std::string finding = db.execAndGet("PRAGMA quick_check(1)").getString();
    if (finding == "ok") return std::nullopt;
    return finding.substr(finding.rfind('\n') + 1); // after a heading line, where there is one
}

std::string memoryAddress() {
    static std::atomic<unsigned long> count{0};
    return "file:/goldgw-memory-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + "?vfs=memdb";
}

} // namespace

Store::Store(std::unique_ptr<SQLite::Database> db, std::string path, int flags)
    : m_db(std::move(db)), m_path(std::move(path)), m_flags(flags), m_ids(std::make_unique<IdDraws>()) {}

Store::Transaction::Transaction(Store& store) : m_store(store) {
    m_store.query("BEGIN")->exec();
}

Store::Transaction::~Transaction() {
    if (!m_open) return;
    try {
        m_store.query("ROLLBACK")->exec();
    } catch (const std::exception&) {
        // Nothing to undo when the failure already ended the transaction.
    }
}

void Store::Transaction::commit() {
    m_store.query("COMMIT")->exec();
    m_open = false;
}

Store::Savepoint::Savepoint(Store& store) : m_store(store) {
    m_store.query("SAVEPOINT step")->exec();
}

Store::Savepoint::~Savepoint() {
    if (!m_open) return;
    try {
        m_store.query("ROLLBACK TO step")->exec();
        m_store.query("RELEASE step")->exec();
    } catch (const std::exception&) {
        // Nothing to undo when the failure already ended the transaction.
    }
}

void Store::Savepoint::release() {
    m_store.query("RELEASE step")->exec();
    m_open = false;
}

Store::~Store() {
    m_checkpointer.reset();
    m_statements.clear(); // statements go before their database
}

Store::Query::~Query() {
    if (!m_statement) return;
    // Resetting a statement whose step failed gives that failure again: it is the caller's to handle
    // (it is being thrown, or was), and nothing may leave a destructor.
    m_statement->tryReset();
    try {
        m_statement->clearBindings(); // fails only for a statement never prepared, which a kept one is
    } catch (const std::exception&) {
    }
}

Store::Query Store::query(const std::string& sql) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        it = m_statements.emplace(sql, std::make_unique<SQLite::Statement>(*m_db, sql)).first;
    }
    return Query(*it->second);
}

std::unique_ptr<Store> Store::open(const std::string& path, std::string* error) {
    turnOffMemoryStatistics();
    try {
        const bool inMemory = path == ":memory:";
        const std::string address = inMemory ? memoryAddress() : path;
        const int flags = SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | (inMemory ? SQLite::OPEN_URI : 0);
        std::unique_ptr<SQLite::Database> db;
        try {
            db = std::make_unique<SQLite::Database>(address, flags);
        } catch (const std::exception& e) {
            if (error)
                *error = "store: cannot open " + path + " (" + e.what() +
                         "); its folder must exist and this user must be able to write there";
            return nullptr;
        }
        db->exec("PRAGMA foreign_keys = ON");
        if (!inMemory) {
            if (std::optional<std::string> fault = firstFault(*db)) {
                if (error) *error = damagedStoreError(path, *fault);
                return nullptr;
            }
            db->exec("PRAGMA journal_mode = WAL");
            // Commits are synced by waitUntilDurable, outside the simulator's lock, and the log is
            // checkpointed on a thread of its own.
            db->exec("PRAGMA synchronous = NORMAL");
        }
        const int version = storedSchemaVersion(*db);
        if (version >= oldestMigratableVersion() && version < kSchemaVersion) migrateSchema(*db, version);
        if ((version != 0 && version < oldestMigratableVersion()) || version > kSchemaVersion) {
            if (error) {
                *error = "store: " + path + " holds schema version " + std::to_string(version) +
                         ", expected " + std::to_string(kSchemaVersion) + "; remove the file to start afresh";
            }
            return nullptr;
        }
        createSchema(*db);
        std::unique_ptr<Store> store(new Store(std::move(db), address, flags));
        if (!inMemory && !store->keepWriteAheadLog(error)) return nullptr;
        return store;
    } catch (const SQLite::Exception& e) {
        if (error)
            *error = isDamage(e) ? damagedStoreError(path, e.what()) : "store: " + path + ": " + e.what();
        return nullptr;
    } catch (const std::exception& e) {
        if (error) *error = "store: " + path + ": " + e.what();
        return nullptr;
    }
}

std::unique_ptr<Store> Store::openReader(std::string* error) const {
    try {
        auto db = std::make_unique<SQLite::Database>(m_path, m_flags & ~SQLite::OPEN_CREATE);
        db->exec("PRAGMA query_only = ON");
        db->setBusyTimeout(5000);
        return std::unique_ptr<Store>(new Store(std::move(db), m_path, m_flags));
    } catch (const std::exception& e) {
        if (error) *error = std::string("store: ") + e.what();
        return nullptr;
    }
}

bool Store::keepWriteAheadLog(std::string* error) {
    const char* file = sqlite3_db_filename(m_db->getHandle(), "main");
    m_checkpointer = WalCheckpointer::start(file, error);
    if (!m_checkpointer) return false;
    m_commitSync = std::make_unique<CommitSync>(std::string(file) + "-wal");
    sqlite3_wal_hook(m_db->getHandle(), &Store::onCommit, this); // in place of SQLite's own checkpoints
    return true;
}

int Store::onCommit(void* store, sqlite3* /*db*/, const char* /*name*/, int pages) {
    auto* self = static_cast<Store*>(store);
    self->m_commitSync->committed();
    self->m_checkpointer->logHolds(pages);
    return SQLITE_OK;
}

void Store::waitUntilDurable() {
    if (m_commitSync) m_commitSync->waitForThisThread();
}

void Store::wipe() {
    m_statements.clear();
    dropSchema(*m_db);
    createSchema(*m_db);
}

std::string Store::newId(const char* table, const std::function<std::string()>& draw) {
    Query taken = query(std::string("SELECT 1 FROM ") + table + " WHERE id = ?");
    for (;;) {
        std::string id = draw();
        taken->bind(1, id);
        const bool holds = taken->executeStep();
        taken->reset();
        if (!holds) return id;
    }
}

bool Store::hasReferenceData() {
    Query count = query("SELECT COUNT(*) FROM prices");
    return count->executeStep() && count->getColumn(0).getInt64() > 0;
}

} // namespace gateway
