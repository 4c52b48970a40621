/*
 * Keeps session tokens as rows whose state column moves from live to superseded or ended, while
 * expiry is worked out from expires_at at lookup and not written back.
 */
#include "gateway/store/SessionRecords.h"

#include "gateway/support/RandomText.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

std::string SessionRecords::issue(const std::string& userid, long long now, long long lifetimeSeconds) {
    // This must run before the insert, since afterwards the new row would be live for the same
    // userid and be superseded too.
    Store::Query supersede =
        m_store.query("UPDATE sessions SET state = 'superseded' WHERE userid = ? AND state = 'live'");
    supersede->bind(1, userid);
    supersede->exec();
    std::string token = randomHex(16);
    Store::Query insert = m_store.query("INSERT INTO sessions (token, userid, issued_at, expires_at, state) "
                                        "VALUES (?, ?, ?, ?, 'live')");
    insert->bind(1, token);
    insert->bind(2, userid);
    insert->bind(3, static_cast<int64_t>(now));
    insert->bind(4, static_cast<int64_t>(now + lifetimeSeconds));
    insert->exec();
    return token;
}

SessionLookup SessionRecords::lookup(const std::string& token, double now) {
    SessionLookup result;
    if (token.empty()) return result;
    Store::Query query =
        m_store.query("SELECT userid, state, expires_at, issued_at FROM sessions WHERE token = ?");
    query->bind(1, token);
    if (!query->executeStep()) return result;
    result.userid = query->getColumn(0).getString();
    result.issuedAt = query->getColumn(3).getInt64();
    const std::string state = query->getColumn(1).getString();
    // Superseded is tested first, so a replaced token still reads as superseded after its
    // lifetime. Expiry is inclusive: with issued_at 1000 and a lifetime of 60, now 1059.5 is live
    // and 1060 is ended.
    if (state == "superseded") {
        result.state = SessionLookup::State::Superseded;
    } else if (state == "ended" || static_cast<double>(query->getColumn(2).getInt64()) <= now) {
        result.state = SessionLookup::State::Ended;
    } else {
        result.state = SessionLookup::State::Live;
    }
    return result;
}

void SessionRecords::end(const std::string& token) {
    // With no condition on state, ending a superseded token changes its later lookups to Ended.
    Store::Query update = m_store.query("UPDATE sessions SET state = 'ended' WHERE token = ?");
    update->bind(1, token);
    update->exec();
}

void SessionRecords::endAll(const std::string& userid) {
    Store::Query update =
        m_store.query("UPDATE sessions SET state = 'ended' WHERE userid = ? AND state = 'live'");
    update->bind(1, userid);
    update->exec();
}

} // namespace gateway
