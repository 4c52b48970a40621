#include "GatewayTestSupport.h"

#include "platform/decimal/Decimal.h"

#include <httplib.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace gatewaytest {
namespace {

// A customer with 10 g of current gold, a verified name and a trade password, logged in; the price is
// the fixture's 958.6 and the fee rates are activeG 0.005 and solidG 0.003.
class OrderTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        userid = seedCustomer(
            kPhone, {{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                     {"tradePassword", "147258"},
                     {"balances", {{"gold_active", "10"}}},
                     {"bankCard", {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}}}});
        ASSERT_TRUE(app->login(kPhone, "abc123").ok());
    }

    static Json currentGold(const std::string& castPriceType, const std::string& buyPrice,
                            const std::string& netMoney, const std::string& couponId = "") {
        return {{"buyType", "1"},
                {"goldPrice", "958.6"},
                {"buyCastPriceType", castPriceType},
                {"buyPrice", buyPrice},
                {"couponId", couponId},
                {"netMoney", netMoney},
                {"userip", "127.0.0.1"},
                {"productname", "Quorvel--活期金 "},
                {"productdesc", "Quorvel--活期金 "}};
    }
    static Json fixedTerm(const std::string& productId, const std::string& castPriceType,
                          const std::string& buyPrice, const std::string& activeGoldNum,
                          const std::string& netMoney, const std::string& couponId = "") {
        Json body = currentGold(castPriceType, buyPrice, netMoney, couponId);
        body["buyType"] = "2";
        body["termGoldId"] = productId;
        body["activeGoldNum"] = activeGoldNum;
        body["productname"] = body["productdesc"] = "Quorvel--定期金";
        return body;
    }

    // Buying `grams` of current gold by weight at `price`: money X × P up 2 and the fee, 0.5% of the
    // grams (up 3) at the price (up 2).
    static std::string purchaseMoney(const std::string& price, const std::string& grams) {
        using decimal::Decimal;
        using decimal::RoundingMode;
        const Decimal p = Decimal::parse(price), g = Decimal::parse(grams);
        const Decimal fee = (g * Decimal::parse("0.005")).rounded(3, RoundingMode::Up);
        return ((g * p).rounded(2, RoundingMode::Up) + (fee * p).rounded(2, RoundingMode::Up)).toString();
    }
    GatewayAnswer buy(const std::string& price, const std::string& grams) {
        Json body = currentGold("2", grams, purchaseMoney(price, grams));
        body["goldPrice"] = price;
        return app->post("deal/regOrderNoBySn", body);
    }
    // Selling `grams` at `price` with the gateway's figures: gross down 2, the fee 0.5% of it up 2 (at
    // least 2 yuan), the income the rest.
    GatewayAnswer sell(const std::string& price, const std::string& grams) {
        using decimal::Decimal;
        using decimal::RoundingMode;
        const Decimal gross = (Decimal::parse(price) * Decimal::parse(grams)).rounded(2, RoundingMode::Down);
        Decimal fee = (gross * Decimal::parse("0.005")).rounded(2, RoundingMode::Up);
        if (fee < Decimal::fromInteger(2)) fee = Decimal::fromInteger(2);
        return app->post("deal/withdrawDeposit", {{"Goldprice", price},
                                                  {"Gram", grams},
                                                  {"price", (gross - fee).toString()},
                                                  {"rateMoney", fee.toString()},
                                                  {"rate", "0.005"}});
    }

    std::string issueCoupon(const Json& coupon) {
        Json input = coupon;
        input["phone"] = kPhone;
        return control("POST", "/control/coupons", input).value("id", "");
    }
    Json customerState() { return control("GET", std::string("/control/customers?phone=") + kPhone); }
    std::string goldActive() { return customerState()["balances"]["gold_active"]; }
    Json orders() { return control("GET", std::string("/control/orders?phone=") + kPhone)["orders"]; }
    // The coupon picker's query for 500 yuan of current gold.
    static Json pickerFor500Yuan() {
        return {{"productType", "1"}, {"buyCastPriceType", "1"},
                {"buyPrice", "500"},  {"goldPrice", "958.6"},
                {"page", 1},          {"size", 10}};
    }

    // A GET of a page without following redirects: status, body and "Location".
    struct Page {
        int status = 0;
        std::string body;
        std::string location;
    };
    Page open(const std::string& url) {
        const std::string path = url.substr(server->baseURL().size());
        httplib::Client client(server->baseURL());
        auto result = client.Get(path);
        if (!result) return {};
        return {result->status, result->body, result->get_header_value("Location")};
    }
    // Each <a href="HREF">TEXT</a> of the page, TEXT without markup.
    static std::vector<std::pair<std::string, std::string>> links(const std::string& html) {
        const std::string open = "<a href=\"", close = "</a>";
        std::vector<std::pair<std::string, std::string>> found;
        for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
            const std::size_t href = at + open.size();
            const std::size_t hrefEnd = html.find('"', href);
            if (hrefEnd == std::string::npos || html.compare(hrefEnd, 2, "\">") != 0) continue;
            const std::size_t text = hrefEnd + 2;
            const std::size_t textEnd = html.find('<', text);
            if (textEnd == std::string::npos || html.compare(textEnd, close.size(), close) != 0) continue;
            found.emplace_back(html.substr(href, hrefEnd - href), html.substr(text, textEnd - text));
        }
        return found;
    }
    static std::string linkNamed(const std::string& html, const std::string& text) {
        for (const auto& [href, name] : links(html))
            if (name == text) return href;
        return "";
    }

    static decimal::Decimal up(const decimal::Decimal& value, int scale) {
        return value.rounded(scale, decimal::RoundingMode::Up);
    }
    static decimal::Decimal down(const decimal::Decimal& value, int scale) {
        return value.rounded(scale, decimal::RoundingMode::Down);
    }
    // A delivery of `pieces` of `productId` by express to the logged-in customer's address, at `price`.
    Json delivery(const decimal::Decimal& price, const std::string& productId, const std::string& pieces,
                  const std::string& activeGold) const {
        return {{"buyType", "3"},          {"goldPrice", price.toString()},
                {"buyCastPriceType", "1"}, {"buyPrice", ""},
                {"couponId", ""},          {"activeGoldNum", activeGold},
                {"takeType", "2"},         {"addressId", addressId},
                {"amount", pieces},        {"productId", productId}};
    }
    // A customer with 500 g of current gold, a trade password checked just now and a delivery address,
    // logged in.
    // Goes on as a new trader, delivering to their address.
    void becomeTrader(const std::string& phone, const Json& extra = Json::object()) {
        addressId = seedTrader(phone, extra);
    }
    // Places an order whose money the test does not work out: a first attempt claiming 0 either goes
    // through (nothing is due) or is refused naming the money due, which the second one sends.
    GatewayAnswer placeAskingTheMoney(const std::string& action, Json body, const std::string& moneyKey) {
        body[moneyKey] = "0";
        GatewayAnswer answer = app->post(action, body);
        // "...应付17023.78元...": the figure between.
        const std::string& message = answer.message;
        const std::size_t due = message.find("应付");
        if (answer.code != 2103 || due == std::string::npos) return answer;
        const std::size_t figure = due + std::string("应付").size();
        const std::size_t figureEnd = message.find_first_not_of("0123456789.", figure);
        if (figureEnd == std::string::npos || figureEnd == figure || message.compare(figureEnd, 3, "元") != 0)
            return answer;
        body[moneyKey] = message.substr(figure, figureEnd - figure);
        return app->post(action, body);
    }

    static constexpr const char* kPhone = "13800000001";
    std::string userid;
    std::string addressId;
};

