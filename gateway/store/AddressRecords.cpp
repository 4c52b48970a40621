/*
 * Lists, finds, adds, changes and deletes delivery addresses. Both reads share one column list and
 * one row converter, while add() draws its id from a counter kept in the store. No method opens a
 * transaction itself.
 */
#include "gateway/store/AddressRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// Ends in a space so that a WHERE clause can be appended; addressFromRow relies on this column
// order.
constexpr const char* kAddressColumns =
    "SELECT id, userid, name, phone, address, idnumber, post_code FROM addresses ";

DeliveryAddress addressFromRow(Store::Query& query) {
    // Filled by position, so the columns must also match the order of DeliveryAddress's members.
    return {query->getColumn(0).getString(), query->getColumn(1).getString(), query->getColumn(2).getString(),
            query->getColumn(3).getString(), query->getColumn(4).getString(), query->getColumn(5).getString(),
            query->getColumn(6).getString()};
}

} // namespace

std::vector<DeliveryAddress> AddressRecords::addresses(const std::string& userid) {
    std::vector<DeliveryAddress> list;
    // rowid settles the order of addresses created at the same time.
    Store::Query query =
        m_store.query(std::string(kAddressColumns) + "WHERE userid = ? ORDER BY created_at, rowid");
    query->bind(1, userid);
    while (query->executeStep())
        list.push_back(addressFromRow(query));
    return list;
}

std::optional<DeliveryAddress> AddressRecords::find(const std::string& userid, const std::string& id) {
    Store::Query query = m_store.query(std::string(kAddressColumns) + "WHERE userid = ? AND id = ?");
    query->bind(1, userid);
    query->bind(2, id);
    if (!query->executeStep()) return std::nullopt;
    return addressFromRow(query);
}

std::string AddressRecords::add(const DeliveryAddress& address, long long now) {
    // Ids are never handed out twice, also after the newest address was deleted: an order or a client
    // holding an old id must not reach another customer's address.
    Store::Query next =
        m_store.query("SELECT COALESCE((SELECT value FROM id_counters WHERE name = 'address'), 0) + 1");
    // COALESCE guarantees a row: without a counter the result is 0 + 1 = 1. If "1" and "2" were
    // given and "2" is deleted, the counter still holds 2 and the next id is "3".
    next->executeStep();
    const int64_t number = next->getColumn(0).getInt64();
    // Reading and raising the counter are separate statements, so no other writer may come between
    // them; the caller's lock or transaction has to ensure that.
    Store::Query count = m_store.query("INSERT INTO id_counters (name, value) VALUES ('address', ?) "
                                       "ON CONFLICT (name) DO UPDATE SET value = excluded.value");
    count->bind(1, number);
    count->exec();
    const std::string id = std::to_string(number);
    Store::Query insert = m_store.query("INSERT INTO addresses (id, userid, name, phone, address, idnumber, "
                                        "post_code, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, id);
    insert->bind(2, address.userid);
    insert->bind(3, address.name);
    insert->bind(4, address.phone);
    insert->bind(5, address.address);
    insert->bind(6, address.idnumber);
    insert->bind(7, address.postCode);
    insert->bind(8, static_cast<int64_t>(now));
    insert->exec();
    return id;
}

void AddressRecords::update(const DeliveryAddress& address) {
    // idnumber and the creation time keep their stored values, so the address also keeps its place
    // in the list. An id that is unknown or belongs to another customer matches no row, and
    // nothing changes.
    Store::Query update =
        m_store.query("UPDATE addresses SET name = ?, phone = ?, address = ?, post_code = ? "
                      "WHERE userid = ? AND id = ?");
    update->bind(1, address.name);
    update->bind(2, address.phone);
    update->bind(3, address.address);
    update->bind(4, address.postCode);
    update->bind(5, address.userid);
    update->bind(6, address.id);
    update->exec();
}

void AddressRecords::remove(const std::string& userid, const std::string& id) {
    // The id counter is left alone, which keeps the deleted id from being given again.
    Store::Query remove = m_store.query("DELETE FROM addresses WHERE userid = ? AND id = ?");
    remove->bind(1, userid);
    remove->bind(2, id);
    remove->exec();
}

} // namespace gateway
