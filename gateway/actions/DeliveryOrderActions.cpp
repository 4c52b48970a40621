// The delivery orders of the "person" module: paid physical-gold orders and their progress.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/DeliveryOrderRecords.h"
#include "gateway/store/ProductRecords.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/JsonFields.h"

namespace gateway {

namespace {

constexpr int kNoOrder = 1130;
constexpr long long kMostOrdersPerPage = 100;

std::string productName(ProductRecords& products, const std::string& id) {
    std::optional<Product> product = products.product(id);
    return product ? product->name : std::string();
}

// "page" from 1 and "size" from 1 to 100, as numbers or texts of digits; pages past the end are empty.
Answer orderList(ActionContext& context) {
    const std::optional<long long> page = integerField(context.body, "page");
    const std::optional<long long> size = integerField(context.body, "size");
    if (!page || *page < 1 || !size || *size < 1 || *size > kMostOrdersPerPage)
        return Answer::refuse(AnswerCode::kBadPaging, "分页参数不正确");
    ProductRecords products(context.store);
    nlohmann::json list = nlohmann::json::array();
    for (const DeliveryOrder& order :
         DeliveryOrderRecords(context.store).orders(context.userid, (*page - 1) * *size, *size)) {
        const std::vector<DeliveryStep> steps = DeliveryOrderRecords::progress(order, context.nowSeconds());
        list.push_back({{"id", order.id},
                        {"pic", context.absoluteURL("/img/product" + order.productId + ".png")},
                        {"name", productName(products, order.productId)},
                        {"status", steps.back().des},
                        {"time", chinaDateTimeText(static_cast<double>(order.createdAt))},
                        {"totalPrice", order.totalPrice}});
    }
    return Answer::ok({{"list", list}});
}

Answer orderDetail(ActionContext& context) {
    std::optional<DeliveryOrder> order =
        DeliveryOrderRecords(context.store).find(context.userid, textField(context.body, "orderId"));
    if (!order) return Answer::refuse(kNoOrder, "该订单不存在");
    ProductRecords products(context.store);
    nlohmann::json steps = nlohmann::json::array();
    for (const DeliveryStep& step : DeliveryOrderRecords::progress(*order, context.nowSeconds()))
        steps.push_back({{"des", step.des}, {"time", chinaDateTimeText(static_cast<double>(step.at))}});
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

void addDeliveryOrderActions(ActionRouter& router) {
    router.add("person/orderList", SessionRule::Required, orderList);
    router.add("person/orderDetail", SessionRule::Required, orderDetail);
}

} // namespace gateway