TEST_F(OrderTest, FeeRatesByCode) {
    EXPECT_EQ(app->post("customer/getProcedureRate", {{"rateCode", "activeG"}}).body,
              Json({{"rate", "0.005"}}));
    EXPECT_EQ(app->post("customer/getProcedureRate", {{"rateCode", "returnG"}}).body,
              Json({{"rate", "0.005"}, {"minLine", "2"}}));
    EXPECT_EQ(app->post("customer/getProcedureRate", {{"rateCode", "solidG"}}).body,
              Json({{"rate", "0.003"}}));
    EXPECT_EQ(app->post("customer/getProcedureRate", {{"rateCode", "other"}}).code, 2109);
}

TEST_F(OrderTest, ThePickerWorksOutEachCouponForTheQueriedOrder) {
    struct Case {
        Json coupon;
        std::string castPriceType, buyPrice, favorableG, realValue;
    };
    const Case cases[] = {
        // 1.5 g cost 1437.9 yuan; 0.1 g off is 95.86 yuan.
        {{{"name", "克券"}, {"couponType", "2"}, {"costType", "0"}, {"cost", "0.1"}},
         "2",
         "1.5",
         "0.1",
         "1342.04"},
        // 500 yuan buy 0.521 g; 5 yuan off are 0.006 g (up).
        {{{"name", "元券"}, {"couponType", "2"}, {"costType", "1"}, {"cost", "5"}, {"minOrder", "100"}},
         "1",
         "500",
         "0.006",
         "495"},
        // 2 g at 9折: 0.2 g off, 191.72 yuan off 1917.2.
        {{{"name", "折扣券"}, {"couponType", "3"}, {"cost", "0.9"}}, "2", "2", "0.2", "1725.48"},
        // A coupon worth more than the order: never more grams than bought, never below 0 yuan.
        {{{"name", "克券"}, {"couponType", "2"}, {"costType", "0"}, {"cost", "0.1"}},
         "2",
         "0.05",
         "0.05",
         "0"},
        {{{"name", "元券"}, {"couponType", "2"}, {"costType", "1"}, {"cost", "50"}}, "1", "20", "0.02", "0"},
    };
    for (const Case& c : cases) {
        control("POST", "/control/reset", {{"fixture", "base"}});
        seedCustomer(kPhone);
        ASSERT_TRUE(app->login(kPhone, "abc123").ok());
        const std::string id = issueCoupon(c.coupon);
        GatewayAnswer answer = app->post("person/couponListByPay", {{"productType", "1"},
                                                                    {"productId", ""},
                                                                    {"buyCastPriceType", c.castPriceType},
                                                                    {"buyPrice", c.buyPrice},
                                                                    {"goldPrice", "958.6"},
                                                                    {"page", 1},
                                                                    {"size", 10}});
        ASSERT_TRUE(answer.ok()) << answer.message;
        ASSERT_EQ(answer.body["list"].size(), 1u) << c.coupon.dump();
        const Json& row = answer.body["list"][0];
        EXPECT_EQ(row["id"], id);
        EXPECT_EQ(row["favorableG"], c.favorableG) << c.coupon.dump() << " " << c.buyPrice;
        EXPECT_EQ(row["realValue"], c.realValue) << c.coupon.dump() << " " << c.buyPrice;
        EXPECT_EQ(row.size(), 13u);
    }
}

TEST_F(OrderTest, ThePickerLeavesOutCouponsTheOrderCannotUse) {
    issueCoupon({{"name", "满1000减20"}, {"cost", "20"}, {"minOrder", "1000"}});
    issueCoupon({{"name", "定期专享"}, {"cost", "5"}, {"productTypes", "2"}});
    const std::string usable = issueCoupon({{"name", "通用5元"}, {"cost", "5"}});
    Json query{{"productType", "1"}, {"buyCastPriceType", "1"},
               {"buyPrice", "500"},  {"goldPrice", "958.6"},
               {"page", 1},          {"size", 10}};
    GatewayAnswer answer = app->post("person/couponListByPay", query);
    ASSERT_EQ(answer.body["list"].size(), 1u);
    EXPECT_EQ(answer.body["list"][0]["id"], usable);
    // The list of the account tab shows all three, and the older forms' query reads weight and money.
    EXPECT_EQ(app->post("person/couponList", {{"page", 1}, {"size", 10}}).body["list"].size(), 3u);
    GatewayAnswer older = app->post("person/couponListByPay", {{"productType", "1"},
                                                               {"productId", ""},
                                                               {"weight", "1.043"},
                                                               {"money", "1000"},
                                                               {"goldPrice", "958.6"},
                                                               {"page", 1},
                                                               {"size", 10}});
    EXPECT_EQ(older.body["list"].size(), 2u);
}

TEST_F(OrderTest, PagingIsReadStrictly) {
    issueCoupon({{"name", "通用5元"}, {"cost", "5"}});
    for (const Json& paging :
         {Json{{"page", 0}, {"size", 10}}, Json{{"page", "x"}, {"size", 10}},
          Json{{"page", 1}, {"size", 1000}}, Json{{"page", 1.5}, {"size", 10}}, Json{{"size", 10}}}) {
        EXPECT_EQ(app->post("person/couponList", paging).code, 2108) << paging.dump();
    }
    EXPECT_TRUE(app->post("person/couponList", {{"page", 99}, {"size", 10}}).body["list"].empty());
    EXPECT_TRUE(app->post("person/couponList", {{"page", 9223372036854775807LL}, {"size", 100}})
                    .body["list"]
                    .empty());
}

