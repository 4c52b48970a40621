/*
 * Saves paid delivery orders, reads them back per customer and works out how far each has come.
 * Progress is not advanced in the table: progress() derives it from the order's creation time, its
 * way of delivery and the time passed in. add() uses the same function once to fill the status
 * text of a new row. Reads share one column list and one row converter, which have to change
 * together.
 */
#include "gateway/store/DeliveryOrderRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// Times here are in seconds, so this is one hour.
constexpr long long kDeliveryOrderHour = 3600;

// The order of these columns fixes the indexes 0 to 14 in orderFromRow. The text ends in a space
// so that a WHERE clause can be appended directly.
constexpr const char* kDeliveryOrderColumns =
    "SELECT id, order_id, userid, product_id, num, grams, user_gold, user_coupon, user_cash, total_price, "
    "take_type, receiver, phone, address, created_at FROM delivery_orders ";

// Reads the row the query stands on, so executeStep() must have returned true just before.
DeliveryOrder orderFromRow(Store::Query& query) {
    DeliveryOrder order;
    order.id = query->getColumn(0).getString();
    order.orderId = query->getColumn(1).getString();
    order.userid = query->getColumn(2).getString();
    order.productId = query->getColumn(3).getString();
    order.num = query->getColumn(4).getInt64();
    order.grams = query->getColumn(5).getString();
    order.userGold = query->getColumn(6).getString();
    order.userCoupon = query->getColumn(7).getString();
    order.userCash = query->getColumn(8).getString();
    order.totalPrice = query->getColumn(9).getString();
    order.takeType = query->getColumn(10).getString();
    order.receiver = query->getColumn(11).getString();
    order.phone = query->getColumn(12).getString();
    order.address = query->getColumn(13).getString();
    order.createdAt = query->getColumn(14).getInt64();
    return order;
}

} // namespace

// Takes the order by value because the id is set on the copy; an id given by the caller is
// overwritten, and the new one is known only from the return value.
std::string DeliveryOrderRecords::add(DeliveryOrder order) {
    // An empty table gives 1 and so the id "D100001"; with four orders stored the next is
    // "D100005".
    Store::Query next = m_store.query("SELECT COUNT(*) + 1 FROM delivery_orders");
    next->executeStep();
    order.id = "D" + std::to_string(100000 + next->getColumn(0).getInt64());
    // Asked for the moment of creation, progress() gives just the paid step, as the next one is
    // two hours away. The list is never empty, so back() below is valid.
    const std::vector<DeliveryStep> steps = progress(order, order.createdAt);
    Store::Query insert = m_store.query(
        "INSERT INTO delivery_orders (id, order_id, userid, product_id, num, grams, user_gold, user_coupon, "
        "user_cash, total_price, take_type, receiver, phone, address, status_text, created_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, order.id);
    insert->bind(2, order.orderId);
    insert->bind(3, order.userid);
    insert->bind(4, order.productId);
    insert->bind(5, static_cast<int64_t>(order.num));
    insert->bind(6, order.grams);
    insert->bind(7, order.userGold);
    insert->bind(8, order.userCoupon);
    insert->bind(9, order.userCash);
    insert->bind(10, order.totalPrice);
    insert->bind(11, order.takeType);
    insert->bind(12, order.receiver);
    insert->bind(13, order.phone);
    insert->bind(14, order.address);
    insert->bind(15, steps.back().des);
    insert->bind(16, static_cast<int64_t>(order.createdAt));
    insert->exec();
    return order.id;
}

std::vector<DeliveryOrder> DeliveryOrderRecords::orders(const std::string& userid, long long offset,
                                                        long long limit) {
    std::vector<DeliveryOrder> list;
    Store::Query query =
        m_store.query(std::string(kDeliveryOrderColumns) +
                      "WHERE userid = ? ORDER BY created_at DESC, rowid DESC LIMIT ? OFFSET ?");
    query->bind(1, userid);
    // The limit is bound before the offset, following the SQL and not the parameter order.
    query->bind(2, static_cast<int64_t>(limit));
    query->bind(3, static_cast<int64_t>(offset));
    while (query->executeStep())
        list.push_back(orderFromRow(query));
    return list;
}

// Both the customer and the id must match, so an id that belongs to another customer gives
// nothing, just like an unknown one.
std::optional<DeliveryOrder> DeliveryOrderRecords::find(const std::string& userid, const std::string& id) {
    Store::Query query = m_store.query(std::string(kDeliveryOrderColumns) + "WHERE userid = ? AND id = ?");
    query->bind(1, userid);
    query->bind(2, id);
    if (!query->executeStep()) return std::nullopt;
    return orderFromRow(query);
}

std::vector<DeliveryStep> DeliveryOrderRecords::progress(const DeliveryOrder& order, long long now) {
    // Any value other than "1" counts as express, an empty one included.
    const bool express = order.takeType != "1";
    const DeliveryStep schedule[] = {
        {"订单已支付", order.createdAt},
        {"商品已打包", order.createdAt + 2 * kDeliveryOrderHour},
        {express ? "商品已发货" : "商品已到店，可到店提货", order.createdAt + 24 * kDeliveryOrderHour},
        {express ? "已签收" : "已提货", order.createdAt + 72 * kDeliveryOrderHour},
    };
    std::vector<DeliveryStep> reached;
    for (const DeliveryStep& step : schedule)
        if (step.at <= now || reached.empty()) reached.push_back(step);
    return reached;
}

} // namespace gateway
