#include "GatewayTestSupport.h"

#include "platform/decimal/Decimal.h"

namespace gatewaytest {
namespace {

// Physical-gold orders of product 1 (5 g, making charge 8 yuan a gram, freight 20, insurance 1.5 a
// piece) at the fixture's 958.6: a piece is 4833 yuan (5.041 g), express 21.5 yuan (0.023 g). The
// customer holds 10 g of current gold and one delivery address.
class DeliveryOrderTest : public GatewayTest {
protected:
    static constexpr const char* kPhone = "13800000001";
    std::string addressId;
    std::string phone = kPhone; // the customer logged in

    void SetUp() override {
        GatewayTest::SetUp();
        addressId =
            seedTrader(kPhone, {{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                                {"balances", {{"gold_active", "10"}}}});
    }

    Json order(const std::string& pieces, const std::string& activeGold, const std::string& netMoney,
               const std::string& couponId = "") {
        return {{"buyType", "3"},
                {"goldPrice", "958.6"},
                {"buyCastPriceType", "1"},
                {"buyPrice", "4833"},
                {"couponId", couponId},
                {"activeGoldNum", activeGold},
                {"takeType", "2"},
                {"addressId", addressId},
                {"amount", pieces},
                {"netMoney", netMoney},
                {"userip", "127.0.0.1"},
                {"productId", "1"},
                {"productname", "Quorvel--提金产品"},
                {"productdesc", "Quorvel--提金产品"}};
    }
    std::string goldActive() {
        return control("GET", "/control/customers?phone=" + phone)["balances"]["gold_active"];
    }
    // A coupon of 0.5 g off for the customer.
    std::string gramCoupon() {
        return control("POST", "/control/coupons",
                       {{"phone", phone},
                        {"name", "提金0.5克"},
                        {"couponType", "2"},
                        {"costType", "0"},
                        {"cost", "0.5"}})
            .value("id", "");
    }
    Json lastOrder() { return control("GET", "/control/orders?phone=" + phone)["orders"][0]; }
    Json deliveries() { return app->post("person/orderList", {{"page", 1}, {"size", 10}}).body["list"]; }

    // Goes on as another customer like the first, with `gold` grams of current gold.
    void becomeCustomer(const std::string& number, const std::string& gold = "10") {
        phone = number;
        addressId = seedTrader(phone, {{"balances", {{"gold_active", gold}}}});
    }
};

TEST_F(DeliveryOrderTest, TamperedOrdersAreRefused) {
    struct Case {
        const char* name;
        Json change;
        int code;
    };
    const Case cases[] = {
        {"a fen less", {{"netMoney", "2937.29"}}, 2103},
        {"not a number", {{"netMoney", "NaN"}}, 2103},
        {"negative", {{"netMoney", "-1"}}, 2103},
        {"nothing due claimed", {{"netMoney", "0"}}, 2103},
        {"no pieces", {{"amount", "0"}}, 2101},
        {"too many pieces", {{"amount", "101"}}, 2101},
        {"more gold than held", {{"activeGoldNum", "10.001"}}, 2105},
        {"more gold than pays the whole order", {{"activeGoldNum", "5.066"}}, 2105},
        {"someone else's address", {{"addressId", "999"}}, 2101},
        {"an unknown store", {{"takeType", "1"}, {"addressId", "999"}}, 2101},
        {"a stale price", {{"goldPrice", "950"}}, 2102},
    };
    for (const Case& c : cases) {
        Json body = order("1", "2", "2937.3");
        body.update(c.change);
        EXPECT_EQ(app->post("deal/regOrderNoBySn", body).code, c.code) << c.name;
    }
    GatewayAnswer fair = app->post("deal/regOrderNoBySn", order("1", "2", "2937.3"));
    EXPECT_TRUE(fair.ok()) << fair.message;
}

// The order page lets the current gold end in its point ("2." while typing 2.5); it reads as 2.
TEST_F(DeliveryOrderTest, CurrentGoldEndingInAPointReadsAsItsNumber) {
    GatewayAnswer placed = app->post("deal/regOrderNoBySn", order("1", "2.", "2937.3"));
    ASSERT_TRUE(placed.ok()) << placed.message;
    EXPECT_EQ(lastOrder()["activeGoldNum"], "2");
}

TEST_F(DeliveryOrderTest, GoldAndCouponAreHeldByThePendingOrderAndReleasedOnExpiry) {
    const std::string coupon = gramCoupon();
    GatewayAnswer held = app->post("deal/regOrderNoBySn", order("1", "2", "2458", coupon));
    ASSERT_TRUE(held.ok()) << held.message;
    EXPECT_FALSE(held.body.value("url", "").empty());
    EXPECT_EQ(app->post("deal/regOrderNoBySn", order("1", "8.001", "0")).code, 2105);
    EXPECT_EQ(app->post("customer/getMainPageData").body["gold_active"], "8");

    advanceClock(30 * 60);
    EXPECT_EQ(lastOrder()["state"], "EXPIRED");
    EXPECT_EQ(goldActive(), "10");
    EXPECT_TRUE(deliveries().empty());
    GatewayAnswer again = app->post("deal/regOrderNoBySn", order("1", "0", "4375.2", coupon));
    EXPECT_TRUE(again.ok()) << again.message;
}

TEST_F(DeliveryOrderTest, PaymentTakesTheGoldAndMakesTheDeliveryOrder) {
    GatewayAnswer placed = app->post("deal/regOrderNoBySn", order("1", "2", "2937.3"));
    ASSERT_TRUE(placed.ok()) << placed.message;
    EXPECT_EQ(goldActive(), "10");
    EXPECT_EQ(control("POST", "/control/orders/complete", {{"id", lastOrder()["id"]}})["state"], "PAID");
    EXPECT_EQ(goldActive(), "8");
    const Json list = deliveries();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["name"], "Quorvel 金条 5克");
    EXPECT_EQ(list[0]["totalPrice"], "4854.5");
    const Json detail = app->post("person/orderDetail", {{"orderId", list[0]["id"]}}).body["orderDetail"];
    EXPECT_EQ(detail["userGold"], "2");
    EXPECT_EQ(detail["userCarsh"], "2937.3");
    EXPECT_EQ(detail["received"], "王小明");
}

// An order goes where its address pointed when it was registered: changing or deleting the address before
// payment changes nothing, and no later address, the customer's or another's, takes a deleted one's id.
TEST_F(DeliveryOrderTest, TheOrderKeepsTheReceiverItWasRegisteredWith) {
    auto payAndShow = [&] {
        const Json paid = control("POST", "/control/orders/complete", {{"id", lastOrder()["id"]}});
        EXPECT_EQ(paid["state"], "PAID");
        return app->post("person/orderDetail", {{"orderId", deliveries()[0]["id"]}}).body["orderDetail"];
    };
    ASSERT_TRUE(app->post("deal/regOrderNoBySn", order("1", "2", "2937.3")).ok());
    ASSERT_TRUE(app->post("person/modifyAddress", {{"id", addressId},
                                                   {"name", "李四"},
                                                   {"phone", "13900000009"},
                                                   {"address", "上海黄浦区南京东路2号"}})
                    .ok());
    Json detail = payAndShow();
    EXPECT_EQ(detail["received"], "王小明");
    EXPECT_EQ(detail["phone"], kPhone);
    EXPECT_EQ(detail["address"], "北京朝阳区建国路88号");

    ASSERT_TRUE(app->post("deal/regOrderNoBySn", order("1", "2", "2937.3")).ok());
    ASSERT_TRUE(app->post("person/delAddress", {{"id", addressId}}).ok());
    detail = payAndShow();
    EXPECT_EQ(detail["received"], "李四");
    EXPECT_EQ(detail["phone"], "13900000009");
    EXPECT_EQ(detail["address"], "上海黄浦区南京东路2号");

    seedCustomer("13800000002");
    AppClient other(server->baseURL(), settings);
    ASSERT_TRUE(other.login("13800000002", "abc123").ok());
    const Json address{{"name", "赵六"},
                       {"phone", "13800000002"},
                       {"address", "广州天河路1号"},
                       {"idnumber", "11010519491231002X"},
                       {"postCode", "510000"}};
    const std::string othersId = other.post("person/addAddress", address).body.value("id", "");
    EXPECT_NE(othersId, addressId);
    EXPECT_NE(app->post("person/addAddress", address).body.value("id", ""), othersId);
}

// Pieces paid wholly with current gold, the application's way: the customer gives the grams the form
// shows due (the products' money ÷ P down 3, less the coupon's grams, plus the express's grams up 3) and
// claims nothing to pay. The order is complete at registration and takes the grams that cover the money
// the gold pays, ÷ P rounded up: worth no less than that money, and a thousandth of a gram less would
// be.
TEST_F(DeliveryOrderTest, PiecesPaidWhollyWithCurrentGoldTakeTheGramsThatCoverTheirMoney) {
    struct Case {
        const char* what;
        const char* productId;
        const char* pieces;
        const char* takeType;
        bool coupon;       // 0.5 g off
        const char* due;   // the grams the form shows due
        const char* money; // what the current gold pays
        const char* taken;
    };
    const Case cases[] = {
        // 970.6 yuan a bean: 1.012 g down, 0.50 yuan short of it.
        {"a 1 g bean for pick-up", "11", "1", "1", false, "1.012", "970.6", "1.013"},
        // Express 15.5 yuan, 0.017 g up: the express's rounding covers the bean's.
        {"a 1 g bean by express", "11", "1", "2", false, "1.029", "986.1", "1.029"},
        {"a 5 g bar by express", "1", "1", "2", false, "5.064", "4854.5", "5.065"},
        // 9666 yuan (10.083 g down) less 479.3 yuan for 0.5 g, and 23 yuan of express (0.024 g up).
        {"two 5 g bars by express with 0.5 g off", "1", "2", "2", true, "9.607", "9209.7", "9.608"},
    };
    const decimal::Decimal price = decimal::Decimal::parse("958.6");
    int customers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const decimal::Decimal money = decimal::Decimal::parse(c.money);
        const decimal::Decimal taken = decimal::Decimal::parse(c.taken);
        ASSERT_GE((taken * price).compare(money), 0);
        ASSERT_LT(((taken - decimal::Decimal::parse("0.001")) * price).compare(money), 0);

        becomeCustomer("1380000010" + std::to_string(++customers));
        Json body = order(c.pieces, c.due, "0", c.coupon ? gramCoupon() : "");
        body["productId"] = c.productId;
        body["takeType"] = c.takeType;
        if (std::string(c.takeType) == "1") body["addressId"] = "101";
        GatewayAnswer placed = app->post("deal/regOrderNoBySn", body);
        ASSERT_TRUE(placed.ok()) << placed.code << " " << placed.message;
        EXPECT_FALSE(placed.body.contains("url"));
        EXPECT_EQ(lastOrder()["state"], "PAID");
        EXPECT_EQ(lastOrder()["activeGoldNum"], c.taken);
        EXPECT_EQ((decimal::Decimal::parse("10") - decimal::Decimal::parse(goldActive())).toString(),
                  c.taken);
        EXPECT_EQ(deliveries().size(), 1u);
    }
}

// A customer whose current gold comes to the grams the form shows due but not to the grams that cover
// the money cannot pay wholly with it.
TEST_F(DeliveryOrderTest, CurrentGoldShortOfTheMoneyDoesNotPayTheWhole) {
    becomeCustomer("13800000100", "1.012");
    Json body = order("1", "1.012", "0");
    body["productId"] = "11";
    body["takeType"] = "1";
    body["addressId"] = "101";
    GatewayAnswer refused = app->post("deal/regOrderNoBySn", body);
    EXPECT_EQ(refused.code, 2105) << refused.message;
    EXPECT_EQ(goldActive(), "1.012");
    EXPECT_TRUE(deliveries().empty());
}

// The older one-piece form prices the piece in grams: 5 g + 40 ÷ 958.6 up 3 (0.042 g) + freight 0.021 g +
// insurance 0.002 g = 5.065 g by express, 5.042 g for pick-up, and asks "money" = the grams not paid in
// current gold × the price, up to the fen.
class OlderDeliveryOrderTest : public DeliveryOrderTest {
protected:
    Json olderOrder(const std::string& takeType, const std::string& goldNum, const std::string& activeGold,
                    const std::string& money) {
        return {{"buyType", "3"},
                {"goldPrice", "958.6"},
                {"couponId", ""},
                {"originalPrice", money},
                {"currentPrice", money},
                {"money", money},
                {"goldNum", goldNum},
                {"activeGoldNum", activeGold},
                {"isUserProductZk", ""},
                {"sxfRate", ""},
                {"productId", "1"},
                {"productNum", "1"},
                {"takeType", takeType},
                {"amount", "1"},
                {"identitytype", "1"},
                {"addressId", takeType == "2" ? addressId : std::string("101")},
                {"cont", "labour:0.042,carrige:0.021,insureance:0.002"},
                {"productname", "提金产品"},
                {"productdesc", "提金产品"},
                {"terminaltype", "0"},
                {"userip", "127.0.0.1"},
                {"fcallbackurl", "END_URL_FLAG"}};
    }
};

// Current gold leaves the account with a delivery order of either form only after a trade-password
// check by the same session within the last 300 s; an order paid wholly in money needs none.
TEST_F(OlderDeliveryOrderTest, CurrentGoldIsDeliveredOnlyAfterARecentTradePasswordCheck) {
    const Json withGold[] = {order("1", "2", "2937.3"), olderOrder("2", "5.065", "2", "2938.11")};
    auto expectRefused = [&](const char* when) {
        for (const Json& body : withGold) {
            const GatewayAnswer answer = app->post("deal/regOrderNoBySn", body);
            EXPECT_EQ(answer.code, 2111) << when;
            EXPECT_EQ(answer.message, "请先验证交易密码") << when;
        }
    };
    ASSERT_TRUE(app->login(kPhone, "abc123").ok());
    expectRefused("a new session that never checked");
    const GatewayAnswer inMoney = app->post("deal/regOrderNoBySn", order("1", "", "4854.5"));
    ASSERT_TRUE(inMoney.ok()) << inMoney.message;
    control("POST", "/control/orders/cancel", {{"id", lastOrder()["id"]}});

    ASSERT_TRUE(checkTradePassword().ok());
    advanceClock(301);
    expectRefused("checked more than 300 s ago");
    ASSERT_TRUE(checkTradePassword().ok());
    advanceClock(1);
    ASSERT_TRUE(app->login(kPhone, "abc123").ok());
    expectRefused("checked by the session a new login replaced");
    EXPECT_EQ(goldActive(), "10");
    EXPECT_TRUE(deliveries().empty());

    ASSERT_TRUE(checkTradePassword().ok());
    advanceClock(300);
    for (const Json& body : withGold) {
        const GatewayAnswer answer = app->post("deal/regOrderNoBySn", body);
        ASSERT_TRUE(answer.ok()) << answer.message;
        control("POST", "/control/orders/complete", {{"id", lastOrder()["id"]}});
    }
    EXPECT_EQ(goldActive(), "6");
}

TEST_F(OlderDeliveryOrderTest, TheGramsOfThePieceAndItsChargesAreRecomputed) {
    struct Case {
        const char* name;
        Json body;
        int code;
    };
    const Case cases[] = {
        {"express", olderOrder("2", "5.065", "0", "4855.31"), 200},
        {"express with current gold", olderOrder("2", "5.065", "2", "2938.11"), 200},
        {"pick-up", olderOrder("1", "5.042", "0", "4833.27"), 200},
        {"a fen less", olderOrder("2", "5.065", "0", "4855.30"), 2103},
        {"grams without the charges", olderOrder("2", "5", "0", "4793"), 2103},
        {"more gold than the piece", olderOrder("2", "5.065", "5.066", "0"), 2105},
        {"more gold than held", olderOrder("2", "5.065", "10.001", "0"), 2105},
    };
    for (const Case& c : cases) {
        GatewayAnswer answer = app->post("deal/regOrderNoBySn", c.body);
        EXPECT_EQ(answer.code, c.code) << c.name << ": " << answer.message;
        if (answer.ok()) control("POST", "/control/orders/cancel", {{"id", lastOrder()["id"]}});
    }
    Json two = olderOrder("2", "5.065", "0", "4855.31");
    two["amount"] = "2";
    EXPECT_EQ(app->post("deal/regOrderNoBySn", two).code, 2101);
}

// A piece sold at its market price (product 8: 16999 yuan, freight 20 and insurance 3 yuan) costs that
// price whatever form orders it: the current form asks 16999 + 23 yuan; the older form, which works a
// piece as its weight and charges in grams (15.025 g, 14402.97 yuan), is refused with the money due at
// the market price, 16999 ÷ 958.6 up 3 + the charges' grams = 17.759 g, and takes the piece at that.
TEST_F(OlderDeliveryOrderTest, AMarketPricedPieceCostsItsMarketPriceOnEveryForm) {
    struct Case {
        const char* name;
        Json body;
        int code;
    };
    Json current = order("1", "", "17022");
    current["productId"] = "8";
    Json asTheFormWorksIt = olderOrder("2", "15.025", "0", "14402.97");
    asTheFormWorksIt["productId"] = "8";
    Json atTheMarketPrice = olderOrder("2", "17.759", "0", "17023.78");
    atTheMarketPrice["productId"] = "8";
    const Case cases[] = {
        {"the current form", current, 200},
        {"the older form, weight and charges", asTheFormWorksIt, 2103},
        {"the older form, at the market price", atTheMarketPrice, 200},
    };
    for (const Case& c : cases) {
        const GatewayAnswer answer = app->post("deal/regOrderNoBySn", c.body);
        EXPECT_EQ(answer.code, c.code) << c.name << ": " << answer.message;
        if (c.code == 2103) {
            EXPECT_EQ(answer.message, "订单金额有误，应付17023.78元，请返回重新计算后再下单");
        }
        if (answer.ok()) control("POST", "/control/orders/cancel", {{"id", lastOrder()["id"]}});
    }
}

TEST_F(OlderDeliveryOrderTest, PayingMakesTheDeliveryOrder) {
    GatewayAnswer placed = app->post("deal/regOrderNoBySn", olderOrder("2", "5.065", "2", "2938.11"));
    ASSERT_TRUE(placed.ok()) << placed.message;
    EXPECT_FALSE(placed.body.value("url", "").empty());
    EXPECT_EQ(control("POST", "/control/orders/complete", {{"id", lastOrder()["id"]}})["state"], "PAID");
    EXPECT_EQ(goldActive(), "8");
    const Json detail =
        app->post("person/orderDetail", {{"orderId", deliveries()[0]["id"]}}).body["orderDetail"];
    EXPECT_EQ(detail["num"], "1");
    EXPECT_EQ(detail["grams"], "5.065");
    EXPECT_EQ(detail["userGold"], "2");
    EXPECT_EQ(detail["userCarsh"], "2938.11");
}

TEST_F(OlderDeliveryOrderTest, ACouponOfferedForTheFormsGramsIsTakenAtItsFigures) {
    const std::string coupon = gramCoupon();
    // The form asks with its grams and unit, "5.065g", and the money of the piece.
    const Json offered = app->post("person/couponListByPay", {{"productType", "3"},
                                                              {"productId", "1"},
                                                              {"weight", "5.065g"},
                                                              {"money", "4855.31"},
                                                              {"goldPrice", "958.6"},
                                                              {"page", 1},
                                                              {"size", 10}})
                             .body["list"];
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0]["favorableG"], "0.5");
    EXPECT_EQ(offered[0]["realValue"], "4376.01"); // 4855.31 − 0.5 × 958.6

    Json body = olderOrder("2", "5.065", "0", "4376.01");
    body["couponId"] = coupon;
    GatewayAnswer placed = app->post("deal/regOrderNoBySn", body);
    ASSERT_TRUE(placed.ok()) << placed.message;
    EXPECT_EQ(lastOrder()["grams"], "4.565");
}

} // namespace
} // namespace gatewaytest
