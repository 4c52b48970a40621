/*
 * Counts wrong passwords in a row per userid and turns the one that reaches the limit into a timed
 * lock. isLocked reads what recordWrong wrote, and clear drops count and lock together with the
 * row.
 */
#include "gateway/store/LoginAttemptRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

bool LoginAttemptRecords::isLocked(const std::string& userid, double now) {
    Store::Query query = m_store.query("SELECT locked_until FROM login_attempts WHERE userid = ?");
    query->bind(1, userid);
    if (!query->executeStep() || query->getColumn(0).isNull()) return false;
    // The lock is over at the stored second itself: with locked_until 1900, a try at 1900 is no
    // longer locked.
    return static_cast<double>(query->getColumn(0).getInt64()) > now;
}

bool LoginAttemptRecords::recordWrong(const std::string& userid, long long now) {
    Store::Query count = m_store.query("SELECT wrong_count FROM login_attempts WHERE userid = ?");
    count->bind(1, userid);
    const int wrong = (count->executeStep() ? count->getColumn(0).getInt() : 0) + 1;
    const bool locks = wrong >= kLimit;
    Store::Query update =
        m_store.query("INSERT INTO login_attempts (userid, wrong_count, locked_until) VALUES (?, ?, ?) "
                      "ON CONFLICT(userid) DO UPDATE SET wrong_count = excluded.wrong_count, "
                      "locked_until = excluded.locked_until");
    update->bind(1, userid);
    // Locking restarts the count: a fifth wrong password at 1000 stores 0 and 1900, while a fourth
    // stores 4 and no lock.
    update->bind(2, locks ? 0 : wrong);
    if (locks)
        update->bind(3, static_cast<int64_t>(now + kLockSeconds));
    else
        update->bind(3);
    update->exec();
    return locks;
}

void LoginAttemptRecords::clear(const std::string& userid) {
    Store::Query remove = m_store.query("DELETE FROM login_attempts WHERE userid = ?");
    remove->bind(1, userid);
    remove->exec();
}

} // namespace gateway
