/*
 * Seeds paid delivery orders for one customer, each with the paid order it comes from. The call
 * checks its input and looks up customer and product first, so a refusal comes before any write.
 * The loop then writes both rows of each pair inside one transaction, under the state's lock, so a
 * failure halfway leaves no partial batch behind.
 */
#include "gateway/control/DeliveryControl.h"

#include "gateway/control/ControlReply.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/DeliveryOrderRecords.h"
#include "gateway/store/ProductRecords.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// The paid physical-gold order a seeded delivery order comes from.
std::string addPaidOrder(Store& store, const DeliveryOrder& order, long long index) {
    // The index counts back from the newest, so ids within a call differ: with now = 1000 and a
    // count of 3 they are S998-2, S999-1 and S1000-0.
    const std::string id = "S" + std::to_string(order.createdAt) + "-" + std::to_string(index);
    Store::Query insert =
        store.query("INSERT INTO orders (id, userid, buy_type, gold_price, grams, money_due, product_id, "
                    "amount, take_type, "
                    "state, created_at, paid_at) VALUES (?, ?, '3', '', ?, ?, ?, ?, ?, 'PAID', ?, ?)");
    insert->bind(1, id);
    insert->bind(2, order.userid);
    insert->bind(3, order.grams);
    insert->bind(4, order.userCash);
    insert->bind(5, order.productId);
    insert->bind(6, static_cast<int64_t>(order.num));
    insert->bind(7, order.takeType);
    // Creation and payment get the same second, so the order counts as paid at once.
    insert->bind(8, static_cast<int64_t>(order.createdAt));
    insert->bind(9, static_cast<int64_t>(order.createdAt));
    insert->exec();
    return id;
}

} // namespace

HttpReply seedDeliveryOrders(SimulatorState& state, const nlohmann::json& input) {
    if (!input.is_object()) return ControlReply::error(400, "a JSON object is needed");
    const long long count = input.value("count", 1LL);
    if (count < 1 || count > 500) return ControlReply::error(400, "\"count\" must be 1 to 500");
    const long long now = state.clock.nowSeconds();
    std::lock_guard guard(state.lock);
    Store& store = *state.store;
    std::optional<Customer> customer = CustomerRecords(store).findByPhone(input.value("phone", ""));
    if (!customer) return ControlReply::error(404, "no such customer");
    std::optional<Product> product = ProductRecords(store).product(input.value("productId", "1"));
    if (!product) return ControlReply::error(404, "no such product");
    // Rolled back by its destructor unless commit() is reached.
    SQLite::Transaction transaction(store.db());
    nlohmann::json ids = nlohmann::json::array();
    DeliveryOrderRecords orders(store);
    // Runs from the oldest to the newest, which puts the newest id last in the answer.
    for (long long i = count - 1; i >= 0; --i) {
        DeliveryOrder order;
        order.userid = customer->userid;
        order.productId = product->id;
        order.grams = product->weight;
        order.userCash = input.value("totalPrice", "1000");
        order.totalPrice = order.userCash;
        order.takeType = input.value("takeType", "2");
        order.receiver = "王小明";
        order.phone = customer->phone;
        order.address = "北京北京朝阳区建国路88号";
        order.createdAt = now - i;
        // Comes after the other fields because addPaidOrder copies them into the paid order, and
        // before orders.add because the delivery order carries that order's id.
        order.orderId = addPaidOrder(store, order, i);
        ids.push_back(orders.add(order));
    }
    transaction.commit();
    return HttpReply::json(200, nlohmann::json{{"ids", ids}}.dump());
}

} // namespace gateway