TEST_F(OrderTest, BuyingByWeightPaysOnceThroughThePaymentPage) {
    // G 1.5; fee 1.5 × 0.005 = 0.0075 → 0.008 g, 7.67 yuan; 1437.9 + 7.67.
    GatewayAnswer order = app->post("deal/regOrderNoBySn", currentGold("2", "1.5", "1445.57"));
    ASSERT_TRUE(order.ok()) << order.message;
    const std::string url = order.body.value("url", "");
    ASSERT_EQ(url.rfind(server->baseURL() + "/payment/", 0), 0u) << url;

    Page page = open(url);
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("1445.57"), std::string::npos);
    EXPECT_NE(page.body.find("1.5 克"), std::string::npos);
    for (const auto& [href, name] : links(page.body))
        EXPECT_EQ(href.find("END_URL_FLAG"), std::string::npos) << name; // no marker before paying
    Page cancelLink = open(linkNamed(page.body, "取消"));
    EXPECT_TRUE(cancelLink.location.empty());
    EXPECT_EQ(cancelLink.body.find("END_URL_FLAG"), std::string::npos);
    EXPECT_EQ(goldActive(), "10");

    // Cancelled: "支付" no longer pays.
    Page late = open(linkNamed(page.body, "支付"));
    EXPECT_TRUE(late.location.empty());
    EXPECT_EQ(goldActive(), "10");

    order = app->post("deal/regOrderNoBySn", currentGold("2", "1.5", "1445.57"));
    page = open(order.body.value("url", ""));
    const std::string pay = linkNamed(page.body, "支付");
    for (int visit = 0; visit < 2; ++visit) {
        Page paid = open(pay);
        EXPECT_EQ(paid.status, 302);
        EXPECT_NE(paid.location.find("END_URL_FLAG"), std::string::npos);
        EXPECT_EQ(goldActive(), "11.5") << "visit " << visit; // G, not the grams after the fee
    }
    EXPECT_EQ(orders()[0]["state"], "PAID");
    EXPECT_EQ(orders()[1]["state"], "CANCELLED");
}

TEST_F(OrderTest, BuyingByAmountWithACouponMarksTheCouponUsed) {
    const std::string coupon = issueCoupon({{"name", "通用5元"}, {"cost", "5"}});
    // 500 yuan: G 0.521, coupon 0.006 g, B 0.515, fee 0.002575 → 0.003 g = 2.8758 → 2.88; 495 + 2.88.
    GatewayAnswer order = app->post("deal/regOrderNoBySn", currentGold("1", "500", "497.88", coupon));
    ASSERT_TRUE(order.ok()) << order.message;
    const std::string id = orders()[0]["id"];
    EXPECT_EQ(control("POST", "/control/orders/complete", {{"id", id}})["state"], "PAID");
    EXPECT_EQ(goldActive(), "10.521");
    EXPECT_EQ(control("GET", std::string("/control/coupons?phone=") + kPhone)["coupons"][0]["state"], "used");
    EXPECT_EQ(app->post("deal/regOrderNoBySn", currentGold("1", "500", "497.88", coupon)).code, 2104);
}

TEST_F(OrderTest, TamperedOrdersAreRefused) {
    const std::string bigCoupon = issueCoupon({{"name", "50元券"}, {"cost", "50"}});
    struct Case {
        const char* what;
        Json body;
        int code;
    };
    Json oldPrice = currentGold("2", "1.5", "1445.57");
    Json noCard = currentGold("2", "1.5", "1445.57");
    const Case cases[] = {
        {"one cent short", currentGold("2", "1.5", "1445.56"), 2103},
        {"one cent over", currentGold("2", "1.5", "1445.58"), 2103},
        {"money not a number", currentGold("2", "1.5", "NaN"), 2103},
        // 20 yuan with a 50-yuan coupon: the client took realValue as 20 − 50.
        {"coupon worth more than the order", currentGold("1", "20", "-30", bigCoupon), 2103},
        {"coupon of nobody", currentGold("2", "1.5", "1445.57", "C000000000000"), 2104},
        {"negative current gold", fixedTerm("T30", "2", "5", "-1", "4801.63"), 2105},
        {"current gold beyond the balance", fixedTerm("T30", "2", "5", "10.001", "0"), 2105},
        {"current gold beyond the grams", fixedTerm("T30", "2", "1", "1.001", "0"), 2105},
        {"negative grams", currentGold("2", "-1.5", "-1445.57"), 2101},
        {"four decimals of grams", currentGold("2", "1.0001", "958.7"), 2101},
        {"three decimals of yuan", currentGold("1", "100.001", "100"), 2101},
        {"below 0.001 g", currentGold("1", "0.95", "0.95"), 2101},
        {"over 1000 g", currentGold("2", "1000.001", "960000"), 2101},
        {"over 100000 yuan", currentGold("1", "100000.01", "100000"), 2101},
        {"an exponent", currentGold("2", "1e1", "9634.93"), 2101},
        {"unknown kind",
         [] {
             Json b = currentGold("2", "1", "963.4");
             b["buyType"] = "9";
             return b;
         }(),
         2110},
    };
    for (const Case& c : cases) {
        GatewayAnswer answer = app->post("deal/regOrderNoBySn", c.body);
        EXPECT_EQ(answer.code, c.code) << c.what << ": " << answer.message;
        EXPECT_FALSE(answer.message.empty());
    }
    // A price two polls old.
    control("POST", "/control/price", {{"price", "960"}});
    control("POST", "/control/price", {{"price", "961.5"}});
    GatewayAnswer stale = app->post("deal/regOrderNoBySn", currentGold("2", "1.5", "1445.57"));
    EXPECT_EQ(stale.code, 2102);
    EXPECT_EQ(stale.message, "金价已更新，请返回刷新后重新下单");
    EXPECT_TRUE(orders().empty());
    EXPECT_EQ(goldActive(), "10");
}

// Price moves: from `from` to `to`, then `after` seconds pass.
struct PriceMove {
    const char* name;
    std::string from, to;
    double after;
};

