#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

struct sqlite3;

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace gateway {

class CommitSync;
class IdDraws;
class WalCheckpointer;

// The simulator's SQLite store: a file for the demo, ":memory:" for tests. The schema is created on
// open; a file stamped with another schema version is refused rather than guessed at. Statements are
// prepared once and kept, since preparing costs more than running the small queries of an action.
class Store {
public:
    // A kept statement, ready for binding; reset and cleared of its bindings when the handle goes.
    class Query {
    public:
        explicit Query(SQLite::Statement& statement) : m_statement(&statement) {}
        Query(Query&& other) noexcept : m_statement(other.m_statement) { other.m_statement = nullptr; }
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;
        Query& operator=(Query&&) = delete;
        ~Query();

        SQLite::Statement* operator->() const { return m_statement; }
        SQLite::Statement& operator*() const { return *m_statement; }

    private:
        SQLite::Statement* m_statement;
    };

    // A transaction on the store's connection through kept BEGIN, COMMIT and ROLLBACK statements;
    // rolled back when it goes uncommitted.
    class Transaction {
    public:
        explicit Transaction(Store& store);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();
        void commit();

    private:
        Store& m_store;
        bool m_open = true;
    };

    // A savepoint inside the caller's transaction: what was written after it is undone when it goes
    // without being released (a step that turned out to be refused leaves the store as it found it).
    class Savepoint {
    public:
        explicit Savepoint(Store& store);
        Savepoint(const Savepoint&) = delete;
        Savepoint& operator=(const Savepoint&) = delete;
        ~Savepoint();
        void release();

    private:
        Store& m_store;
        bool m_open = true;
    };

    // A store on a file, or on ":memory:": a database in memory that the store's readers share.
    static std::unique_ptr<Store> open(const std::string& path, std::string* error);
    ~Store();

    // Another connection to the same database that only reads (writing through it fails with
    // SQLITE_READONLY), for one thread to answer reading actions beside the writer.
    std::unique_ptr<Store> openReader(std::string* error) const;

    // Returns once what the calling thread committed is on disk (at once for a store in memory). A store
    // file writes its commits to its write-ahead log without waiting for the disk, so that the writer
    // need not hold the simulator's lock through a disk sync; its requests wait here before they are
    // answered, outside the lock, and the log is synced once for all the commits waiting.
    void waitUntilDurable();

    SQLite::Database& db() { return *m_db; }
    // The statement for `sql`, prepared on first use. Prepared statements only: values are bound.
    Query query(const std::string& sql);

    // Drops every table and creates the schema again, empty.
    void wipe();
    // Whether the reference data (a price) has been loaded.
    bool hasReferenceData();

    // Where the records draw the random parts of new ids (seeded for reproducible runs).
    IdDraws& ids() { return *m_ids; }
    // A new id for a row of `table` (whose key is "id"), from `draw`: drawn again while the table holds
    // it, as a seeded sequence does when the simulator starts again on the same store.
    std::string newId(const char* table, const std::function<std::string()>& draw);

private:
    Store(std::unique_ptr<SQLite::Database> db, std::string path, int flags);
    // Takes over the write-ahead log's commits and checkpoints from SQLite (a store file only).
    bool keepWriteAheadLog(std::string* error);
    static int onCommit(void* store, ::sqlite3* db, const char* name, int pages);

    std::unique_ptr<SQLite::Database> m_db;
    std::string m_path; // as SQLite opened it (a memdb address for a store in memory)
    int m_flags;
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> m_statements;
    std::unique_ptr<CommitSync> m_commitSync;
    std::unique_ptr<WalCheckpointer> m_checkpointer;
    std::unique_ptr<IdDraws> m_ids;
};

} // namespace gateway
