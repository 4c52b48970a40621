#include "gateway/store/Store.h"

#include "gateway/store/Schema.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

Store::Store(std::unique_ptr<SQLite::Database> db) : m_db(std::move(db)) {}

Store::~Store() {
    m_statements.clear(); // statements go before their database
}

Store::Query::~Query() {
    if (!m_statement) return;
    m_statement->reset();
    m_statement->clearBindings();
}

Store::Query Store::query(const std::string& sql) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        it = m_statements.emplace(sql, std::make_unique<SQLite::Statement>(*m_db, sql)).first;
    }
    return Query(*it->second);
}

std::unique_ptr<Store> Store::open(const std::string& path, std::string* error) {
    try {
        auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->exec("PRAGMA foreign_keys = ON");
        if (path != ":memory:") db->exec("PRAGMA journal_mode = WAL");
        const int version = storedSchemaVersion(*db);
        if (version != 0 && version != kSchemaVersion) {
            if (error) {
                *error = "store: " + path + " holds schema version " + std::to_string(version) +
                         ", expected " + std::to_string(kSchemaVersion) + "; remove the file to start afresh";
            }
            return nullptr;
        }
        createSchema(*db);
        return std::unique_ptr<Store>(new Store(std::move(db)));
    } catch (const std::exception& e) {
        if (error) *error = std::string("store: ") + e.what();
        return nullptr;
    }
}

void Store::wipe() {
    m_statements.clear();
    dropSchema(*m_db);
    createSchema(*m_db);
}

bool Store::hasReferenceData() {
    Query count = query("SELECT COUNT(*) FROM prices");
    return count->executeStep() && count->getColumn(0).getInt64() > 0;
}

} // namespace gateway