TEST_F(OrderTest, AStalePriceIsTakenForOnePollPeriodAndOnlyAtTheCustomersCost) {
    struct Case {
        PriceMove move;
        bool purchase; // else a sale
        int code;      // of the trade at the stale price `from`
    };
    const Case cases[] = {
        {{"a drop", "958.6", "950", 300}, true, 200},  // buying dearer than the current price
        {{"a drop", "958.6", "950", 301}, true, 2102}, // after one poll period
        {{"a rise", "958.6", "960", 1}, true, 2102},   // buying cheaper than the current price
        {{"a rise", "958.6", "960", 300}, false, 200}, // selling cheaper than the current price
        {{"a rise", "958.6", "960", 301}, false, 1084},
        {{"a drop", "958.6", "950", 1}, false, 1084}, // selling dearer than the current price
    };
    for (const Case& c : cases) {
        control("POST", "/control/price", {{"price", c.move.from}});
        advanceClock(1000);
        control("POST", "/control/price", {{"price", c.move.to}});
        advanceClock(c.move.after);
        ASSERT_TRUE(checkTradePassword().ok());
        const GatewayAnswer stale = c.purchase ? buy(c.move.from, "1") : sell(c.move.from, "1");
        EXPECT_EQ(stale.code, c.code) << c.move.name << (c.purchase ? ", buying" : ", selling") << " after "
                                      << c.move.after << " s: " << stale.message;
        const GatewayAnswer current = c.purchase ? buy(c.move.to, "1") : sell(c.move.to, "1");
        EXPECT_TRUE(current.ok()) << c.move.name << ": " << current.message;
    }
    // The coupon picker quotes at the prices a screen may still show, the current one and the one
    // before it for one poll period (the order then decides), and at no older one.
    control("POST", "/control/price", {{"price", "970"}});
    Json picker{{"productType", "1"}, {"buyCastPriceType", "1"},
                {"buyPrice", "500"},  {"goldPrice", "958.6"},
                {"page", 1},          {"size", 10}};
    EXPECT_EQ(app->post("person/couponListByPay", picker).code, 2102);
    for (const char* shown : {"950", "970"}) {
        picker["goldPrice"] = shown;
        EXPECT_TRUE(app->post("person/couponListByPay", picker).ok()) << shown;
    }
}

// Buying 10 g and selling them again right after the price moved, at whichever of the two prices the
// client sends for each, never pays out more than the purchase cost.
TEST_F(OrderTest, ARoundTripAcrossAPriceChangeNeverEndsWithMoreMoney) {
    const PriceMove moves[] = {{"a rise", "900", "1000", 100}, {"a drop", "958.6", "910.67", 100}};
    for (const PriceMove& move : moves) {
        for (const std::string& buyAt : {move.from, move.to}) {
            for (const std::string& sellAt : {move.from, move.to}) {
                const std::string trip =
                    std::string(move.name) + ", bought at " + buyAt + ", sold at " + sellAt;
                control("POST", "/control/price", {{"price", move.from}});
                advanceClock(1000);
                control("POST", "/control/price", {{"price", move.to}});
                advanceClock(move.after);
                const bool atCurrentPrices = buyAt == move.to && sellAt == move.to;

                const GatewayAnswer bought = buy(buyAt, "10");
                EXPECT_TRUE(bought.ok() || bought.code == 2102) << trip << ": " << bought.message;
                if (!bought.ok()) {
                    EXPECT_FALSE(atCurrentPrices) << trip;
                    continue;
                }
                ASSERT_EQ(open(bought.body.value("url", "") + "/pay").status, 302) << trip;
                const decimal::Decimal cost = decimal::Decimal::parse(orders()[0].value("netMoney", ""));
                ASSERT_TRUE(checkTradePassword().ok());
                const GatewayAnswer sold = sell(sellAt, "10");
                EXPECT_TRUE(sold.ok() || sold.code == 1084) << trip << ": " << sold.message;
                if (!sold.ok()) {
                    EXPECT_FALSE(atCurrentPrices) << trip;
                    continue;
                }
                const Json sale = app->post("dealDetails/sellGoldDetails", {{"id", sold.body["id"]}}).body;
                const decimal::Decimal income = decimal::Decimal::parse(sale.value("money", ""));
                EXPECT_LE(income, cost)
                    << trip << ": paid " << cost.toString() << ", received " << income.toString();
            }
        }
    }
}

// An order that gives current gold, placed right after the price moved at whichever of the two prices
// the client sends, leaves the customer, valued at the current price (money paid, current and
// fixed-term gold held, the pieces being the same), never better off than the same order at the current
// price: fewer grams for the same goods would be gold made from nothing.
TEST_F(OrderTest, ARoundTripGivingCurrentGoldAcrossAPriceChangeNeverEndsWithMore) {
    using decimal::Decimal;
    // Each order's body at the price the client sends; "" money is asked of the gateway (below).
    struct GoldOrder {
        const char* name;
        const char* action;
        const char* moneyKey;
        std::function<Json(const Decimal& price)> body;
    };
    const GoldOrder goldOrders[] = {
        {"10 pieces of a market-priced coin by express, wholly in current gold", "deal/regOrderNoBySn",
         "netMoney",
         [&](const Decimal& price) {
             // 10 × 16999 yuan, express 10 × 3 + 20 yuan, in grams at the price.
             const Decimal grams = up(
                 down(Decimal::fromInteger(169990) / price, 3) + up(Decimal::fromInteger(50) / price, 3), 3);
             return delivery(price, "8", "10", grams.toString());
         }},
        {"a 5 g bar by express, partly in current gold", "deal/regOrderNoBySn", "netMoney",
         [&](const Decimal& price) { return delivery(price, "1", "1", "2"); }},
        {"5 g of fixed-term gold, partly in current gold", "deal/regOrderNoBySn", "netMoney",
         [&](const Decimal& price) {
             Json body = fixedTerm("T90", "2", "5", "2", "");
             body["goldPrice"] = price.toString();
             return body;
         }},
        {"5000 yuan of fixed-term gold, partly in current gold", "deal/regOrderNoBySn", "netMoney",
         [&](const Decimal& price) {
             Json body = fixedTerm("T90", "1", "5000", "2", "");
             body["goldPrice"] = price.toString();
             return body;
         }},
        {"the older delivery form, partly in current gold", "deal/regOrderNoBySn", "money",
         [&](const Decimal& price) {
             // 5 g + 8 yuan a gram of making, freight 20 and insurance 1.5, in grams at the price.
             const Decimal grams =
                 up(Decimal::fromInteger(5) + up(Decimal::fromInteger(40) / price, 3) +
                        up(Decimal::fromInteger(20) / price, 3) + up(Decimal::parse("1.5") / price, 3),
                    3);
             return Json{{"buyType", "3"},
                         {"goldPrice", price.toString()},
                         {"goldNum", grams.toString()},
                         {"activeGoldNum", "2"},
                         {"couponId", ""},
                         {"productId", "1"},
                         {"productNum", "1"},
                         {"amount", "1"},
                         {"takeType", "2"},
                         {"addressId", addressId}};
         }},
        {"the older long form's fixed-term gold, partly in current gold", "customer/regOrderNoBySn", "money",
         [&](const Decimal& price) {
             const std::string money = up(Decimal::fromInteger(2) * price, 2).toString();
             return Json{{"buyType", "2"},         {"goldPrice", price.toString()},
                         {"productId", "T90"},     {"goldNum", "2"},
                         {"originalPrice", money}, {"currentPrice", money},
                         {"activeGoldNum", "1"},   {"couponId", ""},
                         {"sxfRate", "0.003"}};
         }},
    };
    const PriceMove moves[] = {{"a rise", "900", "1000", 100}, {"a drop", "958.6", "900", 100}};
    int traders = 0;
    // One trader's order at `sent` after the move, paid: what the trader ends with, valued at the
    // current price; nothing when the order was refused.
    auto trip = [&](const GoldOrder& goldOrder, const PriceMove& move,
                    const std::string& sent) -> std::optional<Decimal> {
        control("POST", "/control/price", {{"price", move.from}});
        advanceClock(1000);
        control("POST", "/control/price", {{"price", move.to}});
        advanceClock(move.after);
        const std::string phone = "139" + std::to_string(10000000 + ++traders);
        becomeTrader(phone);
        GatewayAnswer placed =
            placeAskingTheMoney(goldOrder.action, goldOrder.body(Decimal::parse(sent)), goldOrder.moneyKey);
        if (!placed.ok()) {
            EXPECT_EQ(placed.code, 2102) << placed.message;
            return std::nullopt;
        }
        if (placed.body.contains("url")) {
            EXPECT_EQ(open(placed.body.value("url", "") + "/pay").status, 302);
        }
        const Json order = control("GET", "/control/orders?phone=" + phone)["orders"][0];
        EXPECT_EQ(order["state"], "PAID");
        const Json balances = control("GET", "/control/customers?phone=" + phone)["balances"];
        const Decimal gold = Decimal::parse(balances.value("gold_active", "")) +
                             Decimal::parse(balances.value("gold_solid", ""));
        return gold * Decimal::parse(move.to) - Decimal::parse(order.value("netMoney", ""));
    };
    for (const GoldOrder& goldOrder : goldOrders) {
        for (const PriceMove& move : moves) {
            const std::string what = std::string(goldOrder.name) + ", " + move.name;
            const std::optional<Decimal> now = trip(goldOrder, move, move.to);
            ASSERT_TRUE(now) << what << ", at the current price";
            const std::optional<Decimal> stale = trip(goldOrder, move, move.from);
            if (stale) {
                EXPECT_LE(*stale, *now) << what << ": at the price before, " << stale->toString()
                                        << " against " << now->toString() << " at the current price";
            }
        }
    }
}

