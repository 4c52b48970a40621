/*
 * Stores purchase orders and works out what the unpaid ones hold back. insert writes a row and
 * readOrder turns it back into an Order, both by the column order of kOrderColumns. A pending
 * order is live while expires_at is later than now; after that its coupon, gold and term grams
 * count as free even before expireOverdue has changed its state. Reservations are computed from
 * the live rows at each call, so a check and the insert that relies on it belong in the same
 * transaction.
 */
#include "gateway/store/OrderRecords.h"

#include "gateway/store/CustomerRecords.h"
#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// The one column order that insert, readOrder and the two full selects depend on, 29 names in all.
// A new column needs a placeholder, a bind and a read at the same position; a shift among the text
// columns would fill the wrong fields without an error.
constexpr const char* kOrderColumns =
    "id, userid, buy_type, cast_price_type, input_value, gold_price, grams, fee_grams, fee_money, money_due, "
    "coupon_id, coupon_grams, coupon_value, active_gold_used, term_product_id, product_id, amount, "
    "take_type, address_id, bank_card, state, created_at, paid_at, expires_at, pay_token, receiver, "
    "receiver_phone, receiver_address, form";

Order readOrder(SQLite::Statement& row) {
    Order order;
    int column = 0;
    // Takes the next column and moves on, so the order of the lines below is itself the mapping.
    auto text = [&row, &column] { return row.getColumn(column++).getString(); };
    order.id = text();
    order.userid = text();
    order.buyType = text();
    order.castPriceType = text();
    order.inputValue = text();
    order.goldPrice = text();
    order.grams = text();
    order.feeGrams = text();
    order.feeMoney = text();
    order.moneyDue = text();
    order.couponId = text();
    order.couponGrams = text();
    order.couponValue = text();
    order.activeGoldUsed = text();
    order.termProductId = text();
    order.productId = text();
    order.amount = row.getColumn(column++).getInt64();
    order.takeType = text();
    order.addressId = text();
    order.bankCard = text();
    order.state = text();
    order.createdAt = row.getColumn(column++).getInt64();
    // The column is looked at twice here, so the counter moves on separately, whether or not the
    // value is null.
    if (!row.getColumn(column).isNull()) order.paidAt = row.getColumn(column).getInt64();
    ++column;
    order.expiresAt = row.getColumn(column++).getInt64();
    order.payToken = text();
    order.receiver = text();
    order.receiverPhone = text();
    order.receiverAddress = text();
    order.form = text();
    return order;
}

// The sum of a column of decimal texts.
std::string sumOf(SQLite::Statement& rows) {
    // The texts are added as Decimal because SQLite's own SUM would turn them into floating point.
    decimal::Decimal total;
    while (rows.executeStep())
        total = total + decimal::Decimal::parse(rows.getColumn(0).getString());
    return total.toString();
}

} // namespace

