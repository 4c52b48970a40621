#include "gateway/orders/OrderKinds.h"

#include "gateway/orders/CurrentGoldOrder.h"
#include "gateway/orders/LongBodyOrder.h"
#include "gateway/orders/OlderPhysicalGoldOrder.h"
#include "gateway/orders/PhysicalGoldOrder.h"
#include "gateway/orders/TermGoldOrder.h"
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

const OrderKind* orderKindForBody(const nlohmann::json& body) {
    static const OlderPhysicalGoldOrder olderPhysicalGold;
    const std::string buyType = textField(body, "buyType");
    if (buyType == "3" && !hasField(body, "netMoney") && hasField(body, "goldNum")) return &olderPhysicalGold;
    return orderKindFor(buyType);
}

const OrderKind* longBodyKindFor(const std::string& buyType) {
    static const LongBodyOrder currentGold("1");
    static const LongBodyOrder termGold("2");
    if (buyType == "1") return &currentGold;
    if (buyType == "2") return &termGold;
    return nullptr;
}

} // namespace gateway