// An unpaid order is no option on the price. A fixed-term order of 5 g with 2 g of current gold and a
// coupon, registered at 958.6 and paid 29 minutes later: after a rise it would leave the customer better
// off than ordering again, so paying (on the page or through the control API) closes it and releases
// its coupon, its current gold and the product's grams; after a drop, or with no change, it is paid.
TEST_F(OrderTest, AnUnpaidOrderIsPaidOnlyWhileItsPriceHolds) {
    struct Case {
        const char* name;
        const char* price; // at payment
        bool onThePage;    // else through the control API
        bool paid;
    };
    const Case cases[] = {
        {"a rise, on the page", "1000", true, false},
        {"a rise, through the control API", "1000", false, false},
        {"a drop", "900", true, true},
        {"no change", "958.6", false, true},
    };
    auto available = [&] {
        return app->post("customer/getSolidGoldList").body["list"][1].value("available", "");
    };
    int traders = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        control("POST", "/control/price", {{"price", "958.6"}});
        const std::string phone = "139" + std::to_string(10000000 + ++traders);
        becomeTrader(phone);
        const std::string coupon =
            control("POST", "/control/coupons", {{"phone", phone}, {"name", "通用5元"}, {"cost", "5"}})
                .value("id", "");
        const std::string availableBefore = available();
        GatewayAnswer placed = placeAskingTheMoney("deal/regOrderNoBySn",
                                                   fixedTerm("T90", "2", "5", "2", "", coupon), "netMoney");
        ASSERT_TRUE(placed.ok()) << placed.message;
        const std::string url = placed.body.value("url", "");
        auto order = [&] { return control("GET", "/control/orders?phone=" + phone)["orders"][0]; };
        auto balances = [&] { return control("GET", "/control/customers?phone=" + phone)["balances"]; };
        advanceClock(29 * 60);
        control("POST", "/control/price", {{"price", c.price}});

        std::string refusal;
        if (c.onThePage) {
            const Page paying = open(url + "/pay");
            if (paying.status != 302) refusal = paying.body;
            EXPECT_EQ(paying.location.find("END_URL_FLAG") != std::string::npos, c.paid);
        } else {
            httplib::Client client(server->baseURL());
            auto completed = client.Post("/control/orders/complete", Json{{"id", order()["id"]}}.dump(),
                                         "application/json");
            ASSERT_TRUE(completed);
            EXPECT_EQ(completed->status, c.paid ? 200 : 409);
            if (completed->status != 200) refusal = completed->body;
        }
        EXPECT_EQ(order()["state"], c.paid ? "PAID" : "CANCELLED");
        if (c.paid) {
            EXPECT_EQ(balances()["gold_solid"], "5");
            EXPECT_EQ(balances()["gold_active"], "498");
            continue;
        }
        EXPECT_NE(refusal.find("金价已变动，订单已关闭，请返回重新下单"), std::string::npos) << refusal;
        EXPECT_NE(open(url).body.find("订单已关闭"), std::string::npos);
        EXPECT_EQ(app->post("customer/getMainPageData").body["gold_active"], "500");
        EXPECT_EQ(balances()["gold_solid"], "0");
        EXPECT_EQ(available(), availableBefore);
        Json picker = pickerFor500Yuan();
        picker["goldPrice"] = c.price;
        const Json list = app->post("person/couponListByPay", picker).body["list"];
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const Json& row) {
            return row["id"] == coupon;
        })) << "the coupon is free again";
    }
}

// A purchase of current gold is paid in money only: current gold it names is ignored, and replaces no
// unpaid order that holds some.
TEST_F(OrderTest, APurchaseOfCurrentGoldNamingCurrentGoldReplacesNothing) {
    ASSERT_TRUE(app->post("deal/regOrderNoBySn", fixedTerm("T30", "2", "5", "2", "2884.43")).ok());
    Json current = currentGold("2", "1", "963.4");
    current["activeGoldNum"] = "99999";
    GatewayAnswer placed = app->post("deal/regOrderNoBySn", current);
    ASSERT_TRUE(placed.ok()) << placed.message;
    const Json list = orders();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["activeGoldNum"], "0");
    EXPECT_EQ(list[1]["state"], "PENDING_PAYMENT");
    EXPECT_EQ(app->post("customer/getMainPageData").body["gold_active"], "8");
}

