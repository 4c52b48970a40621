// The market actions of the "customer" module: the price poll, the main-page data, price alerts and
// the fixed-term product list.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/ActivityRecords.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/store/OrderRecords.h"
#include "gateway/store/SimulatorConfig.h"
#include "gateway/support/BankCards.h"
#include "gateway/support/JsonFields.h"

namespace gateway {

namespace {

using namespace AnswerCode;
using decimal::Decimal;

constexpr long long kAlertLimit = 1000;

// Answered with or without a session: the application polls before anyone logs in.
Answer getCurrentGoldPrice(ActionContext& context) {
    std::optional<std::string> price = MarketRecords(context.store).currentPrice();
    if (!price) return Answer::refuse(kNoPrice, "暂无金价");
    return Answer::ok({{"price", *price}});
}

Answer getMainPageData(ActionContext& context) {
    std::optional<MainPageData> page = CustomerRecords(context.store).mainPageData(context.userid);
    if (!page) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    Balances balances = page->balances;
    // Current gold that unpaid orders will use is reported as frozen until the order is paid or lapses.
    const Decimal reserved =
        Decimal::parse(OrderRecords(context.store).reservedActiveGold(context.userid, context.nowSeconds()));
    if (!reserved.isNaN() && reserved.sign() > 0) {
        balances.goldActive = balances.goldActive - reserved;
        balances.goldFreeze = balances.goldFreeze + reserved;
    }
    // A card is shown to the customer by its last four digits; the full number stays with the gateway.
    return Answer::ok({
        {"price", page->price},
        {"gold_all", balances.goldAll().toString()},
        {"gold_active", balances.goldActive.toString()},
        {"gold_solid", balances.goldSolid.toString()},
        {"gold_freeze", balances.goldFreeze.toString()},
        {"profit_yes", balances.profitYes.toString()},
        {"profit_all", balances.profitAll.toString()},
        {"gold_active_profit", context.config.goldActiveProfit},
        {"coupon_id", page->couponId},
        {"bank_card", cardTail(page->bankCard)},
        {"bank_name", page->bankName},
        {"old_bank_card", cardTail(page->oldBankCard)},
    });
}

nlohmann::json alertJson(const PriceAlert& alert) {
    return {{"maxpriceon", alert.maxpriceon},
            {"maxprice", alert.maxprice},
            {"minpriceon", alert.minpriceon},
            {"minprice", alert.minprice}};
}

// Without a session (the screen opens without a login check) both alerts read as off and empty.
Answer getWarningGoldPrice(ActionContext& context) {
    std::optional<PriceAlert> alert;
    if (context.hasSession()) alert = ActivityRecords(context.store).priceAlert(context.userid);
    return Answer::ok(alertJson(alert.value_or(PriceAlert{})));
}

// A price the alert accepts: empty, or a number from 0 to 1000 with at most two decimals.
bool isAlertPrice(const std::string& text) {
    if (text.empty()) return true;
    const Decimal value = Decimal::parse(text);
    return !value.isNaN() && value.sign() >= 0 && value.compare(Decimal::fromInteger(kAlertLimit)) <= 0 &&
           value.rounded(2, decimal::RoundingMode::Down) == value;
}

Answer setWarningGoldPrice(ActionContext& context) {
    PriceAlert alert;
    alert.maxpriceon = textField(context.body, "maxpriceon");
    alert.maxprice = textField(context.body, "maxprice");
    alert.minpriceon = textField(context.body, "minpriceon");
    alert.minprice = textField(context.body, "minprice");
    for (const std::string* on : {&alert.maxpriceon, &alert.minpriceon}) {
        if (*on != "0" && *on != "1") return Answer::refuse(kBadAlert, "提醒开关设置不正确");
    }
    if (alert.maxpriceon == "0" && alert.maxprice.empty())
        return Answer::refuse(kBadAlert, "请输入高位提醒值");
    if (alert.minpriceon == "0" && alert.minprice.empty())
        return Answer::refuse(kBadAlert, "请输入低位提醒值");
    if (!isAlertPrice(alert.maxprice) || !isAlertPrice(alert.minprice)) {
        return Answer::refuse(kBadAlert, "提醒值应为0至1000之间、最多两位小数的数字");
    }
    if (!alert.maxprice.empty() && !alert.minprice.empty() &&
        Decimal::parse(alert.maxprice).compare(Decimal::parse(alert.minprice)) < 0) {
        return Answer::refuse(kBadAlert, "最高值不能低于最低值");
    }
    const std::string deviceId = textField(context.header, "device_id");
    ActivityRecords(context.store).setPriceAlert(context.userid, deviceId, alert, context.nowSeconds());
    return Answer::ok();
}

Answer getSolidGoldList(ActionContext& context) {
    MarketRecords market(context.store);
    OrderRecords orders(context.store);
    nlohmann::json list = nlohmann::json::array();
    for (const TermProduct& product : market.termProducts()) {
        // What is left for sale: neither sold nor held by an order waiting for payment.
        const Decimal available = Decimal::parse(product.maxGrams) - Decimal::parse(product.soldGrams) -
                                  Decimal::parse(orders.reservedTermGrams(product.id, context.nowSeconds()));
        const bool bought = context.hasSession() && market.holdsTermProduct(context.userid, product.id);
        list.push_back({{"id", product.id},
                        {"name", product.name},
                        {"rate", product.rate},
                        {"time", std::to_string(product.days)},
                        {"maxnum", product.maxGrams},
                        {"salednum", product.soldGrams},
                        {"available", available.toString()},
                        {"ifCanBuy", product.onceOnly && bought ? "false" : "true"}});
    }
    return Answer::ok({{"list", list}});
}

} // namespace

void addCustomerMarketActions(ActionRouter& router) {
    router.add("customer/getCurrentGoldPrice", SessionRule::None, getCurrentGoldPrice, StoreAccess::Read);
    router.add("customer/getMainPageData", SessionRule::Required, getMainPageData, StoreAccess::Read);
    router.add("customer/getWarningGoldPrice", SessionRule::Optional, getWarningGoldPrice, StoreAccess::Read);
    router.add("customer/setWarningGoldPrice", SessionRule::Required, setWarningGoldPrice);
    router.add("customer/getSolidGoldList", SessionRule::Optional, getSolidGoldList, StoreAccess::Read);
}

} // namespace gateway
