// The delivery orders of the "person" module: paid physical-gold orders and their progress.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/DeliveryOrderRecords.h"
#include "gateway/store/ProductRecords.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/Paging.h"

namespace gateway {

namespace {

constexpr int kNoOrder = 1130;

// Gives an empty name when the product is not found, so an order is still listed and can be opened
// after its product is gone from the store.
std::string productName(ProductRecords& products, const std::string& id) {
    std::optional<Product> product = products.product(id);
    return product ? product->name : std::string();
}

// "page" from 1 and "size" from 1 to 100, both given, as numbers or texts of digits; pages past the end
// are empty.
Answer orderList(ActionContext& context) {
    // Ten orders is the default passed here, but the true makes "size" compulsory, so a body
    // without it is refused.
    const std::optional<Paging> paging = Paging::read(context.body, Paging::pageAndSize(10, true));
    if (!paging) return Paging::refusal();
    // One ProductRecords serves the name lookups of all rows.
    ProductRecords products(context.store);
    nlohmann::json list = nlohmann::json::array();
    if (paging->outOfRange()) return Answer::ok({{"list", list}});
    for (const DeliveryOrder& order :
         DeliveryOrderRecords(context.store).orders(context.userid, paging->offset(), paging->size())) {
        // The steps are worked out from the order and the current time on each request, so the
        // status moves on without this action writing anything.
        const std::vector<DeliveryStep> steps = DeliveryOrderRecords::progress(order, context.nowSeconds());
        // "status" is the text of the last step. back() needs at least one step, so progress must
        // never return an empty list.
        list.push_back({{"id", order.id},
                        {"pic", context.absoluteURL("/img/product" + order.productId + ".png")},
                        {"name", productName(products, order.productId)},
                        {"status", steps.back().des},
                        {"time", chinaDateTimeText(static_cast<double>(order.createdAt))},
                        {"totalPrice", order.totalPrice}});
    }
    return Answer::ok({{"list", list}});
}

// Looks the order up by the session's customer and the given id, so another customer's order is
// answered as not existing.
Answer orderDetail(ActionContext& context) {
    std::optional<DeliveryOrder> order =
        DeliveryOrderRecords(context.store).find(context.userid, textField(context.body, "orderId"));
    if (!order) return Answer::refuse(kNoOrder, "该订单不存在");
    ProductRecords products(context.store);
    nlohmann::json steps = nlohmann::json::array();
    // Sends the whole progress in the order it is returned, where orderList shows just the last
    // step. An order's final entry in "list" therefore matches its status there when both are
    // asked at the same moment.
    for (const DeliveryStep& step : DeliveryOrderRecords::progress(*order, context.nowSeconds()))
        steps.push_back({{"des", step.des}, {"time", chinaDateTimeText(static_cast<double>(step.at))}});
    // An order without a coupon shows "无" (none) instead of an empty field. The count is turned
    // into text, and the keys "userCarsh" and "received" carry userCash and receiver.
    return Answer::ok({{"orderDetail",
                        {{"pic", context.absoluteURL("/img/product" + order->productId + ".png")},
                         {"name", productName(products, order->productId)},
                         {"num", std::to_string(order->num)},
                         {"grams", order->grams},
                         {"userGold", order->userGold},
                         {"userCoupon", order->userCoupon.empty() ? "无" : order->userCoupon},
                         {"userCarsh", order->userCash},
                         {"received", order->receiver},
                         {"phone", order->phone},
                         {"address", order->address},
                         {"list", steps}}}});
}

} // namespace

// Both handlers select orders by context.userid, so the routes require a session.
void addDeliveryOrderActions(ActionRouter& router) {
    router.add("person/orderList", SessionRule::Required, orderList);
    router.add("person/orderDetail", SessionRule::Required, orderDetail);
}

} // namespace gateway