TEST_F(OrderTest, AnUnpaidOrderExpiresAndReleasesItsCoupon) {
    const std::string coupon = issueCoupon({{"name", "通用5元"}, {"cost", "5"}});
    const Json picker = pickerFor500Yuan();
    GatewayAnswer order = app->post("deal/regOrderNoBySn", currentGold("1", "500", "497.88", coupon));
    ASSERT_TRUE(order.ok()) << order.message;

    advanceClock(30 * 60);
    EXPECT_EQ(orders()[0]["state"], "EXPIRED");
    EXPECT_EQ(app->post("person/couponListByPay", picker).body["list"].size(), 1u);
    Page page = open(order.body["url"]);
    EXPECT_EQ(linkNamed(page.body, "支付"), "");
    Page pay = open(order.body["url"].get<std::string>() + "/pay");
    EXPECT_TRUE(pay.location.empty());
    EXPECT_EQ(goldActive(), "10");
    EXPECT_TRUE(app->post("deal/regOrderNoBySn", currentGold("1", "500", "497.88", coupon)).ok());
}

// A customer who leaves the payment page and orders again names the coupon the unpaid order holds: the
// new order replaces it (cancelled, its coupon released), so the coupon is used and the gold paid once.
TEST_F(OrderTest, ANewOrderWithTheCouponOfAnUnpaidOneReplacesIt) {
    const std::string coupon = issueCoupon({{"name", "通用5元"}, {"cost", "5"}});
    const Json picker = pickerFor500Yuan();
    GatewayAnswer first = app->post("deal/regOrderNoBySn", currentGold("1", "500", "497.88", coupon));
    ASSERT_TRUE(first.ok()) << first.message;
    // The picker still offers it, and a refused order replaces nothing.
    EXPECT_EQ(app->post("person/couponListByPay", picker).body["list"].size(), 1u);
    EXPECT_EQ(app->post("deal/regOrderNoBySn", currentGold("1", "500", "497.87", coupon)).code, 2103);
    EXPECT_EQ(orders()[0]["state"], "PENDING_PAYMENT");

    GatewayAnswer second = app->post("deal/regOrderNoBySn", currentGold("1", "500", "497.88", coupon));
    ASSERT_TRUE(second.ok()) << second.message;
    EXPECT_EQ(orders()[0]["state"], "PENDING_PAYMENT");
    EXPECT_EQ(orders()[1]["state"], "CANCELLED");
    // The first payment page says the order is closed and pays no more.
    const std::string firstUrl = first.body.value("url", "");
    Page page = open(firstUrl);
    EXPECT_NE(page.body.find("订单已关闭"), std::string::npos);
    EXPECT_EQ(linkNamed(page.body, "支付"), "");
    EXPECT_TRUE(open(firstUrl + "/pay").location.empty());

    EXPECT_FALSE(open(second.body.value("url", "") + "/pay").location.empty());
    EXPECT_EQ(goldActive(), "10.521");
    EXPECT_EQ(control("GET", std::string("/control/coupons?phone=") + kPhone)["coupons"][0]["state"], "used");
    EXPECT_EQ(app->post("deal/regOrderNoBySn", currentGold("1", "500", "497.88", coupon)).code, 2104);
}

// Current gold held by unpaid orders: another order that fits beside them leaves them; one that needs
// their gold replaces the newest of them first, as many as it needs.
TEST_F(OrderTest, ANewOrderNeedingTheGoldOfUnpaidOnesReplacesTheNewestFirst) {
    // 5 g of T30 with 2 g of current gold (as above), then 9 g of T90 with 8 g: base 1 g, fee 0.003 g =
    // 2.88 yuan; 8627.4 + 2.88 − 7668.8.
    ASSERT_TRUE(app->post("deal/regOrderNoBySn", fixedTerm("T30", "2", "5", "2", "2884.43")).ok());
    GatewayAnswer beside = app->post("deal/regOrderNoBySn", fixedTerm("T90", "2", "9", "8", "961.48"));
    ASSERT_TRUE(beside.ok()) << beside.message;
    Json list = orders();
    EXPECT_EQ(list[0]["state"], "PENDING_PAYMENT");
    EXPECT_EQ(list[1]["state"], "PENDING_PAYMENT");
    EXPECT_EQ(app->post("customer/getMainPageData").body["gold_active"], "0");

    // 1 g paid wholly with current gold needs 1 g of the 8 g: the T90 order goes, the T30 order stays.
    GatewayAnswer covered = app->post("deal/regOrderNoBySn", fixedTerm("T90", "2", "1", "1", "0"));
    ASSERT_TRUE(covered.ok()) << covered.message;
    list = orders();
    EXPECT_EQ(list[0]["state"], "PAID");
    EXPECT_EQ(list[1]["state"], "CANCELLED");
    EXPECT_EQ(list[2]["state"], "PENDING_PAYMENT");
    EXPECT_EQ(goldActive(), "9");
    EXPECT_EQ(app->post("customer/getMainPageData").body["gold_active"], "7");
}

TEST_F(OrderTest, AFixedTermOrderUsesCurrentGoldAndCreatesTheHolding) {
    // 5 g of T30 with 2 g of current gold: base 3 g, fee 0.009 g = 8.63 yuan; 4793 + 8.63 − 1917.2.
    GatewayAnswer order = app->post("deal/regOrderNoBySn", fixedTerm("T30", "2", "5", "2", "2884.43"));
    ASSERT_TRUE(order.ok()) << order.message;
    // Not even with the 2 g the unpaid order holds is there more than the balance.
    EXPECT_EQ(app->post("deal/regOrderNoBySn", fixedTerm("T90", "2", "9", "10.001", "0")).code, 2105);
    open(order.body["url"].get<std::string>() + "/pay");
    Json balances = customerState()["balances"];
    EXPECT_EQ(balances["gold_active"], "8");
    EXPECT_EQ(balances["gold_solid"], "5");
    Json products = app->post("customer/getSolidGoldList").body["list"];
    EXPECT_EQ(products[0]["salednum"], "3255.5");
    EXPECT_EQ(products[0]["available"], "6744.5");

    // Wholly paid with current gold: nothing to pay, no payment page, done at once.
    GatewayAnswer covered = app->post("deal/regOrderNoBySn", fixedTerm("T90", "2", "1", "1", "0"));
    ASSERT_TRUE(covered.ok()) << covered.message;
    EXPECT_FALSE(covered.body.contains("url"));
    EXPECT_EQ(customerState()["balances"]["gold_solid"], "6");

    // More than the product has left (879.75 g), and the once-only product bought twice.
    EXPECT_EQ(app->post("deal/regOrderNoBySn", fixedTerm("T7", "2", "879.751", "", "0")).code, 2107);
    ASSERT_TRUE(app->post("deal/regOrderNoBySn", fixedTerm("T7", "2", "0.5", "0.5", "0")).ok());
    EXPECT_EQ(app->post("deal/regOrderNoBySn", fixedTerm("T7", "2", "0.5", "0.5", "0")).code, 2107);
}

