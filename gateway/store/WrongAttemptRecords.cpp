/*
 * Keeps one row per key in a table chosen by the owner, holding either a running count of wrong
 * attempts or the end of a lock. Callers ask isLocked before recordWrong, because an attempt
 * counted below the limit writes a NULL lock over the old one. Table and column names are joined
 * into the SQL, as identifiers cannot be bound; keys are bound.
 */
#include "gateway/store/WrongAttemptRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

WrongAttemptRecords::WrongAttemptRecords(Store& store, std::string table, std::string keyColumn, int limit,
                                         long long lockSeconds)
    : m_store(store), m_table(std::move(table)), m_keyColumn(std::move(keyColumn)), m_limit(limit),
      m_lockSeconds(lockSeconds) {}

bool WrongAttemptRecords::isLocked(const std::string& key, double now) {
    Store::Query query =
        m_store.query("SELECT locked_until FROM " + m_table + " WHERE " + m_keyColumn + " = ?");
    query->bind(1, key);
    // No row, or a NULL lock, means the key is open.
    if (!query->executeStep() || query->getColumn(0).isNull()) return false;
    // The lock has ended once `now` reaches locked_until.
    return static_cast<double>(query->getColumn(0).getInt64()) > now;
}

bool WrongAttemptRecords::recordWrong(const std::string& key, long long now) {
    Store::Query count =
        m_store.query("SELECT wrong_count FROM " + m_table + " WHERE " + m_keyColumn + " = ?");
    count->bind(1, key);
    const int wrong = (count->executeStep() ? count->getColumn(0).getInt() : 0) + 1;
    const bool locks = wrong >= m_limit;
    Store::Query update =
        m_store.query("INSERT INTO " + m_table + " (" + m_keyColumn +
                      ", wrong_count, locked_until) VALUES (?, ?, ?) ON CONFLICT(" + m_keyColumn +
                      ") DO UPDATE SET wrong_count = excluded.wrong_count, "
                      "locked_until = excluded.locked_until");
    update->bind(1, key);
    // With a limit of 5, a stored 4 makes this the fifth attempt: the row gets count 0 and the
    // lock, so counting starts from 1 after it ends.
    update->bind(2, locks ? 0 : wrong);
    if (locks)
        update->bind(3, static_cast<int64_t>(now + m_lockSeconds));
    else
        update->bind(3);
    // In the branch without a value, bind(3) binds NULL.
    update->exec();
    return locks;
}

void WrongAttemptRecords::clear(const std::string& key) {
    Store::Query remove = m_store.query("DELETE FROM " + m_table + " WHERE " + m_keyColumn + " = ?");
    remove->bind(1, key);
    remove->exec();
}

} // namespace gateway
