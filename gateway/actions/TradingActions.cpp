// The buying actions: fee rates, coupons and the coupon picker, order registration (current and older
// form) and the customer's cards.
#include "gateway/actions/Actions.h"
#include "gateway/orders/CouponFigures.h"
#include "gateway/orders/OrderAmounts.h"
#include "gateway/orders/OrderDesk.h"
#include "gateway/orders/OrderKind.h"
#include "gateway/orders/OrderKinds.h"
#include "gateway/orders/PurchaseAmount.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/CouponRecords.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/support/BankCards.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/Paging.h"

namespace gateway {

namespace {

using namespace AnswerCode;
using decimal::Decimal;

// An unknown code is refused. "minLine" is left out of the answer when the rate has none, so a
// client must expect the key to be missing.
Answer getProcedureRate(ActionContext& context) {
    const std::string code = textField(context.body, "rateCode");
    std::optional<FeeRate> rate = MarketRecords(context.store).feeRate(code);
    if (!rate) return Answer::refuse(kUnknownRateCode, "未知的费率类型");
    nlohmann::json body{{"rate", rate->rate}};
    if (!rate->minLine.empty()) body["minLine"] = rate->minLine;
    return Answer::ok(body);
}

// "page" from 1 and "size" from 1 to 100, both given, as whole numbers (or texts of digits).
std::optional<Paging> tradingReadPaging(const nlohmann::json& body) {
    return Paging::read(body, Paging::pageAndSize(10, true));
}

// Cuts one page out of rows already gathered in memory. With offset 10 and size 10, a list of 13
// rows gives rows 10 to 12; an offset past the end gives an empty list and no refusal. The range
// is tested before the offset is converted to an unsigned index.
nlohmann::json tradingPageOf(const std::vector<nlohmann::json>& rows, const Paging& paging) {
    nlohmann::json list = nlohmann::json::array();
    if (paging.outOfRange()) return list;
    const auto first = static_cast<size_t>(paging.offset());
    for (size_t i = first; i < rows.size() && i < first + static_cast<size_t>(paging.size()); ++i)
        list.push_back(rows[i]);
    return list;
}

// Names the products a coupon serves: all three collapse into the single word for general use,
// products "1" and "3" give "活期金、提金", and a coupon serving none of them gives an empty text.
std::string productNames(const Coupon& coupon) {
    if (coupon.servesProduct("1") && coupon.servesProduct("2") && coupon.servesProduct("3")) return "通用";
    std::string names;
    // The first pair is spelled out because it fixes the element type for the braced ones after
    // it.
    for (const auto& [type, name] : {std::pair{"1", "活期金"}, {"2", "定期金"}, {"3", "提金"}}) {
        if (!coupon.servesProduct(type)) continue;
        names += (names.empty() ? "" : "、") + std::string(name);
    }
    return names;
}

// The coupon record of the lists; "realValue" and "favorableG" are filled for the picker's order.
nlohmann::json tradingCouponJson(const Coupon& coupon) {
    // The couponType decides which key repeats the cost: "3" fills "discount", "2" fills
    // "reduction" unless its costType is "0", and the other cases leave both empty. "cost" carries
    // the figure in every case.
    const bool discount = coupon.couponType == "3";
    const bool yuan = coupon.couponType == "2" && coupon.costType != "0";
    return {{"id", coupon.id},
            {"name", coupon.name},
            {"productName", productNames(coupon)},
            {"couponType", coupon.couponType},
            {"costType", coupon.costType},
            {"time", "有效期至" + chinaDateText(static_cast<double>(coupon.expiresAt))},
            {"fullCut", coupon.minOrder},
            {"reduction", yuan ? coupon.cost : ""},
            {"discount", discount ? coupon.cost : ""},
            {"cost", coupon.cost},
            {"content", coupon.content},
            {"realValue", ""},
            {"favorableG", ""}};
}

// Whether a coupon is still unused is judged at the simulated time, so advancing the clock can
// change this list.
Answer couponList(ActionContext& context) {
    const std::optional<Paging> paging = tradingReadPaging(context.body);
    if (!paging) return Paging::refusal();
    std::vector<nlohmann::json> rows;
    for (const Coupon& coupon : CouponRecords(context.store).unused(context.userid, context.nowSeconds()))
        rows.push_back(tradingCouponJson(coupon));
    return Answer::ok({{"list", tradingPageOf(rows, *paging)}});
}

// The order the picker asks about: grams and money before the coupon, from the current form's keys or
// the older forms' "weight" and "money".
std::variant<PurchaseAmount, Answer> pickerPurchase(const nlohmann::json& body, const Decimal& price) {
    // The current form is chosen by its own key, or when "weight" is missing. A body with both
    // keys is therefore read as the current form, and one with neither is left to
    // PurchaseAmount::read to judge.
    if (hasField(body, "buyCastPriceType") || !hasField(body, "weight")) {
        return PurchaseAmount::read(textField(body, "buyCastPriceType"), textField(body, "buyPrice"), price);
    }
    // The older delivery form gives its grams with the unit ("10.358g").
    std::string weight = textField(body, "weight");
    if (weight.ends_with('g')) weight.pop_back();
    std::optional<Decimal> grams = OrderAmounts::read(weight, 3);
    std::optional<Decimal> money = OrderAmounts::read(textField(body, "money"), 2);
    // Grams of zero are refused here as well as unreadable figures, so the coupon figures are not
    // worked out for an order without weight.
    if (!grams || !money || grams->isZero()) return Answer::refuse(kBadOrderAmount, "请输入正确的购买数值");
    // The older forms have no price type or entered value, so those two texts stay empty;
    // couponListByPay uses only the grams and the money.
    return PurchaseAmount{"", "", *grams, *money};
}

// Lists the coupons that fit one planned order, with their worth for it. Paging, price and
// purchase are checked in that order, and the first to fail gives the answer, so no coupon is read
// for a request that cannot be priced.
Answer couponListByPay(ActionContext& context) {
    const std::optional<Paging> paging = tradingReadPaging(context.body);
    if (!paging) return Paging::refusal();
    std::string priceText;
    OrderDesk desk(context.store, context.nowSeconds());
    // acceptPrice either returns a refusal or fills priceText, so the text may be parsed only
    // after this check.
    if (auto refusal = desk.acceptPrice(textField(context.body, "goldPrice"), priceText)) return *refusal;
    const Decimal price = Decimal::parse(priceText);
    auto read = pickerPurchase(context.body, price);
    if (auto* refusal = std::get_if<Answer>(&read)) return *refusal;
    const PurchaseAmount& purchase = std::get<PurchaseAmount>(read);
    const std::string productType = textField(context.body, "productType");

    // A coupon an unpaid order of the customer holds is offered too: an order naming it replaces that one.
    std::vector<nlohmann::json> rows;
    for (const Coupon& coupon : CouponRecords(context.store).unused(context.userid, context.nowSeconds())) {
        // A result from checkCoupon means the coupon does not suit this product or amount. It is
        // left out silently, since one unsuitable coupon is no reason to refuse the whole list.
        if (PurchaseAmount::checkCoupon(coupon, productType, purchase.money)) continue;
        const CouponFigures figures(coupon, purchase.grams, purchase.money, price);
        nlohmann::json row = tradingCouponJson(coupon);
        row["realValue"] = figures.realValue().toString();
        row["favorableG"] = figures.favorableG().toString();
        rows.push_back(std::move(row));
    }
    // The page is cut after the filtering, so its positions count only coupons the order can use.
    return Answer::ok({{"list", tradingPageOf(rows, *paging)}});
}

// Shared end of both registration forms. The kind is null when the lookup knows no match, and it
// is refused here, before it is dereferenced for the order desk.
Answer placeOrder(ActionContext& context, const OrderKind* kind) {
    if (!kind) return Answer::refuse(kBadOrderKind, "暂不支持该购买类型");
    return OrderDesk(context.store, context.nowSeconds()).place(context, *kind);
}

// The current form's kind is worked out from the whole body, whereas the older form below is told
// apart by "buyType" alone.
Answer regOrderNoBySn(ActionContext& context) {
    return placeOrder(context, orderKindForBody(context.body));
}

Answer olderRegOrderNoBySn(ActionContext& context) {
    return placeOrder(context, longBodyKindFor(textField(context.body, "buyType")));
}

// The customer's cards known to the gateway: the bound card and the card of earlier purchases.
Answer getUserPayCardNo(ActionContext& context) {
    // A customer who is not found gives an empty list, not a refusal.
    std::optional<Customer> customer = CustomerRecords(context.store).findById(context.userid);
    nlohmann::json list = nlohmann::json::array();
    if (customer && !customer->bankCard.empty())
        list.push_back({{"cardtype", customer->bankName}, {"cardnum", cardTail(customer->bankCard)}});
    // The earlier card is compared with the tail of the bound card, so an earlier card kept as
    // that same tail is not listed twice. Both entries show the customer's one bankName.
    if (customer && !customer->oldBankCard.empty() && customer->oldBankCard != cardTail(customer->bankCard))
        list.push_back({{"cardtype", customer->bankName}, {"cardnum", cardTail(customer->oldBankCard)}});
    return Answer::ok({{"list", list}});
}

} // namespace

// The two order registrations share their last path part: "deal/" leads to the current form and
// "customer/" to the older one, so the prefixes must not be swapped.
void addTradingActions(ActionRouter& router) {
    router.add("customer/getProcedureRate", SessionRule::Required, getProcedureRate);
    router.add("person/couponList", SessionRule::Required, couponList);
    router.add("person/couponListByPay", SessionRule::Required, couponListByPay);
    router.add("deal/regOrderNoBySn", SessionRule::Required, regOrderNoBySn);
    router.add("customer/regOrderNoBySn", SessionRule::Required, olderRegOrderNoBySn);
    router.add("customer/getUserPayCardNo", SessionRule::Required, getUserPayCardNo);
}

} // namespace gateway