// The order forms let a number end in its point ("1." while typing 1.5); such a text reads as the number.
TEST_F(OrderTest, AnAmountEndingInAPointReadsAsItsNumber) {
    GatewayAnswer current = app->post("deal/regOrderNoBySn", currentGold("2", "1.", "963.4"));
    EXPECT_TRUE(current.ok()) << current.message;
    GatewayAnswer term = app->post("deal/regOrderNoBySn", fixedTerm("T30", "2", "5", "2.", "2884.43"));
    ASSERT_TRUE(term.ok()) << term.message;
    EXPECT_EQ(orders()[0]["activeGoldNum"], "2");
    for (const char* bad : {".", "2..", ".5", "2.-"}) {
        EXPECT_EQ(app->post("deal/regOrderNoBySn", fixedTerm("T30", "2", "1", bad, "0")).code, 2105) << bad;
    }
}

TEST_F(OrderTest, TheCardGivenWithTheFirstOrderIsBoundWhenPaid) {
    seedCustomer("13800000002", {{"realName", {{"name", "李四"}, {"idNumber", "110105194912310011"}}}});
    ASSERT_TRUE(app->login("13800000002", "abc123").ok());
    for (const char* bad : {"", "12345678901", "62220212345678901234", "6222a21234567890"}) {
        Json body = currentGold("2", "1", "963.4");
        body["bank_card"] = bad;
        EXPECT_EQ(app->post("deal/regOrderNoBySn", body).code, 2106) << bad;
    }
    Json body = currentGold("2", "1", "963.4");
    body["bank_card"] = "6222021234567890";
    GatewayAnswer order = app->post("deal/regOrderNoBySn", body);
    ASSERT_TRUE(order.ok()) << order.message;
    EXPECT_EQ(app->post("customer/getMainPageData").body["bank_card"], ""); // not before payment
    open(order.body["url"].get<std::string>() + "/pay");
    GatewayAnswer main = app->post("customer/getMainPageData");
    EXPECT_EQ(main.body["bank_card"], "7890");
    EXPECT_EQ(main.body["bank_name"], "中国工商银行");

    // With a card bound the card of an order is ignored, even a malformed one.
    body["bank_card"] = "1";
    EXPECT_TRUE(app->post("deal/regOrderNoBySn", body).ok());
    EXPECT_EQ(app->post("customer/getUserPayCardNo").body["list"],
              Json::parse(R"([{"cardtype":"中国工商银行","cardnum":"7890"}])"));
}

// An invited customer's first paid purchase of at least 1 g (or its money) rewards the inviter with
// 0.05 g, once; smaller purchases before it reward nothing.
TEST_F(OrderTest, TheInviterIsRewardedOnceForTheFirstPurchaseOfAtLeastOneGram) {
    seedCustomer("13800000003", {{"inviter", userid}});
    ASSERT_TRUE(app->login("13800000003", "abc123").ok());
    struct Purchase {
        const char* castPriceType;
        const char* buyPrice;
        const char* inviterGold; // after it is paid
    };
    const Purchase purchases[] = {
        {"2", "0.001", "10"},    // the first paid purchase
        {"2", "0.999", "10"},    //
        {"1", "958.59", "10"},   // 0.999 g of money
        {"1", "958.6", "10.05"}, // 1 g of money
        {"2", "1", "10.05"},
    };
    for (const Purchase& purchase : purchases) {
        GatewayAnswer order = placeAskingTheMoney(
            "deal/regOrderNoBySn", currentGold(purchase.castPriceType, purchase.buyPrice, ""), "netMoney");
        ASSERT_TRUE(order.ok()) << order.message;
        ASSERT_EQ(open(order.body["url"].get<std::string>() + "/pay").status, 302);
        EXPECT_EQ(goldActive(), purchase.inviterGold) << purchase.buyPrice;
    }
}

// Only the grams a friend pays for with money count towards the first purchase of 1 g: gold paid with
// current gold (a red packet's, say) or taken off by a coupon does not.
TEST_F(OrderTest, TheInviterIsRewardedOnlyForGramsPaidWithMoney) {
    using decimal::Decimal;
    const Decimal price = Decimal::parse("958.6");
    // A 5 g bar by express: 4833 yuan (5.041 g down) and 21.5 yuan of express (0.023 g up).
    const std::string wholeBar = "5.064";
    struct Case {
        const char* what;
        std::function<Json(const std::string& phone)> order;
        bool rewarded;
    };
    const Case cases[] = {
        {"1 g of fixed-term gold paid with current gold",
         [&](const std::string&) { return fixedTerm("T90", "2", "1", "1", ""); }, false},
        {"1 g of fixed-term gold, half of it paid with current gold",
         [&](const std::string&) { return fixedTerm("T90", "2", "1", "0.5", ""); }, false},
        {"a 5 g bar paid with current gold",
         [&](const std::string&) { return delivery(price, "1", "1", wholeBar); }, false},
        {"1 g of current gold, 5 yuan of it off by a coupon",
         [&](const std::string& phone) {
             const std::string coupon = control("POST", "/control/coupons",
                                                {{"phone", phone},
                                                 {"name", "元券"},
                                                 {"couponType", "2"},
                                                 {"costType", "1"},
                                                 {"cost", "5"}})
                                            .value("id", "");
             return currentGold("2", "1", "", coupon);
         },
         false},
        {"1 g of fixed-term gold paid with money",
         [&](const std::string&) { return fixedTerm("T90", "2", "1", "", ""); }, true},
        {"a 5 g bar paid with money", [&](const std::string&) { return delivery(price, "1", "1", ""); },
         true},
        {"1 g of current gold paid with money", [&](const std::string&) { return currentGold("2", "1", ""); },
         true},
    };
    int friends = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decimal before = Decimal::parse(goldActive());
        const std::string phone = "1390000000" + std::to_string(++friends);
        becomeTrader(phone, {{"inviter", userid}, {"balances", {{"gold_active", "10"}}}});
        GatewayAnswer placed = placeAskingTheMoney("deal/regOrderNoBySn", c.order(phone), "netMoney");
        ASSERT_TRUE(placed.ok()) << placed.code << " " << placed.message;
        if (placed.body.contains("url")) {
            EXPECT_EQ(open(placed.body.value("url", "") + "/pay").status, 302);
        }
        EXPECT_EQ(Decimal::parse(goldActive()) - before, Decimal::parse(c.rewarded ? "0.05" : "0"));
    }
}

