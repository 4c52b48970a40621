/*
 * Maps a purchase body or a stored order to the object that prices and fulfils it. A new order is
 * chosen by its "buyType" and, for deliveries, by the shape of its body; a stored order goes by
 * its recorded form first. The kinds are function-local statics shared by callers, who must not
 * delete them, and an unknown type gives null.
 */
#include "gateway/orders/OrderKinds.h"

#include "gateway/orders/CurrentGoldOrder.h"
#include "gateway/orders/LongBodyOrder.h"
#include "gateway/orders/OlderPhysicalGoldOrder.h"
#include "gateway/orders/PhysicalGoldOrder.h"
#include "gateway/orders/TermGoldOrder.h"
#include "gateway/store/OrderRecords.h"
#include "gateway/support/JsonFields.h"

namespace gateway {

const OrderKind* orderKindFor(const std::string& buyType) {
    static const CurrentGoldOrder currentGold;
    static const TermGoldOrder termGold;
    static const PhysicalGoldOrder physicalGold;
    if (buyType == "1") return &currentGold;
    if (buyType == "2") return &termGold;
    if (buyType == "3") return &physicalGold;
    return nullptr;
}

namespace {

const OrderKind* olderPhysicalGoldKind() {
    static const OlderPhysicalGoldOrder olderPhysicalGold;
    return &olderPhysicalGold;
}

} // namespace

const OrderKind* orderKindForBody(const nlohmann::json& body) {
    const std::string buyType = textField(body, "buyType");
    // "netMoney" decides when both fields are present: such a body counts as the current form.
    if (buyType == "3" && !hasField(body, "netMoney") && hasField(body, "goldNum"))
        return olderPhysicalGoldKind();
    return orderKindFor(buyType);
}

const OrderKind* longBodyKindFor(const std::string& buyType) {
    static const LongBodyOrder currentGold("1");
    static const LongBodyOrder termGold("2");
    if (buyType == "1") return &currentGold;
    if (buyType == "2") return &termGold;
    return nullptr;
}

const OrderKind* orderKindOf(const Order& order) {
    // The form comes first because long and current orders share the types "1" and "2".
    if (order.form == "long") return longBodyKindFor(order.buyType);
    if (order.form == "older") return olderPhysicalGoldKind();
    return orderKindFor(order.buyType);
}

} // namespace gateway
