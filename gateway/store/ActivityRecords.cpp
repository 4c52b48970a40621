/*
 * Runs the SQL for sign-ins, price alerts and feedback, with the values bound as parameters. No
 * method opens a transaction, so a caller that needs several calls to hold together must provide
 * one.
 */
#include "gateway/store/ActivityRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

bool ActivityRecords::hasSignedIn(const std::string& userid, const std::string& day) {
    Store::Query query = m_store.query("SELECT 1 FROM sign_ins WHERE userid = ? AND day = ?");
    query->bind(1, userid);
    query->bind(2, day);
    // One matching row is enough: executeStep() is true when there is a row and false when there
    // is none.
    return query->executeStep();
}

void ActivityRecords::addSignIn(const std::string& userid, const std::string& day, const std::string& reward,
                                long long at) {
    // Does not look for an earlier sign-in of the same day; hasSignedIn answers that.
    Store::Query insert = m_store.query("INSERT INTO sign_ins (userid, day, reward, at) VALUES (?, ?, ?, ?)");
    insert->bind(1, userid);
    insert->bind(2, day);
    insert->bind(3, reward);
    insert->bind(4, static_cast<int64_t>(at));
    insert->exec();
}

std::optional<PriceAlert> ActivityRecords::priceAlert(const std::string& userid) {
    Store::Query query = m_store.query("SELECT maxpriceon, maxprice, minpriceon, minprice FROM price_alerts "
                                       "WHERE userid = ?");
    query->bind(1, userid);
    // No row means the customer never saved an alert, which differs from a saved alert with both
    // sides off.
    if (!query->executeStep()) return std::nullopt;
    // Filled by position: the SELECT's columns must keep the order of PriceAlert's members.
    return PriceAlert{query->getColumn(0).getString(), query->getColumn(1).getString(),
                      query->getColumn(2).getString(), query->getColumn(3).getString()};
}

void ActivityRecords::setPriceAlert(const std::string& userid, const std::string& deviceId,
                                    const PriceAlert& alert, long long at) {
    // Keeps one row per customer. A second save replaces every value, blanks included: maxprice
    // "500" followed by "" leaves "".
    Store::Query upsert =
        m_store.query("INSERT INTO price_alerts (userid, device_id, maxpriceon, maxprice, minpriceon, "
                      "minprice, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT (userid) DO UPDATE "
                      "SET device_id = excluded.device_id, maxpriceon = excluded.maxpriceon, "
                      "maxprice = excluded.maxprice, minpriceon = excluded.minpriceon, "
                      "minprice = excluded.minprice, updated_at = excluded.updated_at");
    upsert->bind(1, userid);
    upsert->bind(2, deviceId);
    upsert->bind(3, alert.maxpriceon);
    upsert->bind(4, alert.maxprice);
    upsert->bind(5, alert.minpriceon);
    upsert->bind(6, alert.minprice);
    upsert->bind(7, static_cast<int64_t>(at));
    upsert->exec();
}

void ActivityRecords::addFeedback(const std::string& userid, const std::string& text, long long at) {
    // Each call adds a row, even when the text repeats.
    Store::Query insert = m_store.query("INSERT INTO feedback (userid, text, at) VALUES (?, ?, ?)");
    insert->bind(1, userid);
    insert->bind(2, text);
    insert->bind(3, static_cast<int64_t>(at));
    insert->exec();
}

} // namespace gateway