// Every coupon the demo data hands out, held or offered, fits some order: the picker offers it for a
// purchase of one of the kinds.
TEST_F(OrderTest, EveryCouponOfTheDemoDataFitsSomeOrder) {
    control("POST", "/control/reset", {{"fixture", "demo"}});
    ASSERT_TRUE(app->login("13800138000", "abc123").ok());
    const Json offers = app->post("customer/getRedPacketList").body["list"];
    for (const Json& offer : offers) {
        const GatewayAnswer claimed = app->post("customer/sureRedPacket", {{"couponId", offer["id"]}});
        EXPECT_TRUE(claimed.ok() || claimed.code == 1089) << offer.dump() << ": " << claimed.message;
    }
    std::set<std::string> offered;
    for (const char* productType : {"1", "2", "3"}) {
        const Json picker{{"productType", productType},
                          {"buyCastPriceType", "1"},
                          {"buyPrice", "1000"},
                          {"goldPrice", "958.6"},
                          {"page", 1},
                          {"size", 100}};
        const Json list = app->post("person/couponListByPay", picker).body["list"];
        for (const Json& row : list)
            offered.insert(row.value("id", ""));
    }
    const Json coupons = control("GET", "/control/coupons?phone=13800138000")["coupons"];
    EXPECT_EQ(coupons.size(), 8u); // six held, two claimed
    for (const Json& coupon : coupons)
        EXPECT_TRUE(offered.count(coupon.value("id", ""))) << coupon.dump();
}

TEST_F(OrderTest, TheOlderLongFormIsRecomputedExactly) {
    const Json base{{"goldPrice", "958.6"},
                    {"couponId", ""},
                    {"isUserProductZk", ""},
                    {"productNum", ""},
                    {"takeType", ""},
                    {"addressId", ""},
                    {"amount", "1"},
                    {"identitytype", "1"},
                    {"identityid", userid},
                    {"terminaltype", "0"},
                    {"terminalid", ""},
                    {"userip", "127.0.0.1"},
                    {"fcallbackurl", "END_URL_FLAG"}};
    auto body = [&base](const Json& keys) {
        Json b = base;
        b.update(keys);
        return b;
    };
    struct Case {
        const char* what;
        Json keys;
        int code;
    };
    const Case cases[] = {
        // 1 g by weight: 958.6 + 4.793 → 4.8 yuan fee.
        {"current gold by weight",
         {{"buyType", "1"},
          {"originalPrice", "958.6"},
          {"currentPrice", "958.6"},
          {"goldNum", "1"},
          {"activeGoldNum", ""},
          {"money", "963.4"},
          {"sxfRate", "0.005"}},
         200},
        {"one cent short",
         {{"buyType", "1"},
          {"originalPrice", "958.6"},
          {"currentPrice", "958.6"},
          {"goldNum", "1"},
          {"activeGoldNum", ""},
          {"money", "963.39"},
          {"sxfRate", "0.005"}},
         2103},
        // 100 yuan by amount: 0.104 g; fee 0.5 yuan.
        {"current gold by amount",
         {{"buyType", "1"},
          {"originalPrice", "100"},
          {"currentPrice", "100"},
          {"goldNum", "0.104"},
          {"activeGoldNum", ""},
          {"money", "100.5"},
          {"sxfRate", "0.005"}},
         200},
        {"grams that do not fit the money",
         {{"buyType", "1"},
          {"originalPrice", "100"},
          {"currentPrice", "100"},
          {"goldNum", "0.2"},
          {"activeGoldNum", ""},
          {"money", "100.5"},
          {"sxfRate", "0.005"}},
         2101},
        {"another rate",
         {{"buyType", "1"},
          {"originalPrice", "958.6"},
          {"currentPrice", "958.6"},
          {"goldNum", "1"},
          {"activeGoldNum", ""},
          {"money", "958.6"},
          {"sxfRate", "0"}},
         2103},
        // 2 g of T90 with 1 g of current gold: (2 − 1) × 958.6, fee 2.8758 → 2.88.
        {"fixed term with current gold",
         {{"buyType", "2"},
          {"productId", "T90"},
          {"originalPrice", "1917.2"},
          {"currentPrice", "1917.2"},
          {"goldNum", "2"},
          {"activeGoldNum", "1"},
          {"money", "961.48"},
          {"sxfRate", "0.003"}},
         200},
        {"fixed term beyond the balance",
         {{"buyType", "2"},
          {"productId", "T90"},
          {"originalPrice", "19172"},
          {"currentPrice", "19172"},
          {"goldNum", "20"},
          {"activeGoldNum", "11"},
          {"money", "8626.64"},
          {"sxfRate", "0.003"}},
         2105},
    };
    // 1 g by weight with 5 yuan off: 953.6 + 4.768 → 4.77 (no least fee with a coupon).
    const std::string coupon = issueCoupon({{"name", "通用5元"}, {"cost", "5"}});
    const Case withCoupon{"current gold with a coupon",
                          {{"buyType", "1"},
                           {"originalPrice", "958.6"},
                           {"currentPrice", "958.6"},
                           {"goldNum", "1"},
                           {"activeGoldNum", ""},
                           {"couponId", coupon},
                           {"money", "958.37"},
                           {"sxfRate", "0.005"}},
                          200};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(withCoupon);
    for (const Case& c : all) {
        GatewayAnswer answer = app->post("customer/regOrderNoBySn", body(c.keys));
        EXPECT_EQ(answer.code, c.code) << c.what << ": " << answer.message;
        if (c.code == 200) {
            EXPECT_NE(answer.body.value("url", ""), "") << c.what;
        }
    }
    const Json placed = orders();
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(placed[0]["realValue"], "953.6");
    EXPECT_EQ(placed[1]["activeGoldNum"], "1");
    EXPECT_EQ(placed[1]["termGoldId"], "T90");
}

} // namespace
} // namespace gatewaytest