void OrderRecords::insert(const Order& order) {
    Store::Query insert = m_store.query(std::string("INSERT INTO orders (") + kOrderColumns +
                                        ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The index runs on through the groups: 1 to 16 texts, 17 the amount, 18 to 21 texts, 22 to 24
    // the times, 25 the token, 26 to 29 texts.
    int index = 1;
    for (const std::string* text :
         {&order.id, &order.userid, &order.buyType, &order.castPriceType, &order.inputValue, &order.goldPrice,
          &order.grams, &order.feeGrams, &order.feeMoney, &order.moneyDue, &order.couponId,
          &order.couponGrams, &order.couponValue, &order.activeGoldUsed, &order.termProductId,
          &order.productId}) {
        insert->bind(index++, *text);
    }
    insert->bind(index++, static_cast<int64_t>(order.amount));
    for (const std::string* text : {&order.takeType, &order.addressId, &order.bankCard, &order.state})
        insert->bind(index++, *text);
    insert->bind(index++, static_cast<int64_t>(order.createdAt));
    if (order.paidAt) {
        insert->bind(index++, static_cast<int64_t>(*order.paidAt));
    } else {
        insert->bind(index++);
    }
    insert->bind(index++, static_cast<int64_t>(order.expiresAt));
    // An empty token is stored as null, which equals no bound value, so findByPayToken cannot
    // match an order without one.
    if (order.payToken.empty()) {
        insert->bind(index++);
    } else {
        insert->bind(index++, order.payToken);
    }
    for (const std::string* text :
         {&order.receiver, &order.receiverPhone, &order.receiverAddress, &order.form})
        insert->bind(index++, *text);
    insert->exec();
}

// The condition goes into the SQL as it stands, so it must be fixed text with a leading space and
// one placeholder; the variable part travels in value.
std::vector<Order> OrderRecords::select(const std::string& where, const std::string& value) {
    Store::Query query = m_store.query(std::string("SELECT ") + kOrderColumns + " FROM orders" + where +
                                       " ORDER BY created_at DESC, rowid DESC");
    // Without a condition there is no placeholder, and SQLiteCpp throws on binding an index that
    // does not exist.
    if (!where.empty()) query->bind(1, value);
    std::vector<Order> orders;
    while (query->executeStep())
        orders.push_back(readOrder(*query));
    return orders;
}

std::optional<Order> OrderRecords::find(const std::string& id) {
    if (id.empty()) return std::nullopt;
    std::vector<Order> found = select(" WHERE id = ?", id);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::optional<Order> OrderRecords::findByPayToken(const std::string& token) {
    if (token.empty()) return std::nullopt;
    std::vector<Order> found = select(" WHERE pay_token = ?", token);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<Order> OrderRecords::list(const std::string& userid) {
    return userid.empty() ? select("", "") : select(" WHERE userid = ?", userid);
}

std::vector<Order> OrderRecords::livePending(const std::string& userid, long long now) {
    // Three values are bound here and select takes just one, so the query is written out with the
    // same columns and sorting.
    Store::Query query = m_store.query(std::string("SELECT ") + kOrderColumns +
                                       " FROM orders WHERE state = ? AND expires_at > ? AND userid = ?"
                                       " ORDER BY created_at DESC, rowid DESC");
    query->bind(1, kPending);
    query->bind(2, static_cast<int64_t>(now));
    query->bind(3, userid);
    std::vector<Order> orders;
    while (query->executeStep())
        orders.push_back(readOrder(*query));
    return orders;
}

void OrderRecords::setState(const std::string& id, const std::string& state,
                            std::optional<long long> paidAt) {
    // The payment time is overwritten on each call: nullopt erases an earlier one, so a change
    // that should keep it must pass it again.
    Store::Query update = m_store.query("UPDATE orders SET state = ?, paid_at = ? WHERE id = ?");
    update->bind(1, state);
    if (paidAt) {
        update->bind(2, static_cast<int64_t>(*paidAt));
    } else {
        update->bind(2);
    }
    update->bind(3, id);
    update->exec();
}

std::vector<std::string> OrderRecords::expireOverdue(long long now) {
    std::vector<std::string> ids;
    {
        // The ids are gathered before the first update, so rows do not change under the running
        // scan. The test is the exact opposite of the live one: an order expiring at 1000 is live
        // at 999 and overdue at 1000.
        Store::Query overdue =
            m_store.query("SELECT id FROM orders WHERE state = 'PENDING_PAYMENT' AND expires_at <= ?");
        overdue->bind(1, static_cast<int64_t>(now));
        while (overdue->executeStep())
            ids.push_back(overdue->getColumn(0).getString());
    }
    for (const std::string& id : ids)
        setState(id, kExpired, std::nullopt);
    return ids;
}

bool OrderRecords::isCouponReserved(const std::string& couponId, long long now) {
    Store::Query query = m_store.query("SELECT 1 FROM orders WHERE coupon_id = ? AND coupon_id != '' AND "
                                       "state = 'PENDING_PAYMENT' AND expires_at > ? LIMIT 1");
    query->bind(1, couponId);
    query->bind(2, static_cast<int64_t>(now));
    return query->executeStep();
}

std::string OrderRecords::reservedActiveGold(const std::string& userid, long long now) {
    Store::Query query = m_store.query("SELECT active_gold_used FROM orders WHERE userid = ? AND "
                                       "state = 'PENDING_PAYMENT' AND expires_at > ?");
    query->bind(1, userid);
    query->bind(2, static_cast<int64_t>(now));
    return sumOf(*query);
}

// With a balance of 5 grams and live orders using 1.5 and 0.5, 3 grams are left. The difference is
// not held at zero, so it turns negative if the balance falls below what is reserved.
decimal::Decimal OrderRecords::availableActiveGold(const std::string& userid, long long now) {
    return CustomerRecords(m_store).balances(userid).goldActive -
           decimal::Decimal::parse(reservedActiveGold(userid, now));
}

std::string OrderRecords::reservedTermGrams(const std::string& productId, long long now) {
    // No userid in the condition: the live orders of all customers count, as they draw on the same
    // product.
    Store::Query query =
        m_store.query("SELECT grams FROM orders WHERE term_product_id = ? AND buy_type = '2' "
                      "AND state = 'PENDING_PAYMENT' AND expires_at > ?");
    query->bind(1, productId);
    query->bind(2, static_cast<int64_t>(now));
    return sumOf(*query);
}

bool OrderRecords::hasLiveTermOrder(const std::string& userid, const std::string& productId, long long now) {
    // Sees unpaid orders only; holdings the customer already has are looked up by
    // MarketRecords::holdsTermProduct.
    Store::Query query =
        m_store.query("SELECT 1 FROM orders WHERE userid = ? AND term_product_id = ? AND "
                      "buy_type = '2' AND state = 'PENDING_PAYMENT' AND expires_at > ? LIMIT 1");
    query->bind(1, userid);
    query->bind(2, productId);
    query->bind(3, static_cast<int64_t>(now));
    return query->executeStep();
}

} // namespace gateway
